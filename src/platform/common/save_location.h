#pragma once
// Where a copy of the game keeps its player's files (Save.dat, Settings.ini, qrnd.log,
// the single-copy lock) and how it tells an installed copy from a portable one.
//
// A copy is installed when the file INSTALLED_MARKER lies in its installed data folder:
// <executable's folder>/../share/games/qrnd/ on Linux (the Debian package puts the game
// in /usr/games and its data in /usr/share/games/qrnd), the executable's own folder on
// Windows (the installer writes it there). The portable packages and the build tree
// carry no marker and keep the player's files in the folder the game is started from.
// An installed copy keeps them in the player's profile: $XDG_DATA_HOME/qrnd (by default
// ~/.local/share/qrnd) on Linux, %APPDATA%\qrnd on Windows.

#include <string>

constexpr const char* INSTALLED_MARKER = "installed.txt";

enum class SaveSystem { LINUX, WINDOWS };

// The environment values the rule reads; nullptr for a variable that is not set.
struct SaveEnvironment {
    const char* xdgDataHome = nullptr;  // Linux: XDG_DATA_HOME
    const char* home = nullptr;         // Linux: HOME
    const char* appData = nullptr;      // Windows: APPDATA
};

// The folder of the player's files. Empty for a portable copy: the current folder.
// For an installed copy: on Linux $XDG_DATA_HOME/qrnd, or $HOME/.local/share/qrnd when
// XDG_DATA_HOME is unset, empty or relative; on Windows %APPDATA%\qrnd. Empty as well
// when the environment names no usable folder (no absolute HOME or APPDATA).
std::string SaveFolderFor(bool installed, SaveSystem system, const SaveEnvironment& env);

// The folder where an installed copy's data and marker lie, for an executable in
// exeFolder (which ends with a separator, as SDL_GetBasePath gives it).
std::string InstalledDataFolder(SaveSystem system, const std::string& exeFolder);

// Makes folder with any missing parents (on Linux the new ones for the player alone)
// and checks a file can be written in it and other users cannot change it
// (player_files.h). False, with the reason in *why, when not.
bool PrepareSaveFolder(const std::string& folder, std::string* why);

// What an installed copy did with a Save.dat in the folder it was started from.
enum class SaveAdoption {
    NONE,          // there was none
    COPIED,        // copied into the profile, which held no Save.dat
    PROFILE_KEPT,  // the profile has its own Save.dat; both stay as they are
    FAILED,        // it could not be read, or the copy could not be written; the
                   // profile stays without one
    NOT_A_SAVE,    // it is not a save of this game (not 158 bytes); nothing is copied
};

// The first start of an installed copy: when startFolder holds a Save.dat of this game
// (158 bytes) and the profile folder none, copies it there, with Settings.ini when the
// profile has none. A profile Save.dat that cannot be read counts as one. The files in
// startFolder are never changed or removed.
SaveAdoption AdoptStartFolderSave(const std::string& startFolder, const std::string& profile);
