; The per-user installer of Quibbex II for Windows (makensis, NSIS 3).
; Built by packaging/windows/CMakeLists.txt, which defines VERSION, STAGE
; (the folder of the files to install), ICON and OUTFILE.
; The game goes to the player's own programs folder, no administrator
; needed; its shortcut starts it in the player's folder for the game,
; %APPDATA%\Quibbex II, where the best times (QBX.SAV) are written and the
; splash picture is put. Uninstalling keeps the best times.
Unicode true
; 64-bit, as the game is: wine64 alone runs it, and so does every Windows the game runs on.
Target amd64-unicode
Name "Quibbex II"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Quibbex II"
SetCompressor /SOLID lzma
Icon "${ICON}"
UninstallIcon "${ICON}"
VIProductVersion "${VERSION}.0.0"
VIAddVersionKey "ProductName" "Quibbex II"
VIAddVersionKey "FileDescription" "Quibbex II installer"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "CompanyName" "Quibbex II developers"
VIAddVersionKey "LegalCopyright" "See NOTICE.txt"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quibbex II"
!define PLAYER_DIR "$APPDATA\Quibbex II"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Quibbex II"
  SetOutPath "$INSTDIR"
  File "${STAGE}\quibbex.exe"
  File "${STAGE}\quibbex-script.exe"
  File "${STAGE}\VORTELAN.PCX"
  File "${STAGE}\NOTICE.txt"
  File "${STAGE}\README.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The player's folder, with the splash picture unless one is there already.
  CreateDirectory "${PLAYER_DIR}"
  SetOutPath "${PLAYER_DIR}"
  SetOverwrite off
  File "${STAGE}\VORTELAN.PCX"
  SetOverwrite on
  ; A shortcut starts in the folder that is current when it is made.
  CreateShortcut "$SMPROGRAMS\Quibbex II.lnk" "$INSTDIR\quibbex.exe" "" "$INSTDIR\quibbex.exe" 0

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Quibbex II"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Quibbex II developers"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\quibbex.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  Delete "$INSTDIR\quibbex.exe"
  Delete "$INSTDIR\quibbex-script.exe"
  Delete "$INSTDIR\VORTELAN.PCX"
  Delete "$INSTDIR\NOTICE.txt"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\Quibbex II.lnk"
  ; The best times and the player's own files stay; the folder goes only when empty.
  Delete "${PLAYER_DIR}\VORTELAN.PCX"
  RMDir "${PLAYER_DIR}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
