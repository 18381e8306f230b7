// Linux (and browser) files by UTF-8 path: the system takes the bytes as they are.
#include "platform/common/os_paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <system_error>

FILE* OsOpenFile(const char* path, const char* mode) {
    return std::fopen(path, mode);
}

bool OsRemoveFile(const char* path) {
    return std::remove(path) == 0;
}

bool OsRenameFile(const char* from, const char* to) {
    return std::rename(from, to) == 0;
}

bool OsIsFolder(const char* path) {
    struct stat info;
    return ::stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

// Anything stat can examine that is not a folder counts as a file (a device or pipe too). stat
// follows links, so a link to a file counts and a broken link does not.
bool OsIsFile(const char* path) {
    struct stat info;
    return ::stat(path, &info) == 0 && !S_ISDIR(info.st_mode);
}

// The error-code overload of current_path turns a failure into an empty string instead of an
// exception.
std::string OsCurrentFolder() {
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::current_path(ec);
    return ec ? std::string() : folder.string();
}

std::filesystem::path OsPath(const std::string& utf8) {
    return std::filesystem::path(utf8);
}

std::string OsPathText(const std::filesystem::path& path) {
    return path.string();
}

// Nothing to convert here: argc and argv already hold the bytes as given.
void OsUtf8Arguments(int*, char***) {}
