; The per-user installer of Quibbex II for Windows (makensis, NSIS 3).
; Built by packaging/windows/CMakeLists.txt, which defines VERSION, STAGE
; (the folder of the files to install), ICON and OUTFILE.
; The game goes to the player's own programs folder, no administrator
; needed. installed.txt beside it tells the game that it is installed: it
; then plays in the player's folder for it, %APPDATA%\Quibbex II, however it
; is started, where the best times (QBX.SAV) are written and the splash
; picture is put. A reinstall goes where the first install went.
; Uninstalling keeps the best times, and an uninstaller removes only what is
; its own: the shortcut and the entry in the list of programs belong to the
; copy installed last, and the splash picture in the player's folder goes
; only if the installer put it there and it is still as it was put.
Unicode true
; 64-bit, as the game is: wine64 alone runs it, and so does every Windows the game runs on.
Target amd64-unicode
Name "Quibbex II"
BrandingText "Quibbex II ${VERSION}"
OutFile "${OUTFILE}"
RequestExecutionLevel user
ManifestDPIAware true
InstallDir "$LOCALAPPDATA\Programs\Quibbex II"
!define PRODUCT_KEY "Software\Quibbex II"
InstallDirRegKey HKCU "${PRODUCT_KEY}" "InstallDir"
SetCompressor /SOLID lzma
; No file times of the build in the installer: two builds of one commit are the same.
SetDateSave off
VIProductVersion "${VERSION}.0.0"
VIAddVersionKey "ProductName" "Quibbex II"
VIAddVersionKey "FileDescription" "Quibbex II installer"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "CompanyName" "Quibbex II developers"
VIAddVersionKey "LegalCopyright" "See NOTICE.txt"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quibbex II"
!define PLAYER_DIR "$APPDATA\Quibbex II"
; The game's window class (src/hosts/win32/window.cpp).
!define GAME_WINDOW_CLASS "QuibbexII"

!include "MUI2.nsh"
!include "FileFunc.nsh"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\quibbex.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Run Quibbex II"
!define MUI_UNCONFIRMPAGE_TEXT_TOP "Quibbex II will be removed from the folder below. Your best times stay, in ${PLAYER_DIR}."
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; A running game holds its files (Windows will not replace or remove a
; running program): the player closes it first. Silent, the installer and
; the uninstaller give up at once.
!macro WAIT_FOR_THE_GAME un
Function ${un}wait_for_the_game
  again:
    FindWindow $0 "${GAME_WINDOW_CLASS}" ""
    StrCmp $0 0 done
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Quibbex II is running. Close the game, then click Retry." \
      /SD IDCANCEL IDRETRY again
    SetErrorLevel 3
    Quit
  done:
FunctionEnd
!macroend
!insertmacro WAIT_FOR_THE_GAME ""
!insertmacro WAIT_FOR_THE_GAME "un."

; The SHA-256 of the file $0 in $1, in hex; "" when it cannot be read.
!macro SHA256_OF un
Function ${un}sha256_of
  Push $2
  Push $3
  Push $4
  Push $5
  Push $6
  Push $7
  Push $8
  StrCpy $1 ""
  ; PROV_RSA_AES, CRYPT_VERIFYCONTEXT; CALG_SHA_256
  System::Call 'advapi32::CryptAcquireContextW(*p .r2, p 0, p 0, i 24, i 0xF0000000) i .r3'
  IntCmp $3 0 done
  System::Call 'advapi32::CryptCreateHash(p r2, i 0x800C, p 0, i 0, *p .r4) i .r3'
  IntCmp $3 0 release
  ClearErrors
  FileOpen $5 "$0" r
  IfErrors destroy
  System::Alloc 65536
  Pop $6
  read:
    System::Call 'kernel32::ReadFile(p r5, p r6, i 65536, *i .r7, p 0) i .r3'
    IntCmp $3 0 close
    IntCmp $7 0 hashed
    System::Call 'advapi32::CryptHashData(p r4, p r6, i r7, i 0) i .r3'
    IntCmp $3 0 close
    Goto read
  hashed:
    ; HP_HASHVAL
    System::Call 'advapi32::CryptGetHashParam(p r4, i 2, p r6, *i 32, i 0) i .r3'
    IntCmp $3 0 close
    StrCpy $7 0
    hex:
      IntOp $8 $6 + $7
      System::Call '*$8(&i1 .r8)'
      IntOp $8 $8 & 0xFF
      IntFmt $8 "%02x" $8
      StrCpy $1 "$1$8"
      IntOp $7 $7 + 1
      IntCmp $7 32 close hex close
  close:
    System::Free $6
    FileClose $5
  destroy:
    System::Call 'advapi32::CryptDestroyHash(p r4)'
  release:
    System::Call 'advapi32::CryptReleaseContext(p r2, i 0)'
  done:
  Pop $8
  Pop $7
  Pop $6
  Pop $5
  Pop $4
  Pop $3
  Pop $2
FunctionEnd
!macroend
!insertmacro SHA256_OF ""
!insertmacro SHA256_OF "un."

Function .onInit
  Call wait_for_the_game
FunctionEnd

Function un.onInit
  Call un.wait_for_the_game
FunctionEnd

Section "Quibbex II"
  SetOutPath "$INSTDIR"
  File "${STAGE}\quibbex.exe"
  File "${STAGE}\VORTELAN.PCX"
  File "${STAGE}\NOTICE.txt"
  File "${STAGE}\README.txt"
  File "${STAGE}\installed.txt"
  SetOutPath "$INSTDIR\tools"
  File "${STAGE}\tools\quibbex-script.exe"
  ; An older copy kept the tool beside the game.
  Delete "$INSTDIR\quibbex-script.exe"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The player's folder, with the splash picture unless one is there already.
  ; The picture put there is noted by its SHA-256, so that the uninstaller
  ; removes it only as it was put, never a picture of the player's own.
  CreateDirectory "${PLAYER_DIR}"
  SetOutPath "${PLAYER_DIR}"
  IfFileExists "${PLAYER_DIR}\VORTELAN.PCX" picture_there
    File "${STAGE}\VORTELAN.PCX"
    StrCpy $0 "${PLAYER_DIR}\VORTELAN.PCX"
    Call sha256_of
    WriteRegStr HKCU "${PRODUCT_KEY}" "PictureSHA256" "$1"
  picture_there:
  ; A shortcut starts in the folder that is current when it is made.
  CreateShortcut "$SMPROGRAMS\Quibbex II.lnk" "$INSTDIR\quibbex.exe" "" "$INSTDIR\quibbex.exe" 0

  WriteRegStr HKCU "${PRODUCT_KEY}" "InstallDir" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Quibbex II"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Quibbex II developers"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\quibbex.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

Section "Uninstall"
  Delete "$INSTDIR\quibbex.exe"
  Delete "$INSTDIR\tools\quibbex-script.exe"
  RMDir "$INSTDIR\tools"
  Delete "$INSTDIR\VORTELAN.PCX"
  Delete "$INSTDIR\NOTICE.txt"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\installed.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  ; The shortcut, the entry and the player's splash picture are this copy's
  ; only when it is the copy installed last.
  ReadRegStr $0 HKCU "${PRODUCT_KEY}" "InstallDir"
  StrCmp $0 "$INSTDIR" 0 done
    Delete "$SMPROGRAMS\Quibbex II.lnk"
    ; The best times and the player's own files stay, and so does a splash
    ; picture the installer did not put there as it is; the folder goes
    ; only when empty.
    ReadRegStr $2 HKCU "${PRODUCT_KEY}" "PictureSHA256"
    StrCmp $2 "" picture_kept
    StrCpy $0 "${PLAYER_DIR}\VORTELAN.PCX"
    Call un.sha256_of
    StrCmp $1 $2 0 picture_kept
      Delete "${PLAYER_DIR}\VORTELAN.PCX"
    picture_kept:
    RMDir "${PLAYER_DIR}"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    DeleteRegKey HKCU "${PRODUCT_KEY}"
  done:
SectionEnd
