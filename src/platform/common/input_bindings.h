#pragma once
// The player's controls: which key, mouse button or controller input stands for each
// action, and the one mapping that turns what the player holds into the keys and
// buttons the game reads. The game keeps asking for the same scan codes and mouse bits
// it always has; each action answers them from its binding. Keys are bound by their
// place on the keyboard (scan codes), so the defaults sit under the same fingers on
// every layout.
//
// Inputs are small integers: 0 none; 1..255 a keyboard key by DirectInput scan code;
// BIND_MOUSE_LEFT.. a mouse button. Controller inputs: 0 none; PAD_IN_BUTTON + b a
// button (gamepad_map.h numbers); PAD_IN_LEFT_UP.. a direction of the left stick or a
// trigger. The right stick always moves the aim.

#include <array>
#include <cstdint>

#include "platform/common/gamepad_map.h"

enum BindAction : int {
    ACTION_MOVE_UP,
    ACTION_MOVE_DOWN,
    ACTION_MOVE_LEFT,
    ACTION_MOVE_RIGHT,
    ACTION_WALK,
    ACTION_FIRE,
    ACTION_SWITCH_WEAPON,
    ACTION_RELOAD,
    ACTION_SKILL,
    ACTION_PAUSE,
    ACTION_SENSITIVITY_DOWN,
    ACTION_SENSITIVITY_UP,
    ACTION_MENU_CONFIRM,
    ACTION_MENU_BACK,
    ACTION_COUNT
};

constexpr int BIND_NONE = 0;
constexpr int BIND_MOUSE_LEFT = 0x101;
constexpr int BIND_MOUSE_RIGHT = 0x102;
constexpr int BIND_MOUSE_MIDDLE = 0x103;
constexpr int BIND_MOUSE_X1 = 0x104;
constexpr int BIND_MOUSE_X2 = 0x105;
// Physical mouse buttons as bits: bit n - 1 for BIND_MOUSE_LEFT + n - 1.
constexpr int PHYS_MOUSE_LEFT = 1, PHYS_MOUSE_RIGHT = 2, PHYS_MOUSE_MIDDLE = 4, PHYS_MOUSE_X1 = 8,
              PHYS_MOUSE_X2 = 16;

constexpr int PAD_IN_BUTTON = 1;  // + button number (0 .. PAD_BUTTON_COUNT - 1)
constexpr int PAD_IN_LEFT_UP = 0x40;
constexpr int PAD_IN_LEFT_DOWN = 0x41;
constexpr int PAD_IN_LEFT_LEFT = 0x42;
constexpr int PAD_IN_LEFT_RIGHT = 0x43;
constexpr int PAD_IN_LEFT_TRIGGER = 0x44;
constexpr int PAD_IN_RIGHT_TRIGGER = 0x45;

struct Bindings {
    int16_t key[ACTION_COUNT];  // keyboard key or mouse button, BIND_NONE if unbound
    int16_t pad[ACTION_COUNT];  // controller input, BIND_NONE if unbound
};

// Today's layout: W A S D, Left Shift, the mouse buttons, R, C, Escape, [ ], Space;
// the left stick, the right trigger, the left trigger (and the shoulders), X, Y,
// Start, A and B.
Bindings DefaultBindings();

// Binds input to the action's keyboard/mouse column. The action that held the input
// before takes the action's old input (a swap, never a duplicate). False, and nothing
// changes, for an input that is not a key or button or that is reserved: Escape,
// Enter, Y, N, Backspace and Alt always mean themselves (pause, the display toggle and
// the quit prompt). Binding the action to what it already holds changes nothing.
bool BindKey(Bindings* b, int action, int input);
// The same for the controller column (any controller input may be bound).
bool BindPad(Bindings* b, int action, int input);

// Settings.ini's way: sets the action's keyboard/mouse (or controller) input as it is,
// no swap. False, and nothing changes, for an input BindKey (BindPad) would refuse.
bool SetKeyBinding(Bindings* b, int action, int input);
bool SetPadBinding(Bindings* b, int action, int input);

// What menus need of a device: a click (confirm) and a right click (back), as bits.
constexpr int MENU_GESTURE_CONFIRM = 1;
constexpr int MENU_GESTURE_BACK = 2;
// The menu gestures the keyboard and mouse (pad false) or the controller (pad true)
// can make under these bindings: an input bound to an action whose reading holds the
// left (right) button gives MENU_GESTURE_CONFIRM (MENU_GESTURE_BACK).
int MenuGestures(const Bindings& b, bool pad);

// True for the keys no action can take.
bool IsReservedKey(int input);
bool IsKeyInput(int input);  // a key or mouse button this layer knows
bool IsPadInput(int input);  // a controller input this layer knows

// What the player holds.
struct PhysicalInput {
    const uint8_t* keys = nullptr;  // 256 bytes by scan code, nonzero held
    int mouse = 0;                  // PHYS_MOUSE_* bits
    const PadState* pad = nullptr;  // may be null: no controller
};
// What the game reads: keys by scan code, MOUSE_INPUT_LEFT / RIGHT bits, and the
// pointer motion of the right stick.
struct GameInput {
    uint8_t keys[256];
    int mouseButtons;
    double dx, dy;
};

// The one mapping. A held key or button bound to an action gives that action's
// reading; a reserved key always gives itself; any other key gives itself unless the
// game reads it for an action (a key the player moved an action away from answers
// for nothing). Unbound mouse buttons give nothing. A held controller input bound to
// an action gives the action's controller reading (A: the left button, B: Backspace
// and the right button, as menus read them).
void MapInput(const Bindings& b, const PhysicalInput& in, GameInput* out);

// The controller inputs that answer for the action beside its binding: today's left
// and right shoulders for the weapon switch, while its binding is the default left
// trigger and no action holds them (BIND_NONE where none).
std::array<int, 2> ActivePadExtras(const Bindings& b, int action);

// The keys, buttons and pointer motion a controller's state stands for under the
// active bindings (the controller part of the mapping above).
struct PadInput {
    uint8_t keys[256] = {};  // scan codes held by the controller
    int mouseButtons = 0;    // MOUSE_INPUT_LEFT / MOUSE_INPUT_RIGHT bits
    double dx = 0, dy = 0;   // pointer motion of this pump
};
void MapPad(const PadState& pad, PadInput* out);

// Whether a controller input is held in this state.
bool PadInputHeld(const PadState& pad, int input);

// Names: stable English names for Settings.ini ("W", "LeftShift", "MouseRight",
// "RightTrigger", "None"), and the words for each action.
const char* KeyInputName(int input);  // "" for an input that has no name
const char* PadInputName(int input);
int KeyInputFromName(const char* name);  // -1 for an unknown name
int PadInputFromName(const char* name);
// Words for a key or button where the system has none: the name above for a key,
// "Left button" .. for the mouse, "-" for none.
const char* KeyInputLabel(int input);
// Words for a controller input: "Right trigger", "Left stick up", "A", "-" for none.
const char* PadInputLabel(int input);
const char* ActionSettingName(int action);  // "move_up", "fire", ...
const char* ActionLabel(int action);        // "Move up", "Fire", ...

// The bindings every backend maps with (start-up: the defaults).
Bindings& ActiveBindings();
