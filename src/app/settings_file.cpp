// Settings.ini: read whole, one "key=value" a line (spaces around both trimmed, '#'
// starts a comment line, CR LF accepted), written back through the safe replacement
// Save.dat uses. A damaged file reads as no settings at all; nothing is shown.

#include "app/settings_file.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/common/os_files.h"
#include "platform/common/os_paths.h"

namespace {

const char SETTINGS_FILE_NAME[] = "Settings.ini";
const char SETTINGS_TEMP_NAME[] = "Settings.ini.tmp";
// Far more than the few lines the game writes: a larger file is not ours.
constexpr size_t SETTINGS_MAX_BYTES = 64 * 1024;

bool ValidUtf8(const std::string& s) {
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        const int extra = b < 0x80             ? 0
                          : (b & 0xe0) == 0xc0 ? 1
                          : (b & 0xf0) == 0xe0 ? 2
                          : (b & 0xf8) == 0xf0 ? 3
                                               : -1;
        if (extra < 0 || b == 0xc0 || b == 0xc1 || b > 0xf4 || s.size() - i <= size_t(extra))
            return false;
        for (int k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + size_t(k)]) & 0xc0) != 0x80)
                return false;
        i += 1 + size_t(extra);
    }
    return true;
}

}  // namespace

bool ReadSettingsText(std::string* text) {
    text->clear();
    FILE* f = OsOpenFile(SETTINGS_FILE_NAME, "rb");
    if (!f)
        return false;
    char buffer[4096];
    size_t n;
    bool ok = true;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
        text->append(buffer, n);
        if (text->size() > SETTINGS_MAX_BYTES) {
            ok = false;
            break;
        }
    }
    ok = ok && !std::ferror(f);
    std::fclose(f);
    if (!ok || std::memchr(text->data(), '\0', text->size()) || !ValidUtf8(*text)) {
        text->clear();
        return false;
    }
    return true;
}

bool WriteSettingsText(const std::string& text) {
    return OsReplaceFile(SETTINGS_FILE_NAME, SETTINGS_TEMP_NAME, text.data(), text.size());
}

const char SETTINGS_HEADER[] = "# QRND -Vellmoreth- settings (Save.dat keeps the progress)\n";

std::string TrimSettingLine(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r'))
        ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r'))
        --b;
    return s.substr(a, b - a);
}

std::vector<std::string> SettingLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

bool SplitSettingLine(const std::string& line, std::string* key, std::string* value) {
    const std::string t = TrimSettingLine(line);
    const size_t eq = t.find('=');
    if (t.empty() || t[0] == '#' || eq == std::string::npos)
        return false;
    *key = TrimSettingLine(t.substr(0, eq));
    *value = TrimSettingLine(t.substr(eq + 1));
    return true;
}

namespace {

// The key of a setting line, or "" for a comment, a blank line or a line without '='.
std::string KeyOf(const std::string& line, std::string* value) {
    std::string key, v;
    if (!SplitSettingLine(line, &key, &v))
        return std::string();
    if (value)
        *value = v;
    return key;
}

}  // namespace

bool ReadSetting(const char* key, std::string* value) {
    std::string text;
    if (!key || !ReadSettingsText(&text))
        return false;
    // The last line of a key wins, as when a player appends one by hand.
    bool found = false;
    for (const std::string& line : SettingLines(text)) {
        std::string v;
        if (KeyOf(line, &v) == key) {
            *value = v;
            found = true;
        }
    }
    return found;
}

bool WriteSetting(const char* key, const char* value) {
    if (!key || !value)
        return false;
    std::string text;
    ReadSettingsText(&text);  // a damaged file is replaced whole
    std::string out;
    bool written = false;
    for (const std::string& line : SettingLines(text)) {
        if (KeyOf(line, nullptr) == key) {
            if (written)
                continue;
            out += std::string(key) + "=" + value + "\n";
            written = true;
        } else {
            out += line;
            out += '\n';
        }
    }
    if (text.empty())
        out = SETTINGS_HEADER;
    if (!written)
        out += std::string(key) + "=" + value + "\n";
    return WriteSettingsText(out);
}
