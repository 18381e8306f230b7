// Where the player's files live: the rule for portable and installed copies, making the
// profile folder, and carrying a Save.dat over into it on an installed copy's first start.
#include "platform/common/save_location.h"

#include <cstdio>
#include <vector>

#include "platform/common/os_files.h"
#include "platform/common/os_paths.h"

namespace {

const char SAVE_NAME[] = "Save.dat";
const char SETTINGS_NAME[] = "Settings.ini";
// The game folder's name under the profile.
const char GAME_FOLDER[] = "qrnd";
// Larger files are not a save or settings of this game and are not copied.
constexpr long MAX_ADOPTED_BYTES = 1 << 20;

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

bool Exists(const std::string& path) {
    FILE* f = OsOpenFile(path.c_str(), "rb");
    if (!f)
        return false;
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

// Copies one file of the start folder into the profile; false when it could not.
bool CopyInto(const std::string& from, const std::string& profile, const char* name) {
    std::vector<char> bytes;
    if (!ReadSmallFile(Join(from, name, SEPARATOR), &bytes))
        return false;
    const std::string target = Join(profile, name, SEPARATOR);
    const std::string temp = target + ".tmp";
    return OsReplaceFile(target.c_str(), temp.c_str(), bytes.data(), bytes.size());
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
    if (FILE* f = OsOpenFile(probe.c_str(), "wb")) {
        const bool put = std::fputc('q', f) != EOF;
        written = std::fclose(f) == 0 && put;
        OsRemoveFile(probe.c_str());
    }
    if (!written) {
        *why = "no file can be written in it";
        return false;
    }
    return true;
}

SaveAdoption AdoptStartFolderSave(const std::string& startFolder, const std::string& profile) {
    if (!Exists(Join(startFolder, SAVE_NAME, SEPARATOR)))
        return SaveAdoption::NONE;
    if (Exists(Join(profile, SAVE_NAME, SEPARATOR)))
        return SaveAdoption::PROFILE_KEPT;
    // Settings first: a Save.dat in the profile means the adoption is done.
    if (!Exists(Join(profile, SETTINGS_NAME, SEPARATOR)) &&
        Exists(Join(startFolder, SETTINGS_NAME, SEPARATOR)))
        CopyInto(startFolder, profile, SETTINGS_NAME);
    return CopyInto(startFolder, profile, SAVE_NAME) ? SaveAdoption::COPIED : SaveAdoption::FAILED;
}
