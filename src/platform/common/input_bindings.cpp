// The player's controls: defaults, swaps, reserved keys, the mapping and the names.

#include "platform/common/input_bindings.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>

namespace {

// Scan codes and mouse bits the game reads (DirectInput codes; platform.h's bits).
constexpr int K_ESCAPE = 0x01, K_BACKSPACE = 0x0E, K_W = 0x11, K_R = 0x13, K_Y = 0x15,
              K_LBRACKET = 0x1A, K_RBRACKET = 0x1B, K_ENTER = 0x1C, K_A = 0x1E, K_S = 0x1F,
              K_D = 0x20, K_LSHIFT = 0x2A, K_C = 0x2E, K_N = 0x31, K_LALT = 0x38, K_SPACE = 0x39,
              K_KP_ENTER = 0x9C, K_RALT = 0xB8;
constexpr int LEFT_BUTTON = 0x0001;
constexpr int RIGHT_BUTTON = 0x0002;

// What an action gives the game: up to two keys and mouse bits.
struct Reading {
    // Zero in key or key2 means no key: Give skips it, and ReadKeys clears slot 0 for the same
    // reason.
    uint8_t key, key2;
    uint8_t mouse;
};

// One row per action, in BindAction order, since ACTIONS is indexed by action number. byKey is
// given when the keyboard/mouse binding is held and byPad when the controller one is; they differ
// only for menu_confirm, where Space from the keyboard becomes a left click from the controller.
struct ActionInfo {
    const char* setting;
    const char* label;
    int defaultKey, defaultPad;
    Reading byKey, byPad;
    // Controller inputs that also answer for the action while its controller binding
    // is the default one and no action holds them (today's second and third inputs).
    int padExtra[2] = {BIND_NONE, BIND_NONE};
};

// clang-format off
constexpr ActionInfo ACTIONS[ACTION_COUNT] = {
    {"move_up", "Move up", K_W, PAD_IN_LEFT_UP, {K_W, 0, 0}, {K_W, 0, 0}},
    {"move_down", "Move down", K_S, PAD_IN_LEFT_DOWN, {K_S, 0, 0}, {K_S, 0, 0}},
    {"move_left", "Move left", K_A, PAD_IN_LEFT_LEFT, {K_A, 0, 0}, {K_A, 0, 0}},
    {"move_right", "Move right", K_D, PAD_IN_LEFT_RIGHT, {K_D, 0, 0}, {K_D, 0, 0}},
    {"walk", "Walk", K_LSHIFT, BIND_NONE, {K_LSHIFT, 0, 0}, {K_LSHIFT, 0, 0}},
    {"fire", "Fire", BIND_MOUSE_LEFT, PAD_IN_RIGHT_TRIGGER,
     {0, 0, LEFT_BUTTON}, {0, 0, LEFT_BUTTON}},
    {"switch_weapon", "Switch weapon", BIND_MOUSE_RIGHT, PAD_IN_LEFT_TRIGGER,
     {0, 0, RIGHT_BUTTON}, {0, 0, RIGHT_BUTTON},
     {PAD_IN_BUTTON + PAD_LEFT_SHOULDER, PAD_IN_BUTTON + PAD_RIGHT_SHOULDER}},
    {"reload", "Reload", K_R, PAD_IN_BUTTON + PAD_X, {K_R, 0, 0}, {K_R, 0, 0}},
    {"skill", "Skill", K_C, PAD_IN_BUTTON + PAD_Y, {K_C, 0, 0}, {K_C, 0, 0}},
    {"pause", "Pause", K_ESCAPE, PAD_IN_BUTTON + PAD_START, {K_ESCAPE, 0, 0}, {K_ESCAPE, 0, 0}},
    {"sensitivity_down", "Sensitivity down", K_LBRACKET, BIND_NONE,
     {K_LBRACKET, 0, 0}, {K_LBRACKET, 0, 0}},
    {"sensitivity_up", "Sensitivity up", K_RBRACKET, BIND_NONE,
     {K_RBRACKET, 0, 0}, {K_RBRACKET, 0, 0}},
    // Menus confirm on Space from the keyboard and on a click from the controller's A.
    {"menu_confirm", "Menu confirm", K_SPACE, PAD_IN_BUTTON + PAD_A,
     {K_SPACE, 0, 0}, {0, 0, LEFT_BUTTON}},
    // Menus go back on a right click; Backspace answers "no" in the quit prompt.
    {"menu_back", "Menu back", BIND_NONE, PAD_IN_BUTTON + PAD_B,
     {K_BACKSPACE, 0, RIGHT_BUTTON}, {K_BACKSPACE, 0, RIGHT_BUTTON}},
};
// clang-format on

constexpr int RESERVED[] = {K_ESCAPE, K_ENTER, K_KP_ENTER, K_Y, K_N, K_BACKSPACE, K_LALT, K_RALT};

// Keys the game reads for some action: held unbound, they answer for nothing.
struct ReadKeys {
    bool read[256] = {};
    // Filled at compile time from every reading of every action, in both columns; for the table
    // above that marks W, A, S, D, Left Shift, R, C, Escape, the brackets, Space and Backspace.
    constexpr ReadKeys() {
        for (const ActionInfo& a : ACTIONS)
            for (const Reading& r : {a.byKey, a.byPad}) {
                read[r.key] = true;
                read[r.key2] = true;
            }
        // Unused key slots are zero, so slot 0 was marked by them; it is no key and must stay
        // unread.
        read[0] = false;
    }
};
constexpr ReadKeys READ_KEYS;

// Only ever sets: several held actions merge into one GameInput, and MapInput clears it
// beforehand.
void Give(const Reading& r, GameInput* out) {
    if (r.key)
        out->keys[r.key] = 1;
    if (r.key2)
        out->keys[r.key2] = 1;
    out->mouseButtons |= r.mouse;
}

bool ValidAction(int action) {
    return action >= 0 && action < ACTION_COUNT;
}

// Swap, not duplicate: each other action holding input takes the action's old one. Example with
// the defaults: binding move_up to S leaves move_up on S and move_down on W. Always true; the
// checks live in KeyBindable and PadBindable.
bool Bind(int16_t* column, int action, int input) {
    const int old = column[action];
    if (old == input)
        return true;
    for (int a = 0; a < ACTION_COUNT; ++a)
        if (a != action && column[a] == input)
            column[a] = int16_t(old);
    column[action] = int16_t(input);
    return true;
}

// What BindKey / BindPad and the Settings.ini loader accept.
bool KeyBindable(int action, int input) {
    // BIND_NONE passes, so an action can be left unbound; mouse buttons pass because KEY_NAMES
    // names them.
    return ValidAction(action) && (input == BIND_NONE || IsKeyInput(input)) &&
           !IsReservedKey(input);
}

// No controller input is reserved, so only the action's range and the input's name are checked.
bool PadBindable(int action, int input) {
    return ValidAction(action) && (input == BIND_NONE || IsPadInput(input));
}

struct Named {
    int input;
    const char* name;
};

// Settings.ini names, keyed by DirectInput scan code or mouse input. IsKeyInput consults this
// table, so a scan code left out of it can never be bound.
constexpr Named KEY_NAMES[] = {
    {0x01, "Escape"},
    {0x02, "1"},
    {0x03, "2"},
    {0x04, "3"},
    {0x05, "4"},
    {0x06, "5"},
    {0x07, "6"},
    {0x08, "7"},
    {0x09, "8"},
    {0x0A, "9"},
    {0x0B, "0"},
    {0x0C, "Minus"},
    {0x0D, "Equals"},
    {0x0E, "Backspace"},
    {0x0F, "Tab"},
    {0x10, "Q"},
    {0x11, "W"},
    {0x12, "E"},
    {0x13, "R"},
    {0x14, "T"},
    {0x15, "Y"},
    {0x16, "U"},
    {0x17, "I"},
    {0x18, "O"},
    {0x19, "P"},
    {0x1A, "LeftBracket"},
    {0x1B, "RightBracket"},
    {0x1C, "Enter"},
    {0x1D, "LeftCtrl"},
    {0x1E, "A"},
    {0x1F, "S"},
    {0x20, "D"},
    {0x21, "F"},
    {0x22, "G"},
    {0x23, "H"},
    {0x24, "J"},
    {0x25, "K"},
    {0x26, "L"},
    {0x27, "Semicolon"},
    {0x28, "Apostrophe"},
    {0x29, "Grave"},
    {0x2A, "LeftShift"},
    {0x2B, "Backslash"},
    {0x2C, "Z"},
    {0x2D, "X"},
    {0x2E, "C"},
    {0x2F, "V"},
    {0x30, "B"},
    {0x31, "N"},
    {0x32, "M"},
    {0x33, "Comma"},
    {0x34, "Period"},
    {0x35, "Slash"},
    {0x36, "RightShift"},
    {0x37, "KeypadMultiply"},
    {0x38, "LeftAlt"},
    {0x39, "Space"},
    {0x3A, "CapsLock"},
    {0x3B, "F1"},
    {0x3C, "F2"},
    {0x3D, "F3"},
    {0x3E, "F4"},
    {0x3F, "F5"},
    {0x40, "F6"},
    {0x41, "F7"},
    {0x42, "F8"},
    {0x43, "F9"},
    {0x44, "F10"},
    {0x45, "NumLock"},
    {0x46, "ScrollLock"},
    {0x47, "Keypad7"},
    {0x48, "Keypad8"},
    {0x49, "Keypad9"},
    {0x4A, "KeypadMinus"},
    {0x4B, "Keypad4"},
    {0x4C, "Keypad5"},
    {0x4D, "Keypad6"},
    {0x4E, "KeypadPlus"},
    {0x4F, "Keypad1"},
    {0x50, "Keypad2"},
    {0x51, "Keypad3"},
    {0x52, "Keypad0"},
    {0x53, "KeypadPeriod"},
    {0x56, "NonUSBackslash"},
    {0x57, "F11"},
    {0x58, "F12"},
    {0x64, "F13"},
    {0x65, "F14"},
    {0x66, "F15"},
    {0x70, "Kana"},
    {0x73, "Ro"},
    {0x79, "Convert"},
    {0x7B, "NoConvert"},
    {0x7D, "Yen"},
    {0x8D, "KeypadEquals"},
    {0x9C, "KeypadEnter"},
    {0x9D, "RightCtrl"},
    {0xB3, "KeypadComma"},
    {0xB5, "KeypadDivide"},
    {0xB7, "PrintScreen"},
    {0xB8, "RightAlt"},
    {0xC5, "Pause"},
    {0xC7, "Home"},
    {0xC8, "Up"},
    {0xC9, "PageUp"},
    {0xCB, "Left"},
    {0xCD, "Right"},
    {0xCF, "End"},
    {0xD0, "Down"},
    {0xD1, "PageDown"},
    {0xD2, "Insert"},
    {0xD3, "Delete"},
    {0xDB, "LeftGui"},
    {0xDC, "RightGui"},
    {0xDD, "Menu"},
    {BIND_MOUSE_LEFT, "MouseLeft"},
    {BIND_MOUSE_RIGHT, "MouseRight"},
    {BIND_MOUSE_MIDDLE, "MouseMiddle"},
    {BIND_MOUSE_X1, "MouseX1"},
    {BIND_MOUSE_X2, "MouseX2"},
    {BIND_NONE, "None"},
};

// Buttons 0 to 20 cover all PAD_BUTTON_COUNT numbers; IsPadInput consults this table the same way.
constexpr Named PAD_NAMES[] = {
    {PAD_IN_BUTTON + 0, "A"},
    {PAD_IN_BUTTON + 1, "B"},
    {PAD_IN_BUTTON + 2, "X"},
    {PAD_IN_BUTTON + 3, "Y"},
    {PAD_IN_BUTTON + 4, "Back"},
    {PAD_IN_BUTTON + 5, "Guide"},
    {PAD_IN_BUTTON + 6, "Start"},
    {PAD_IN_BUTTON + 7, "LeftStickPress"},
    {PAD_IN_BUTTON + 8, "RightStickPress"},
    {PAD_IN_BUTTON + 9, "LeftShoulder"},
    {PAD_IN_BUTTON + 10, "RightShoulder"},
    {PAD_IN_BUTTON + 11, "DpadUp"},
    {PAD_IN_BUTTON + 12, "DpadDown"},
    {PAD_IN_BUTTON + 13, "DpadLeft"},
    {PAD_IN_BUTTON + 14, "DpadRight"},
    {PAD_IN_BUTTON + 15, "Misc"},
    {PAD_IN_BUTTON + 16, "Paddle1"},
    {PAD_IN_BUTTON + 17, "Paddle2"},
    {PAD_IN_BUTTON + 18, "Paddle3"},
    {PAD_IN_BUTTON + 19, "Paddle4"},
    {PAD_IN_BUTTON + 20, "Touchpad"},
    {PAD_IN_LEFT_UP, "LeftStickUp"},
    {PAD_IN_LEFT_DOWN, "LeftStickDown"},
    {PAD_IN_LEFT_LEFT, "LeftStickLeft"},
    {PAD_IN_LEFT_RIGHT, "LeftStickRight"},
    {PAD_IN_LEFT_TRIGGER, "LeftTrigger"},
    {PAD_IN_RIGHT_TRIGGER, "RightTrigger"},
    {BIND_NONE, "None"},
};

// Linear search; the empty string for an unnamed input is what IsKeyInput and IsPadInput test.
template <size_t N>
const char* NameOf(const Named (&table)[N], int input) {
    for (const Named& n : table)
        if (n.input == input)
            return n.name;
    return "";
}

// Exact, case-sensitive match. "None" gives BIND_NONE (0), kept apart from -1, the answer for null
// or unknown names.
template <size_t N>
int FromName(const Named (&table)[N], const char* name) {
    if (!name)
        return -1;
    for (const Named& n : table)
        if (std::strcmp(n.name, name) == 0)
            return n.input;
    return -1;
}

}  // namespace

// Example with the defaults: switch_weapon is on the left trigger, its default, and no action
// holds a shoulder, so both shoulders are returned; binding reload to RightShoulder drops the
// second, and moving switch_weapon off the left trigger drops both. Actions without extras get
// BIND_NONE in both slots either way.
std::array<int, 2> ActivePadExtras(const Bindings& b, int action) {
    std::array<int, 2> extras = {BIND_NONE, BIND_NONE};
    if (!ValidAction(action) || b.pad[action] != ACTIONS[action].defaultPad)
        return extras;
    for (int i = 0; i < 2; ++i) {
        const int extra = ACTIONS[action].padExtra[i];
        bool taken = false;
        for (int a = 0; a < ACTION_COUNT; ++a)
            taken = taken || b.pad[a] == extra;
        extras[size_t(i)] = taken ? BIND_NONE : extra;
    }
    return extras;
}

// Copies each row's two defaults; the keyboard column holds mouse inputs too (fire,
// switch_weapon), and menu_back starts with no key.
Bindings DefaultBindings() {
    Bindings b{};
    for (int a = 0; a < ACTION_COUNT; ++a) {
        b.key[a] = int16_t(ACTIONS[a].defaultKey);
        b.pad[a] = int16_t(ACTIONS[a].defaultPad);
    }
    return b;
}

bool IsReservedKey(int input) {
    return std::find(std::begin(RESERVED), std::end(RESERVED), input) != std::end(RESERVED);
}

// An input counts as known exactly when KEY_NAMES names it; BIND_NONE is named "None" there, hence
// its explicit exclusion.
bool IsKeyInput(int input) {
    return input != BIND_NONE && *KeyInputName(input) != '\0';
}

bool IsPadInput(int input) {
    return input != BIND_NONE && *PadInputName(input) != '\0';
}

// The && makes Bind run only on an accepted input, so a refused one leaves b untouched.
bool BindKey(Bindings* b, int action, int input) {
    return KeyBindable(action, input) && Bind(b->key, action, input);
}

bool BindPad(Bindings* b, int action, int input) {
    return PadBindable(action, input) && Bind(b->pad, action, input);
}

// No swap, so after loading two actions may share an input: MapInput then lets the later action in
// ACTIONS own a shared key, while a shared controller input gives both actions' readings.
bool SetKeyBinding(Bindings* b, int action, int input) {
    if (!KeyBindable(action, input))
        return false;
    b->key[action] = int16_t(input);
    return true;
}

bool SetPadBinding(Bindings* b, int action, int input) {
    if (!PadBindable(action, input))
        return false;
    b->pad[action] = int16_t(input);
    return true;
}

// Example with the default keyboard column: fire on MouseLeft gives confirm and switch_weapon on
// MouseRight gives back, while menu_back is skipped for having no key. With the controller, A on
// menu_confirm gives confirm and B on menu_back gives back.
int MenuGestures(const Bindings& b, bool pad) {
    int gestures = 0;
    for (int a = 0; a < ACTION_COUNT; ++a) {
        const std::array<int, 2> extras = ActivePadExtras(b, a);
        const bool bound =
            pad ? b.pad[a] != BIND_NONE || extras[0] != BIND_NONE || extras[1] != BIND_NONE
                : b.key[a] != BIND_NONE;
        if (!bound)
            continue;
        const int mouse = pad ? ACTIONS[a].byPad.mouse : ACTIONS[a].byKey.mouse;
        if (mouse & LEFT_BUTTON)
            gestures |= MENU_GESTURE_CONFIRM;
        if (mouse & RIGHT_BUTTON)
            gestures |= MENU_GESTURE_BACK;
    }
    return gestures;
}

// Stick directions count from the dead zone's edge inclusive, with negative Y as up; triggers must
// pass PAD_TRIGGER_PULLED strictly. Anything else is decoded as a button, so BIND_NONE (button -1)
// and unknown numbers read as not held.
bool PadInputHeld(const PadState& pad, int input) {
    switch (input) {
        case PAD_IN_LEFT_UP:
            return pad.axes[PAD_LEFT_Y] <= -PAD_STICK_DEAD_ZONE;
        case PAD_IN_LEFT_DOWN:
            return pad.axes[PAD_LEFT_Y] >= PAD_STICK_DEAD_ZONE;
        case PAD_IN_LEFT_LEFT:
            return pad.axes[PAD_LEFT_X] <= -PAD_STICK_DEAD_ZONE;
        case PAD_IN_LEFT_RIGHT:
            return pad.axes[PAD_LEFT_X] >= PAD_STICK_DEAD_ZONE;
        case PAD_IN_LEFT_TRIGGER:
            return pad.axes[PAD_LEFT_TRIGGER] > PAD_TRIGGER_PULLED;
        case PAD_IN_RIGHT_TRIGGER:
            return pad.axes[PAD_RIGHT_TRIGGER] > PAD_TRIGGER_PULLED;
        default:
            break;
    }
    const int button = input - PAD_IN_BUTTON;
    return button >= 0 && button < PAD_BUTTON_COUNT && ((pad.buttons >> button) & 1u);
}

void MapInput(const Bindings& b, const PhysicalInput& in, GameInput* out) {
    // Out is reset first because every later step only adds to it.
    std::memset(out->keys, 0, sizeof out->keys);
    out->mouseButtons = 0;
    out->dx = out->dy = 0;
    // Which action each key and mouse button stands for (-1: none).
    int8_t actionOfKey[0x106];
    std::memset(actionOfKey, -1, sizeof actionOfKey);
    // The table runs to 0x105 so the mouse inputs index it too. When two actions share an input,
    // the later one overwrites the earlier.
    for (int a = 0; a < ACTION_COUNT; ++a)
        if (b.key[a] > 0 && b.key[a] < 0x106)
            actionOfKey[b.key[a]] = int8_t(a);

    if (in.keys) {
        for (int k = 1; k < 256; ++k) {
            if (!in.keys[k])
                continue;
            if (actionOfKey[k] >= 0)
                Give(ACTIONS[actionOfKey[k]].byKey, out);
            // Example: with move_up moved from W to Up, holding Up gives W through move_up, while
            // holding W gives nothing since the game reads W for an action. Reserved keys always
            // pass through as themselves.
            if (IsReservedKey(k) || (actionOfKey[k] < 0 && !READ_KEYS.read[k]))
                out->keys[k] = 1;
        }
    }
    // Bit n of the physical mouse state is BIND_MOUSE_LEFT + n, so bit 2 (middle) looks up 0x103;
    // an unbound button gives nothing.
    for (int n = 0; n < 5; ++n) {
        const int input = BIND_MOUSE_LEFT + n;
        if ((in.mouse >> n) & 1 && actionOfKey[input] >= 0)
            Give(ACTIONS[actionOfKey[input]].byKey, out);
    }
    // Each action answers for its own binding and for its active extras; Give merges duplicates.
    if (in.pad) {
        for (int a = 0; a < ACTION_COUNT; ++a) {
            if (b.pad[a] != BIND_NONE && PadInputHeld(*in.pad, b.pad[a]))
                Give(ACTIONS[a].byPad, out);
            for (int extra : ActivePadExtras(b, a))
                if (extra != BIND_NONE && PadInputHeld(*in.pad, extra))
                    Give(ACTIONS[a].byPad, out);
        }
        // The aim is not bindable: the right stick's motion is written whatever the bindings are.
        PadAimMotion(*in.pad, &out->dx, &out->dy);
    }
}

// Only the controller is filled in, so the keyboard and mouse passes add nothing and the result is
// the controller's share alone, under the shared active bindings.
void MapPad(const PadState& pad, PadInput* out) {
    PhysicalInput in;
    in.pad = &pad;
    GameInput game;
    MapInput(ActiveBindings(), in, &game);
    std::memcpy(out->keys, game.keys, sizeof out->keys);
    out->mouseButtons = game.mouseButtons;
    out->dx = game.dx;
    out->dy = game.dy;
}

const char* KeyInputName(int input) {
    return NameOf(KEY_NAMES, input);
}

const char* PadInputName(int input) {
    return NameOf(PAD_NAMES, input);
}

int KeyInputFromName(const char* name) {
    return FromName(KEY_NAMES, name);
}

int PadInputFromName(const char* name) {
    return FromName(PAD_NAMES, name);
}

// Mouse inputs are consecutive from BIND_MOUSE_LEFT, so 0x103 picks "Middle button"; keys fall
// back to their Settings.ini name, which is "" for an unknown one.
const char* KeyInputLabel(int input) {
    static const char* const MOUSE[] = {"Left button", "Right button", "Middle button",
                                        "Side button 1", "Side button 2"};
    if (input >= BIND_MOUSE_LEFT && input <= BIND_MOUSE_X2)
        return MOUSE[input - BIND_MOUSE_LEFT];
    if (input == BIND_NONE)
        return "-";
    return KeyInputName(input);
}

// AXES relies on the six stick and trigger inputs sitting consecutively from 0x40, so
// PAD_IN_LEFT_TRIGGER (0x44) picks index 4.
const char* PadInputLabel(int input) {
    static const char* const AXES[] = {"Left stick up",    "Left stick down", "Left stick left",
                                       "Left stick right", "Left trigger",    "Right trigger"};
    static const char* const BUTTONS[PAD_BUTTON_COUNT] = {"A",
                                                          "B",
                                                          "X",
                                                          "Y",
                                                          "Back",
                                                          "Guide",
                                                          "Start",
                                                          "Left stick press",
                                                          "Right stick press",
                                                          "Left shoulder",
                                                          "Right shoulder",
                                                          "D-pad up",
                                                          "D-pad down",
                                                          "D-pad left",
                                                          "D-pad right",
                                                          "Misc",
                                                          "Paddle 1",
                                                          "Paddle 2",
                                                          "Paddle 3",
                                                          "Paddle 4",
                                                          "Touchpad"};
    if (input >= PAD_IN_LEFT_UP && input <= PAD_IN_RIGHT_TRIGGER)
        return AXES[input - PAD_IN_LEFT_UP];
    if (input >= PAD_IN_BUTTON && input < PAD_IN_BUTTON + PAD_BUTTON_COUNT)
        return BUTTONS[input - PAD_IN_BUTTON];
    return "-";
}

// Out-of-range actions give "" rather than reading past ACTIONS.
const char* ActionSettingName(int action) {
    return ValidAction(action) ? ACTIONS[action].setting : "";
}

const char* ActionLabel(int action) {
    return ValidAction(action) ? ACTIONS[action].label : "";
}

// A function-local static, built from the defaults on first use; every caller, MapPad included,
// sees the same object, so edits through this reference take effect on the next mapping.
Bindings& ActiveBindings() {
    static Bindings active = DefaultBindings();
    return active;
}
