// Reading of the headless input script.

#include "script.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <utility>

#include "app/input.h"
#include "platform/common/gamepad_map.h"
#include "platform/common/input_bindings.h"
#include "platform/common/os_paths.h"
#include "platform/platform.h"

namespace {

// Pairs a script key name, always written in capitals, with the key code it stands for.
struct KeyName {
    const char* name;
    int code;
};

// Searched before the Settings.ini key names, so these spellings win. Tokens are upper-cased
// before comparison, so "esc" and "Esc" both give KEY_ESCAPE.
constexpr KeyName KEY_NAMES[] = {
    {"ESC", KEY_ESCAPE},
    {"ENTER", KEY_ENTER},
    {"SPACE", KEY_SPACE},
    {"BACKSPACE", KEY_BACKSPACE},
    {"LSHIFT", KEY_LSHIFT},
    {"W", KEY_W},
    {"A", KEY_A},
    {"S", KEY_S},
    {"D", KEY_D},
    {"R", KEY_R},
    {"C", KEY_C},
    {"Y", KEY_Y},
    {"N", KEY_N},
    {"1", KEY_1},
    {"2", KEY_2},
    {"LBRACKET", KEY_LBRACKET},
    {"RBRACKET", KEY_RBRACKET},
};

// The cast to unsigned char matters because std::toupper on a negative char value is undefined.
std::string Upper(std::string s) {
    for (char& c : s) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return s;
}

// Names of the controller buttons and axes in script lines.
const std::pair<const char*, int> PAD_BUTTON_NAMES[] = {{"a", PAD_A},
                                                        {"b", PAD_B},
                                                        {"x", PAD_X},
                                                        {"y", PAD_Y},
                                                        {"start", PAD_START},
                                                        {"lb", PAD_LEFT_SHOULDER},
                                                        {"rb", PAD_RIGHT_SHOULDER}};
// Shared by the parser and by PadAxisName, which looks up the same pairs in the other direction.
const std::pair<const char*, int> PAD_AXIS_NAMES[] = {
    {"leftx", PAD_LEFT_X},   {"lefty", PAD_LEFT_Y},    {"rightx", PAD_RIGHT_X},
    {"righty", PAD_RIGHT_Y}, {"lt", PAD_LEFT_TRIGGER}, {"rt", PAD_RIGHT_TRIGGER}};

// "<frame> pad button <name> down|up" or "<frame> pad axis <name> <value>".
std::string ParsePadLine(const std::vector<std::string>& t, ScriptEvent& ev) {
    // Both forms need exactly five tokens: the frame, "pad", the kind, the name and the state or
    // value.
    const bool button = t.size() == 5 && t[2] == "button";
    const bool axis = t.size() == 5 && t[2] == "axis";
    if (!button && !axis) {
        return "expected '<frame> pad button <name> down|up' or '<frame> pad axis <name> "
               "<value>'";
    }
    // -1 means no name has matched yet. The loops below scan the whole table without stopping, and
    // since the names are distinct at most one entry matches.
    ev.a = -1;
    if (button) {
        for (const auto& [name, number] : PAD_BUTTON_NAMES) {
            ev.a = t[3] == name ? number : ev.a;
        }
    } else {
        for (const auto& [name, number] : PAD_AXIS_NAMES) {
            ev.a = t[3] == name ? number : ev.a;
        }
    }
    if (button) {
        if (ev.a < 0) {
            return "unknown pad button '" + t[3] + "' (a, b, x, y, start, lb or rb)";
        }
        if (t[4] != "down" && t[4] != "up") {
            return "expected down or up, got '" + t[4] + "'";
        }
        ev.type = ScriptEventType::PAD_BUTTON;
        ev.b = t[4] == "down" ? 1 : 0;
        return "";
    }
    if (ev.a < 0) {
        return "unknown pad axis '" + t[3] + "' (leftx, lefty, rightx, righty, lt or rt)";
    }
    // The range -32768..32767 keeps the value inside an int, so the cast below is exact.
    long long value = 0;
    if (!ParseIntToken(t[4], -32768, 32767, value)) {
        return "expected an axis value -32768..32767, got '" + t[4] + "'";
    }
    ev.type = ScriptEventType::PAD_AXIS;
    ev.b = static_cast<int>(value);
    return "";
}

// Whole line checked; returns an empty message when it is an event or nothing.
std::string ParseLine(const std::string& raw, bool& isEvent, ScriptEvent& ev) {
    isEvent = false;
    // Drops everything from the first '#' onward, so a comment can follow an event on the same
    // line. A '#' inside a token also cuts the token there.
    std::string line = raw.substr(0, raw.find('#'));
    std::istringstream in(line);
    std::vector<std::string> t;
    for (std::string word; in >> word;) {
        t.push_back(word);
    }
    // A blank or comment-only line returns no message with isEvent false, and ParseScript skips
    // it.
    if (t.empty()) {
        return "";
    }
    long long frame = 0;
    // Frames are capped at 2147483647, so the cast to int below cannot overflow.
    if (!ParseIntToken(t[0], 0, 2147483647LL, frame)) {
        return "expected a frame number (0 or more), got '" + t[0] + "'";
    }
    if (t.size() < 2) {
        return "missing event after the frame number";
    }
    ev.frame = static_cast<int>(frame);
    const std::string& kind = t[1];
    // n counts the tokens after the event kind. For example, "10 key ESC down" has 4 tokens, which
    // is n = 2 plus the frame and the kind.
    auto argCount = [&](size_t n, const char* usage) -> std::string {
        if (t.size() != n + 2) {
            return std::string("expected '") + usage + "'";
        }
        return "";
    };
    auto downUp = [&](const std::string& s, int& out) -> bool {
        if (s == "down") {
            out = 1;
            return true;
        }
        if (s == "up") {
            out = 0;
            return true;
        }
        return false;
    };
    std::string err;
    if (kind == "key") {
        if (!(err = argCount(2, "<frame> key <code|name> down|up")).empty()) {
            return err;
        }
        ev.type = ScriptEventType::KEY;
        // Returns -1 for a name that is neither known nor a number 0..255.
        ev.a = ScriptKeyCode(t[2]);
        if (ev.a < 0) {
            return "unknown key name '" + t[2] + "'";
        }
        if (!downUp(t[3], ev.b)) {
            return "expected down or up, got '" + t[3] + "'";
        }
    } else if (kind == "pointer" || kind == "move") {
        bool pointer = kind == "pointer";
        if (!(err = argCount(2, pointer ? "<frame> pointer <x> <y>" : "<frame> move <dx> <dy>"))
                 .empty()) {
            return err;
        }
        long long x = 0, y = 0;
        // Limiting coordinates to plus or minus one million keeps both values well inside an int.
        const long long lim = 1000000;
        if (!ParseIntToken(t[2], -lim, lim, x) || !ParseIntToken(t[3], -lim, lim, y)) {
            return "expected two whole numbers after '" + kind + "'";
        }
        ev.type = pointer ? ScriptEventType::POINTER : ScriptEventType::MOVE;
        ev.a = static_cast<int>(x);
        ev.b = static_cast<int>(y);
    } else if (kind == "button") {
        if (!(err = argCount(2, "<frame> button left|right down|up")).empty()) {
            return err;
        }
        ev.type = ScriptEventType::BUTTON;
        if (t[2] == "left") {
            ev.a = MOUSE_INPUT_LEFT;
        } else if (t[2] == "right") {
            ev.a = MOUSE_INPUT_RIGHT;
        } else {
            return "unknown button '" + t[2] + "' (left or right)";
        }
        if (!downUp(t[3], ev.b)) {
            return "expected down or up, got '" + t[3] + "'";
        }
    } else if (kind == "pad") {
        if (!(err = ParsePadLine(t, ev)).empty()) {
            return err;
        }
    } else if (kind == "close") {
        if (!(err = argCount(0, "<frame> close")).empty()) {
            return err;
        }
        ev.type = ScriptEventType::CLOSE;
    } else {
        return "unknown event '" + kind + "' (key, pointer, move, button, pad or close)";
    }
    // Reached only after a branch has filled in ev's type, a and b.
    isEvent = true;
    return "";
}

}  // namespace

// The 20-character cap and the digits-only check both run before strtoll. They reject spaces,
// "0x10" and "1e3", which strtoll alone would partly accept; a lone sign is refused just below.
bool ParseIntToken(const std::string& token, long long lo, long long hi, long long& value) {
    if (token.empty() || token.size() > 20) {
        return false;
    }
    size_t start = (token[0] == '-' || token[0] == '+') ? 1 : 0;
    if (start == token.size()) {
        return false;
    }
    for (size_t i = start; i < token.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(token[i]))) {
            return false;
        }
    }
    // errno is cleared first so that an out-of-range result, such as 20 nines, shows up as ERANGE
    // and not as an older error.
    errno = 0;
    long long v = std::strtoll(token.c_str(), nullptr, 10);
    if (errno != 0 || v < lo || v > hi) {
        return false;
    }
    value = v;
    return true;
}

// Tries three lookups in order: the fixed table, the Settings.ini names of codes 1..255, and
// finally a plain number. Because of this order, "1" and "2" give KEY_1 and KEY_2, not codes 1 and
// 2.
int ScriptKeyCode(const std::string& token) {
    std::string name = Upper(token);
    for (const KeyName& k : KEY_NAMES) {
        if (name == k.name) {
            return k.code;
        }
    }
    // Any other key by its Settings.ini name ("F", "Up", "Tab"), in any case.
    for (int code = 1; code < 256; ++code) {
        // Codes without a name are skipped. Both sides are upper-cased, so the match ignores case.
        if (*KeyInputName(code) && name == Upper(KeyInputName(code))) {
            return code;
        }
    }
    long long code = 0;
    if (ParseIntToken(token, 0, 255, code)) {
        return static_cast<int>(code);
    }
    return -1;
}

bool ParseScript(const std::string& text, const std::string& name, std::vector<ScriptEvent>& events,
                 std::string& error) {
    // On a malformed line the function returns early, leaving events holding only the lines before
    // it, unsorted.
    events.clear();
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // Strips the carriage return from files with Windows line endings, so that "down\r" is
        // still read as "down".
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        bool isEvent = false;
        ScriptEvent ev;
        std::string msg = ParseLine(line, isEvent, ev);
        if (!msg.empty()) {
            // lineNo counts blank and comment lines as well, so it matches the line number an
            // editor shows.
            error = name + ":" + std::to_string(lineNo) + ": " + msg;
            return false;
        }
        if (isEvent) {
            events.push_back(ev);
        }
    }
    // stable_sort keeps the file's order within a frame. For example, "5 key A down" written
    // before "5 key A up" is still played first.
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent& x, const ScriptEvent& y) { return x.frame < y.frame; });
    return true;
}

bool LoadScript(const std::string& path, std::vector<ScriptEvent>& events, std::string& error) {
    // Opened in binary mode so the bytes arrive unchanged; ParseScript deals with the carriage
    // returns itself.
    FILE* file = OsOpenFile(path.c_str(), "rb");
    if (!file) {
        error = path + ": cannot read the script";
        return false;
    }
    std::string text;
    char chunk[4096];
    // Reads in 4096-byte chunks until fread returns 0. ferror then tells a read error apart from
    // the normal end of the file.
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
        text.append(chunk, n);
    const bool read = !std::ferror(file);
    // The file is closed before the result is checked, so it is closed on both paths.
    std::fclose(file);
    if (!read) {
        error = path + ": cannot read the script";
        return false;
    }
    return ParseScript(text, path, events, error);
}

// Returns "?" for a number that is not in the table; PadAxisName below does the same.
const char* PadButtonName(int button) {
    for (const auto& [name, number] : PAD_BUTTON_NAMES) {
        if (number == button)
            return name;
    }
    return "?";
}

const char* PadAxisName(int axis) {
    for (const auto& [name, number] : PAD_AXIS_NAMES) {
        if (number == axis)
            return name;
    }
    return "?";
}
