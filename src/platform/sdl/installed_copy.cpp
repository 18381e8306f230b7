// An installed copy's start: the installed data folder, the player's profile folder made
// and entered, a Save.dat from the start folder carried over the first time.
#include "platform/sdl/installed_copy.h"

#include <SDL.h>

#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>
#endif

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/common/game_log.h"
#include "platform/common/os_files.h"
#include "platform/common/os_paths.h"
#include "platform/common/save_location.h"
#include "platform/platform_control.h"

namespace {

#ifdef _WIN32
constexpr SaveSystem SYSTEM = SaveSystem::WINDOWS;
#else
constexpr SaveSystem SYSTEM = SaveSystem::LINUX;
#endif

// The folders handed to the caller's options; they live for the whole run.
std::string dataFolder;
// Set only after the profile folder is prepared and entered, because options->workDir then points
// into this string's buffer; assigning it again while the caller holds the options would leave
// that pointer dangling.
std::string profileFolder;

// Lines for qrnd.log, which opens later in DxLib_Init.
struct Note {
    bool problem = false;
    char text[GAME_LOG_MAX_LINE] = "";
};
// Room for three lines: a run that adopts a save keeps two, the folders line and the copy line.
// Keep drops any line past the third without a word.
Note notes[3];
int noteCount = 0;

void Keep(bool problem, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Formats into the next free note; vsnprintf cuts a longer line at GAME_LOG_MAX_LINE - 1
// characters.
void Keep(bool problem, const char* format, ...) {
    if (noteCount >= int(sizeof notes / sizeof notes[0]))
        return;
    Note& note = notes[noteCount++];
    note.problem = problem;
    va_list args;
    va_start(args, format);
    std::vsnprintf(note.text, sizeof note.text, format, args);
    va_end(args);
}

// Falls back to "." when the system gives no folder, so the messages and AdoptStartFolderSave
// still get a path.
std::string CurrentFolder() {
    std::string folder = OsCurrentFolder();
    return folder.empty() ? std::string(".") : folder;
}

// Compares the text only, after removing trailing slashes or backslashes, but a lone "/" is kept.
// So "/home/p/" equals "/home/p". Links, case and "." parts are not resolved.
bool SameFolder(std::string a, std::string b) {
    while (a.size() > 1 && (a.back() == '/' || a.back() == '\\'))
        a.pop_back();
    while (b.size() > 1 && (b.back() == '/' || b.back() == '\\'))
        b.pop_back();
    return a == b;
}

SaveEnvironment ReadEnvironment() {
    SaveEnvironment env;
    env.xdgDataHome = std::getenv("XDG_DATA_HOME");
    env.home = std::getenv("HOME");
#ifdef _WIN32
    // The folder %APPDATA% names, from the shell in UTF-8: the variable itself reads
    // in the ANSI code page, which may not hold the user's name.
    static std::string appData;
    // The string is static so that env.appData's pointer stays valid after the function returns.
    appData = OsRoamingAppDataFolder();
    env.appData = appData.empty() ? nullptr : appData.c_str();
#else
    // Without HOME, the home folder the system's user list gives.
    if (!env.home || !*env.home) {
        // If the user list has no entry either, env.home stays unset, and SaveFolderFor may then
        // give an empty profile.
        if (const passwd* user = ::getpwuid(::getuid()))
            env.home = user->pw_dir;
    }
#endif
    return env;
}

// The copy counts as installed when the marker file opens for reading in the folder.
bool IsInstalled(const std::string& folder) {
    SDL_RWops* marker = SDL_RWFromFile((folder + INSTALLED_MARKER).c_str(), "rb");
    if (!marker)
        return false;
    SDL_RWclose(marker);
    return true;
}

}  // namespace

// dataFolder is set whenever SDL knows the base path, even when no marker is found; with no base
// path the answer is false.
bool PlatformIsInstalledCopy() {
    char* base = SDL_GetBasePath();
    if (!base)
        return false;
    dataFolder = InstalledDataFolder(SYSTEM, base);
    SDL_free(base);
    return IsInstalled(dataFolder);
}

// Returns false only for a copy that is not installed. A profile folder that is missing or cannot
// be used still returns true, and the player's files stay in the start folder with a problem note
// kept. A dataDir or workDir the caller already set is never replaced.
bool PlatformUseInstalledCopy(PlatformOptions* options) {
    if (!PlatformIsInstalledCopy())
        return false;
    if (!options->dataDir)
        options->dataDir = dataFolder.c_str();
    if (options->workDir)
        return true;  // a folder the caller chose keeps the player's files

    const std::string start = CurrentFolder();
    const std::string profile = SaveFolderFor(true, SYSTEM, ReadEnvironment());
    std::string why;
    if (profile.empty()) {
        Keep(true,
             "installed copy: no profile folder is known (%s is not set); the player's "
             "files stay in %s",
             SYSTEM == SaveSystem::WINDOWS ? "APPDATA" : "HOME", start.c_str());
        return true;
    }
    // The folder is made first, then entered. If either step fails, workDir is left unset.
    if (!PrepareSaveFolder(profile, &why) || !OsEnterFolder(profile.c_str())) {
        Keep(true,
             "installed copy: the profile folder %s cannot be used (%s); the player's "
             "files stay in %s",
             profile.c_str(), why.empty() ? "it cannot be entered" : why.c_str(), start.c_str());
        return true;
    }
    profileFolder = profile;
    options->workDir = profileFolder.c_str();
    Keep(false, "installed copy: game data in %s, the player's files in %s", dataFolder.c_str(),
         profile.c_str());
    // Runs only after the profile folder has been entered, and only once workDir is set.
    switch (AdoptStartFolderSave(start, profile)) {
        case SaveAdoption::COPIED:
            Keep(false,
                 "the Save.dat found in %s was copied here, where this installed copy keeps "
                 "it; the original stays as it was",
                 start.c_str());
            break;
        case SaveAdoption::PROFILE_KEPT:
            // When the start folder is the profile folder, the Save.dat kept is the same file, so
            // no note is kept.
            if (!SameFolder(start, profile))
                Keep(false,
                     "a Save.dat in %s was left as it is; this installed copy keeps its own "
                     "here",
                     start.c_str());
            break;
        case SaveAdoption::FAILED:
            Keep(true,
                 "the Save.dat found in %s could not be copied into %s; the original stays "
                 "as it was",
                 start.c_str(), profile.c_str());
            break;
        case SaveAdoption::NOT_A_SAVE:
            Keep(true,
                 "the Save.dat found in %s is not a save of this game (not 158 bytes); it was "
                 "not copied and stays as it was",
                 start.c_str());
            break;
        case SaveAdoption::NONE:
            break;
    }
    return true;
}

// Example: "a/../b" run from "/x" gives "/x/b". If std::filesystem reports an error, the path is
// returned as given.
std::string PlatformAbsolutePath(const char* path) {
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(OsPath(path), ec);
    return ec ? std::string(path) : OsPathText(full.lexically_normal());
}

// Writes the notes in the order Keep stored them, each problem through GameLogProblem.
void InstalledCopyLogNotes() {
    for (int i = 0; i < noteCount; ++i) {
        if (notes[i].problem)
            GameLogProblem("%s", notes[i].text);
        else
            GameLogNote("%s", notes[i].text);
    }
}
