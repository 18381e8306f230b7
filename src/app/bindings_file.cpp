// Settings.ini's control lines: read at start-up, written when the controls page
// changes one, through the settings file's reader and safe writer (a damaged file
// counts as missing).

#include "app/bindings_file.h"

#include "app/settings_file.h"

namespace {

const char BIND_PREFIX[] = "bind.";
const char PAD_PREFIX[] = "pad.";
const char CONTROLS_COMMENT[] =
    "# Controls: bind.<action>=<key or mouse button>, pad.<action>=<controller input>";

// The action a control key names ("bind.fire" -> fire), and whether it is a pad line.
int ActionOfKey(const std::string& key, bool* pad) {
    std::string name;
    if (key.compare(0, sizeof BIND_PREFIX - 1, BIND_PREFIX) == 0) {
        *pad = false;
        name = key.substr(sizeof BIND_PREFIX - 1);
    } else if (key.compare(0, sizeof PAD_PREFIX - 1, PAD_PREFIX) == 0) {
        *pad = true;
        name = key.substr(sizeof PAD_PREFIX - 1);
    } else {
        return -1;
    }
    for (int a = 0; a < ACTION_COUNT; ++a)
        if (name == ActionSettingName(a))
            return a;
    return -1;
}

// One column after the file's lines were set: an input on two actions (a file edited
// by hand) stays with one of them, a named action before one left at its default and,
// among named ones, the later action. The other takes its own default back, or else
// the winner's, when no action holds it; else nothing.
void SettleColumn(int16_t* column, const int16_t* defaults, const bool* named) {
    auto unheld = [&](int input) {
        for (int a = 0; a < ACTION_COUNT; ++a)
            if (column[a] == input)
                return false;
        return input != BIND_NONE;
    };
    for (int a = 0; a < ACTION_COUNT; ++a)
        for (int o = a + 1; o < ACTION_COUNT; ++o) {
            if (column[a] == BIND_NONE || column[o] != column[a])
                continue;
            const bool aWins = named[a] && !named[o];
            const int winner = aWins ? a : o, loser = aWins ? o : a;
            column[loser] = BIND_NONE;
            if (unheld(defaults[loser]))
                column[loser] = defaults[loser];
            else if (unheld(defaults[winner]))
                column[loser] = defaults[winner];
        }
}

}  // namespace

Bindings BindingsFromSettings(const std::string& text) {
    // The last line of a key wins, as when a player appends one by hand.
    std::string keyName[ACTION_COUNT], padName[ACTION_COUNT];
    for (const std::string& line : SettingLines(text)) {
        std::string key, value;
        bool pad = false;
        if (!SplitSettingLine(line, &key, &value))
            continue;
        const int action = ActionOfKey(key, &pad);
        if (action >= 0)
            (pad ? padName : keyName)[action] = value;
    }
    // Each action is set to what its line names, as it was saved.
    const Bindings defaults = DefaultBindings();
    Bindings b = defaults;
    bool keyNamed[ACTION_COUNT] = {}, padNamed[ACTION_COUNT] = {};
    for (int a = 0; a < ACTION_COUNT; ++a) {
        const int key = KeyInputFromName(keyName[a].c_str());
        keyNamed[a] = key >= 0 && SetKeyBinding(&b, a, key);
        const int pad = PadInputFromName(padName[a].c_str());
        padNamed[a] = pad >= 0 && SetPadBinding(&b, a, pad);
    }
    SettleColumn(b.key, defaults.key, keyNamed);
    SettleColumn(b.pad, defaults.pad, padNamed);
    return b;
}

std::string SettingsWithBindings(const std::string& text, const Bindings& b) {
    std::string out;
    for (const std::string& line : SettingLines(text)) {
        std::string key, value;
        bool pad = false;
        if ((SplitSettingLine(line, &key, &value) && ActionOfKey(key, &pad) >= 0) ||
            TrimSettingLine(line) == CONTROLS_COMMENT)
            continue;  // written anew below
        out += line;
        out += '\n';
    }
    if (out.empty())
        out = SETTINGS_HEADER;
    out += std::string(CONTROLS_COMMENT) + "\n";
    for (int a = 0; a < ACTION_COUNT; ++a)
        out +=
            std::string(BIND_PREFIX) + ActionSettingName(a) + "=" + KeyInputName(b.key[a]) + "\n";
    for (int a = 0; a < ACTION_COUNT; ++a)
        out += std::string(PAD_PREFIX) + ActionSettingName(a) + "=" + PadInputName(b.pad[a]) + "\n";
    return out;
}

void LoadBindings() {
    std::string text;
    ReadSettingsText(&text);
    ActiveBindings() = BindingsFromSettings(text);
}

void SaveBindings() {
    std::string text;
    ReadSettingsText(&text);
    const std::string out = SettingsWithBindings(text, ActiveBindings());
    WriteSettingsText(out);
}
