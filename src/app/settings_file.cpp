// Settings.ini: read whole, one "key=value" a line (spaces around both trimmed, '#'
// starts a comment line, CR LF accepted, a UTF-8 byte order mark skipped), written back
// through the safe replacement Save.dat uses. A line that is not UTF-8 or holds a NUL
// byte is skipped and kept as it is; a file that is no settings file at all is kept as
// Settings.ini.bad when a new one is written; one that cannot be read is never written
// over. Each refusal and failed write goes to qrnd.log.

#include "app/settings_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/common/os_files.h"
#include "platform/common/os_paths.h"
#include "platform/common/game_log.h"
#include "platform/common/player_files.h"

namespace {

const char SETTINGS_FILE_NAME[] = "Settings.ini";
const char SETTINGS_TEMP_NAME[] = "Settings.ini.tmp";
const char SETTINGS_BAD_NAME[] = "Settings.ini.bad";
// Far more than the lines the game writes or a player adds: a larger file is not ours.
constexpr size_t SETTINGS_MAX_BYTES = 1024 * 1024;
const char UTF8_BOM[] = "\xef\xbb\xbf";

enum class FileState {
    MISSING,
    READ,
    NOT_SETTINGS,  // too large, or not one line the game can read
    UNREADABLE,    // there, but it cannot be read
};

// What the last ReadSettingsText found: a text built on a read that failed must not
// replace the file.
FileState lastRead = FileState::MISSING;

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

// A line the game cannot read: not UTF-8 (a Shift-JIS comment of an older editor), or
// holding a NUL byte.
bool Damaged(const std::string& line) {
    return std::memchr(line.data(), '\0', line.size()) || !ValidUtf8(line);
}

// The file's text (without a byte order mark) and what was found.
FileState ReadWhole(std::string* text, int* failure) {
    text->clear();
    errno = 0;
    FILE* f = OsOpenFile(SETTINGS_FILE_NAME, "rb");
    if (!f) {
        *failure = errno ? errno : EIO;
        return *failure == ENOENT ? FileState::MISSING : FileState::UNREADABLE;
    }
    char buffer[4096];
    size_t n;
    while (text->size() <= SETTINGS_MAX_BYTES && (n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        text->append(buffer, n);
    *failure = std::ferror(f) ? (errno ? errno : EIO) : 0;
    std::fclose(f);
    if (*failure) {
        text->clear();
        return FileState::UNREADABLE;
    }
    if (text->size() > SETTINGS_MAX_BYTES) {
        text->clear();
        return FileState::NOT_SETTINGS;
    }
    if (text->compare(0, 3, UTF8_BOM) == 0)
        text->erase(0, 3);
    bool damaged = false, readable = false;
    for (const std::string& line : SettingLines(*text)) {
        if (Damaged(line))
            damaged = true;
        else if (!TrimSettingLine(line).empty())
            readable = true;
    }
    if (damaged && !readable) {
        text->clear();
        return FileState::NOT_SETTINGS;
    }
    return FileState::READ;
}

}  // namespace

bool ReadSettingsText(std::string* text) {
    int failure = 0;
    lastRead = ReadWhole(text, &failure);
    if (lastRead == FileState::UNREADABLE)
        GameLogProblem("Settings.ini is there but could not be read (%s); it is not written over",
                       std::strerror(failure));
    else if (lastRead == FileState::NOT_SETTINGS)
        GameLogProblem(
            "Settings.ini is not a settings file (too large, or no line is UTF-8 text); its "
            "settings are not used");
    return lastRead == FileState::READ;
}

bool WriteSettingsText(const std::string& text) {
    // The file as it is now: one that cannot be read is not replaced, nor is one read
    // through a failed read; one that is no settings file is kept aside.
    std::string current;
    int failure = 0;
    const FileState now = ReadWhole(&current, &failure);
    if (now == FileState::UNREADABLE) {
        GameLogProblem("Settings.ini was not written: it could not be read (%s)",
                       std::strerror(failure));
        return false;
    }
    if (lastRead == FileState::UNREADABLE) {
        GameLogProblem("Settings.ini was not written: it could not be read a moment before");
        return false;
    }
    if (now == FileState::NOT_SETTINGS) {
        // Renaming replaces an older Settings.ini.bad (where it cannot, as on Windows,
        // that one goes first).
        if (std::rename(SETTINGS_FILE_NAME, SETTINGS_BAD_NAME) != 0) {
            std::remove(SETTINGS_BAD_NAME);
            if (std::rename(SETTINGS_FILE_NAME, SETTINGS_BAD_NAME) != 0) {
                GameLogProblem("Settings.ini was not written: it cannot be kept as %s (%s)",
                               SETTINGS_BAD_NAME, std::strerror(errno));
                return false;
            }
        }
        GameLogProblem("Settings.ini was not a settings file: kept as %s, a new one written",
                       SETTINGS_BAD_NAME);
    }
    char why[PLAYER_FILE_WHY_SIZE];
    if (!WritePlayerFile(SETTINGS_FILE_NAME, SETTINGS_TEMP_NAME, text.data(), text.size(), why,
                         sizeof why)) {
        GameLogProblem("Settings.ini was not written: %s", why);
        return false;
    }
    lastRead = FileState::READ;
    return true;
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
    if (Damaged(line))
        return false;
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
    ReadSettingsText(&text);  // a file that is no settings file is kept aside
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
