// gamepad.cpp: controllers as pseudo-keys in the input queue, which only the
// keyboard pointer takes; the game never sees them.
#include "gamepad.h"

#include <map>

#include "hosts/common/input/input_queue.h"
#include "hosts/common/input/key_pointer.h"

namespace {

bool started = false;
// Keyed by instance id, which button, axis and removal events carry; a device index can change as
// controllers come and go.
std::map<SDL_JoystickID, SDL_GameController*> controllers;
// Per controller, which way each stick axis is held: [0] x, [1] y.
std::map<SDL_JoystickID, int[2]> sticks;

void open_controller(int device) {
    if (!SDL_IsGameController(device)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(device);
    if (!controller) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (controllers.count(id)) {
        SDL_GameControllerClose(controller);  // one already open: SDL counts opens
        return;
    }
    controllers[id] = controller;
    // Both axes start centred. An entry here lives exactly as long as the one in controllers, and
    // gamepad_take relies on that to tell whether a stick's controller is open.
    sticks[id][0] = sticks[id][1] = 0;
}

// An id that was never opened, or is already closed, is ignored, so a removal event needs no check
// beforehand.
void close_controller(SDL_JoystickID id) {
    const auto found = controllers.find(id);
    if (found == controllers.end()) return;
    SDL_GameControllerClose(found->second);
    controllers.erase(found);
    sticks.erase(id);
}

void act(int action) {
    if (action) input_key(action);
}

}  // namespace

// A failed start leaves started false, so a later call tries again and gamepad_stop has nothing to
// undo.
bool gamepad_start() {
    if (started) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return false;
    started = true;
    // Those plugged in already come as SDL_CONTROLLERDEVICEADDED events too.
    return true;
}

void gamepad_stop() {
    if (!started) return;
    while (!controllers.empty()) close_controller(controllers.begin()->first);
    // Only after the loop has closed every controller, since their handles belong to this
    // subsystem.
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    started = false;
}

bool gamepad_open() { return !controllers.empty(); }

int pad_action_of_button(int button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return kPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return kPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return kPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return kPadRight;
    case SDL_CONTROLLER_BUTTON_A: return kPadPress;   // south
    case SDL_CONTROLLER_BUTTON_B: return kPadEscape;  // east
    default: return 0;
    }
}

int pad_action_of_axis(int axis, int value, int* held) {
    const bool x = axis == SDL_CONTROLLER_AXIS_LEFTX;
    if (!x && axis != SDL_CONTROLLER_AXIS_LEFTY) return 0;
    return pad_stick_action(x, value, held);  // SDL's y grows downwards
}

bool gamepad_take(const SDL_Event& e) {
    switch (e.type) {
    // Here which is a device index; in the other controller events it is an instance id. Plugging
    // in and out is followed even once input is closed, so the maps stay right.
    case SDL_CONTROLLERDEVICEADDED: open_controller(e.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: close_controller(e.cdevice.which); return true;
    case SDL_CONTROLLERBUTTONDOWN:
        if (input_closed()) return true;
        act(pad_action_of_button(e.cbutton.button));
        return true;
    case SDL_CONTROLLERBUTTONUP: return true;
    case SDL_CONTROLLERAXISMOTION: {
        // Looked up with count first, because sticks[] would add an entry for a controller that is
        // not open.
        if (input_closed() || !sticks.count(e.caxis.which)) return true;
        int* held = sticks[e.caxis.which];
        const int axis = e.caxis.axis;
        // Any axis but left x is handed held[1], yet only left y can change it: for a trigger or
        // the right stick pad_action_of_axis returns 0 before using held.
        act(pad_action_of_axis(axis, e.caxis.value, axis == SDL_CONTROLLER_AXIS_LEFTX ? &held[0] : &held[1]));
        return true;
    }
    default: return false;
    }
}
