#pragma once
// The input script of a headless run: one event per line, each for a frame.
//
//   <frame> key <code|name> down|up
//   <frame> pointer <x> <y>        physical pointer to a screen position
//   <frame> move <dx> <dy>         physical pointer motion
//   <frame> button left|right down|up
//   <frame> close                  the window's close button
//   <frame> pad button a|b|x|y|start|lb|rb down|up     a game controller's button
//   <frame> pad axis leftx|lefty|rightx|righty|lt|rt <value -32768..32767>
//
// `#` starts a comment; blank lines are allowed.

#include <string>
#include <vector>

enum class ScriptEventType { KEY, POINTER, MOVE, BUTTON, CLOSE, PAD_BUTTON, PAD_AXIS };

struct ScriptEvent {
    int frame = 0;
    ScriptEventType type = ScriptEventType::KEY;
    int a = 0;  // key: scan code; pointer: x; move: dx; button: mouse input bit; pad: number
    int b = 0;  // key, button: 1 down, 0 up; pointer: y; move: dy; pad axis: value
};

// Parses the script text. On a malformed line returns false with `error` set to
// "<name>:<line>: <message>". Events keep the file's order within a frame and are
// sorted by frame.
bool ParseScript(const std::string& text, const std::string& name, std::vector<ScriptEvent>& events,
                 std::string& error);

// Reads and parses a script file; a file that cannot be read is an error too.
bool LoadScript(const std::string& path, std::vector<ScriptEvent>& events, std::string& error);

// Scan code of a key name of the script (ESC, ENTER, ...) or of a number 0..255;
// -1 when neither.
int ScriptKeyCode(const std::string& token);

// Parses a whole decimal integer in [lo, hi]; false on anything else.
bool ParseIntToken(const std::string& token, long long lo, long long hi, long long& value);

// The script names of a controller button and axis ("a", "lt", ...).
const char* PadButtonName(int button);
const char* PadAxisName(int axis);
