// gamepad.cpp: XInput, loaded when the system has it (none: no controllers).
// The directional pad and the left stick move, A (south) presses, B (east)
// is Escape where the game reads Escape.
#include "gamepad.h"

#include <windows.h>
#include <xinput.h>

#include "hosts/common/input/input_queue.h"
#include "hosts/common/input/key_pointer.h"

namespace {

using GetStateFunction = DWORD(WINAPI*)(DWORD, XINPUT_STATE*);

GetStateFunction get_state = nullptr;
bool loaded = false;
bool scan_due = true;  // at the start, and after each change of devices

struct Slot {
    bool in = false;
    WORD buttons = 0;
    int held_x = 0, held_y = 0;
};
Slot slots[XUSER_MAX_COUNT];

void load() {
    if (loaded) return;
    loaded = true;
    for (const wchar_t* name : {L"xinput1_4.dll", L"xinput1_3.dll", L"xinput9_1_0.dll"}) {
        if (const HMODULE module = LoadLibraryW(name)) {
            get_state =
                reinterpret_cast<GetStateFunction>(reinterpret_cast<void*>(GetProcAddress(module, "XInputGetState")));
            if (get_state) return;
        }
    }
}

void act(int action) {
    if (action && !input_closed()) input_key(action);
}

void take(Slot& slot, const XINPUT_GAMEPAD& pad) {
    const WORD pressed = pad.wButtons & ~slot.buttons;
    slot.buttons = pad.wButtons;
    if (pressed & XINPUT_GAMEPAD_DPAD_UP) act(kPadUp);
    if (pressed & XINPUT_GAMEPAD_DPAD_DOWN) act(kPadDown);
    if (pressed & XINPUT_GAMEPAD_DPAD_LEFT) act(kPadLeft);
    if (pressed & XINPUT_GAMEPAD_DPAD_RIGHT) act(kPadRight);
    if (pressed & XINPUT_GAMEPAD_A) act(kPadPress);
    if (pressed & XINPUT_GAMEPAD_B) act(kPadEscape);
    act(pad_stick_action(true, pad.sThumbLX, &slot.held_x));
    // XInput's y grows upwards.
    act(pad_stick_action(false, -1 - pad.sThumbLY, &slot.held_y));
}

}  // namespace

void gamepad_devices_changed() { scan_due = true; }

bool gamepad_in() {
    for (const Slot& slot : slots)
        if (slot.in) return true;
    return false;
}

void gamepad_poll() {
    load();
    if (!get_state) return;
    const bool scan = scan_due;
    scan_due = false;
    for (DWORD i = 0; i < XUSER_MAX_COUNT; ++i) {
        Slot& slot = slots[i];
        if (!slot.in && !scan) continue;
        XINPUT_STATE state{};
        if (get_state(i, &state) != ERROR_SUCCESS) {
            slot = Slot{};
            continue;
        }
        if (!slot.in) {
            // Just plugged in: what it holds already is no press.
            slot.in = true;
            slot.buttons = state.Gamepad.wButtons;
            continue;
        }
        take(slot, state.Gamepad);
    }
}
