// Where the player's files live: the rule for portable and installed copies, making the
// profile folder, and carrying a Save.dat over into it on an installed copy's first start.
#include "platform/common/save_location.h"

#include <cerrno>
#include <cstdio>
#include <vector>

#include "platform/common/os_files.h"
#include "platform/common/os_paths.h"
#include "platform/common/player_files.h"

namespace {

const char SAVE_NAME[] = "Save.dat";
const char SETTINGS_NAME[] = "Settings.ini";
// The game folder's name under the profile.
const char GAME_FOLDER[] = "qrnd";
// Larger files are not settings of this game and are not copied.
constexpr long MAX_ADOPTED_BYTES = 1 << 20;
// The size of every Save.dat of this game.
constexpr size_t SAVE_BYTES = 158;

#ifdef _WIN32
constexpr char SEPARATOR = '\\';
#else
constexpr char SEPARATOR = '/';
#endif

bool Given(const char* value) {
    return value && *value;
}

bool IsAbsolute(SaveSystem system, const char* path) {
    if (system == SaveSystem::LINUX)
        return path[0] == '/';
    const bool drive = ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')) &&
                       path[1] == ':' && (path[2] == '\\' || path[2] == '/');
    const bool share = (path[0] == '\\' || path[0] == '/') && (path[1] == '\\' || path[1] == '/');
    return drive || share;
}

// folder + separator + name, without doubling a separator folder already ends with.
std::string Join(const std::string& folder, const char* name, char separator) {
    std::string path = folder;
    while (!path.empty() && (path.back() == '/' || path.back() == separator))
        path.pop_back();
    return path + separator + name;
}

// Whether something is there under path: only "not found" counts as nothing (a file
// that cannot be opened is there all the same).
bool Exists(const std::string& path) {
    errno = 0;
    FILE* f = OsOpenFile(path.c_str(), "rb");
    if (!f)
        return errno != ENOENT && errno != ENOTDIR;
    std::fclose(f);
    return true;
}

bool ReadSmallFile(const std::string& path, std::vector<char>* bytes) {
    FILE* f = OsOpenFile(path.c_str(), "rb");
    if (!f)
        return false;
    bytes->clear();
    char chunk[4096];
    size_t n;
    bool ok = true;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
        bytes->insert(bytes->end(), chunk, chunk + n);
        if (long(bytes->size()) > MAX_ADOPTED_BYTES) {
            ok = false;
            break;
        }
    }
    ok = ok && !std::ferror(f);
    std::fclose(f);
    return ok;
}

// Writes bytes as the file name of the profile; false when it could not.
bool WriteInto(const std::string& profile, const char* name, const std::vector<char>& bytes) {
    const std::string target = Join(profile, name, SEPARATOR);
    const std::string temp = target + ".tmp";
    char why[PLAYER_FILE_WHY_SIZE];
    return WritePlayerFile(target.c_str(), temp.c_str(), bytes.data(), bytes.size(), why,
                           sizeof why);
}

}  // namespace

std::string SaveFolderFor(bool installed, SaveSystem system, const SaveEnvironment& env) {
    if (!installed)
        return std::string();
    if (system == SaveSystem::WINDOWS) {
        if (Given(env.appData) && IsAbsolute(system, env.appData))
            return Join(env.appData, GAME_FOLDER, '\\');
        return std::string();
    }
    // Relative values are not to be used, as if they were not set.
    if (Given(env.xdgDataHome) && IsAbsolute(system, env.xdgDataHome))
        return Join(env.xdgDataHome, GAME_FOLDER, '/');
    if (Given(env.home) && IsAbsolute(system, env.home))
        return Join(Join(env.home, ".local/share", '/'), GAME_FOLDER, '/');
    return std::string();
}

std::string InstalledDataFolder(SaveSystem system, const std::string& exeFolder) {
    if (system == SaveSystem::WINDOWS)
        return exeFolder;
    // The executable's folder (/usr/games/) sits beside share/ (/usr/share/games/qrnd/).
    std::string prefix = exeFolder;
    while (prefix.size() > 1 && prefix.back() == '/')
        prefix.pop_back();
    const size_t cut = prefix.find_last_of('/');
    prefix = cut == std::string::npos ? std::string() : prefix.substr(0, cut + 1);
    return prefix + "share/games/qrnd/";
}

bool PrepareSaveFolder(const std::string& folder, std::string* why) {
    if (!OsMakeFolders(folder.c_str())) {
        *why = "the folder cannot be made";
        return false;
    }
    const std::string probe = Join(folder, ".qrnd-write-test", SEPARATOR);
    bool written = false;
    // A new file, not one (or a link) found under the name.
    OsRemoveFile(probe.c_str());
    if (FILE* f = OpenPlayerFileForWriting(probe.c_str())) {
        const bool put = std::fputc('q', f) != EOF;
        written = std::fclose(f) == 0 && put;
        OsRemoveFile(probe.c_str());
    }
    if (!written) {
        *why = "no file can be written in it";
        return false;
    }
    char unsafe[PLAYER_FILE_WHY_SIZE];
    if (!PlayerFolderSafe(folder.c_str(), unsafe, sizeof unsafe)) {
        *why = unsafe;
        return false;
    }
    return true;
}

SaveAdoption AdoptStartFolderSave(const std::string& startFolder, const std::string& profile) {
    if (!Exists(Join(startFolder, SAVE_NAME, SEPARATOR)))
        return SaveAdoption::NONE;
    if (Exists(Join(profile, SAVE_NAME, SEPARATOR)))
        return SaveAdoption::PROFILE_KEPT;
    std::vector<char> save;
    if (!ReadSmallFile(Join(startFolder, SAVE_NAME, SEPARATOR), &save))
        return SaveAdoption::FAILED;
    if (save.size() != SAVE_BYTES)
        return SaveAdoption::NOT_A_SAVE;
    // Settings first: a Save.dat in the profile means the adoption is done.
    std::vector<char> settings;
    if (!Exists(Join(profile, SETTINGS_NAME, SEPARATOR)) &&
        ReadSmallFile(Join(startFolder, SETTINGS_NAME, SEPARATOR), &settings))
        WriteInto(profile, SETTINGS_NAME, settings);
    return WriteInto(profile, SAVE_NAME, save) ? SaveAdoption::COPIED : SaveAdoption::FAILED;
}
