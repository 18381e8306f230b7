// Settings.ini's control lines: read at start-up, written when the controls page
// changes one. Read whole; a file this game would not write (too large, a NUL byte)
// counts as missing.

#include "app/bindings_file.h"

#include <cstdio>
#include <cstring>

#include "platform/common/os_files.h"

namespace {

const char SETTINGS_FILE_NAME[] = "Settings.ini";
const char SETTINGS_TEMP_NAME[] = "Settings.ini.tmp";
constexpr size_t SETTINGS_MAX_BYTES = 64 * 1024;  // far beyond what the game writes
const char BIND_PREFIX[] = "bind.";
const char PAD_PREFIX[] = "pad.";
const char CONTROLS_COMMENT[] =
    "# Controls: bind.<action>=<key or mouse button>, pad.<action>=<controller input>";

std::string Trim(const std::string& s) {
    size_t a = 0, e = s.size();
    while (a < e && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r'))
        ++a;
    while (e > a && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r'))
        --e;
    return s.substr(a, e - a);
}

// Splits a "key=value" line; false for comments, blank lines and lines without '='.
bool SplitLine(const std::string& line, std::string* key, std::string* value) {
    const std::string t = Trim(line);
    const size_t eq = t.find('=');
    if (t.empty() || t[0] == '#' || eq == std::string::npos)
        return false;
    *key = Trim(t.substr(0, eq));
    *value = Trim(t.substr(eq + 1));
    return true;
}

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

template <typename Visit>
void ForEachLine(const std::string& text, Visit visit) {
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        visit(text.substr(at, end - at));
        at = end + 1;
    }
}

bool ReadSettingsText(std::string* text) {
    text->clear();
    FILE* f = std::fopen(SETTINGS_FILE_NAME, "rb");
    if (!f)
        return false;
    char buffer[4096];
    bool ok = true;
    for (size_t n; ok && (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) {
        text->append(buffer, n);
        ok = text->size() <= SETTINGS_MAX_BYTES;
    }
    ok = ok && !std::ferror(f);
    std::fclose(f);
    if (!ok || std::memchr(text->data(), '\0', text->size())) {
        text->clear();
        return false;
    }
    return true;
}

}  // namespace

Bindings BindingsFromSettings(const std::string& text) {
    // The last line of a key wins, as when a player appends one by hand.
    std::string keyName[ACTION_COUNT], padName[ACTION_COUNT];
    ForEachLine(text, [&](const std::string& line) {
        std::string key, value;
        bool pad = false;
        if (!SplitLine(line, &key, &value))
            return;
        const int action = ActionOfKey(key, &pad);
        if (action >= 0)
            (pad ? padName : keyName)[action] = value;
    });
    Bindings b = DefaultBindings();
    for (int a = 0; a < ACTION_COUNT; ++a) {
        const int key = KeyInputFromName(keyName[a].c_str());
        if (key >= 0)
            BindKey(&b, a, key);
        const int pad = PadInputFromName(padName[a].c_str());
        if (pad >= 0)
            BindPad(&b, a, pad);
    }
    return b;
}

std::string SettingsWithBindings(const std::string& text, const Bindings& b) {
    std::string out;
    ForEachLine(text, [&](const std::string& line) {
        std::string key, value;
        bool pad = false;
        if ((SplitLine(line, &key, &value) && ActionOfKey(key, &pad) >= 0) ||
            Trim(line) == CONTROLS_COMMENT)
            return;  // written anew below
        out += line;
        out += '\n';
    });
    if (out.empty())
        out = "# QRND -Vellmoreth- settings (Save.dat keeps the progress)\n";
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
    OsReplaceFile(SETTINGS_FILE_NAME, SETTINGS_TEMP_NAME, out.data(), out.size());
}
