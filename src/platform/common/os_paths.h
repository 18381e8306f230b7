#pragma once
// Files and folders named by UTF-8 paths, the form the game, SDL and the command line
// (OsUtf8Arguments) hold them in. Linux and the browser use the bytes as they are;
// Windows hands them to its wide-character functions as UTF-16 (win/os_paths.cpp), so
// a copy in a folder named outside the system's code page still finds its files.
// os_paths.cpp implements them for Linux and the browser.

#include <cstdio>
#include <filesystem>
#include <string>

// std::fopen for a UTF-8 path.
FILE* OsOpenFile(const char* path, const char* mode);

// Removes a file; true when it was removed.
bool OsRemoveFile(const char* path);

// Renames a file (on Windows only onto a name that does not exist yet); true when done.
bool OsRenameFile(const char* from, const char* to);

// Whether path names a folder; a file (anything but a folder).
bool OsIsFolder(const char* path);
bool OsIsFile(const char* path);

// The process's current folder in UTF-8; empty when it cannot be read.
std::string OsCurrentFolder();

// A std::filesystem path for a UTF-8 path, and back (on Windows the library's own
// conversion of narrow strings follows the C locale, not UTF-8).
std::filesystem::path OsPath(const std::string& utf8);
std::string OsPathText(const std::filesystem::path& path);

// The program's arguments in UTF-8: on Windows taken again from the wide command line
// (the C runtime's argv holds them in the ANSI code page); elsewhere argc and argv as
// they are. The strings live until the program ends.
void OsUtf8Arguments(int* argc, char*** argv);

#ifdef _WIN32
// The user's roaming application data folder (what %APPDATA% names), in UTF-8; empty
// when Windows names none.
std::string OsRoamingAppDataFolder();

// The system's font folder (C:\Windows\Fonts), in UTF-8; empty when Windows names none.
std::string OsFontFolder();
#endif
