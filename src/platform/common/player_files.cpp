// The player's files: the folder check against other users, the safe write with its
// reason, and the log's new file that does not follow links.
#include "platform/common/player_files.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/common/os_files.h"
#include "platform/common/os_paths.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <grp.h>
#include <pwd.h>
#include <unistd.h>
#endif

namespace {

#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
// A group of the owner alone: named as the owner and listing no other member (the
// private group many systems give each user, whose folders are then group-writable).
bool OwnersOwnGroup(uid_t owner, gid_t group) {
    const passwd* user = ::getpwuid(owner);
    if (!user || user->pw_gid != group)
        return false;
    char name[256];
    std::snprintf(name, sizeof name, "%s", user->pw_name);
    const struct group* g = ::getgrgid(group);
    if (!g || std::strcmp(g->gr_name, name) != 0)
        return false;
    for (char** member = g->gr_mem; member && *member; ++member) {
        if (std::strcmp(*member, name) != 0)
            return false;
    }
    return true;
}
#endif

// The reason of the last failed file operation, as the system words it.
void LastErrorText(char* out, size_t size) {
#ifdef _WIN32
    const DWORD code = ::GetLastError();
    char text[160] = "";
    if (!::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                          0, text, sizeof text, nullptr))
        text[0] = 0;
    // Windows ends its messages with a line break.
    for (char* p = text; *p; ++p) {
        if (*p == '\r' || *p == '\n')
            *p = 0;
    }
    std::snprintf(out, size, "%s (Windows error %lu)", text, static_cast<unsigned long>(code));
#else
    std::snprintf(out, size, "%s", std::strerror(errno));
#endif
}

}  // namespace

void FolderOfPath(const char* path, char* out, size_t outSize) {
    const char* cut = nullptr;
    for (const char* p = path; *p; ++p) {
        if (*p == '/' || *p == '\\')
            cut = p;
    }
    size_t n = cut ? size_t(cut - path) : 0;
    if (cut == path)
        n = 1;  // the root folder
    if (n >= outSize)
        n = outSize - 1;
    std::memcpy(out, path, n);
    out[n] = 0;
}

bool PlayerFolderSafe(const char* folder, char* why, size_t whySize) {
#if defined(_WIN32) || defined(__EMSCRIPTEN__)
    (void)folder;
    (void)why;
    (void)whySize;
    return true;
#else
    const char* path = folder && *folder ? folder : ".";
    struct stat st;
    if (::stat(path, &st) != 0) {
        std::snprintf(why, whySize, "the folder %s cannot be examined (%s)", path,
                      std::strerror(errno));
        return false;
    }
    if (st.st_uid != ::geteuid()) {
        std::snprintf(why, whySize, "the folder %s belongs to another user", path);
        return false;
    }
    const bool sticky = (st.st_mode & S_ISVTX) != 0;
    if (!sticky && (st.st_mode & S_IWOTH)) {
        std::snprintf(why, whySize, "everyone may change the folder %s", path);
        return false;
    }
    if (!sticky && (st.st_mode & S_IWGRP) && !OwnersOwnGroup(st.st_uid, st.st_gid)) {
        std::snprintf(why, whySize, "other users of its group may change the folder %s", path);
        return false;
    }
    return true;
#endif
}

bool WritePlayerFile(const char* path, const char* tempPath, const void* bytes, size_t size,
                     char* why, size_t whySize) {
    char folder[1024];
    FolderOfPath(path, folder, sizeof folder);
    if (!PlayerFolderSafe(folder, why, whySize))
        return false;
    if (OsReplaceFile(path, tempPath, bytes, size))
        return true;
    LastErrorText(why, whySize);
    return false;
}

void KeepAsPrevious(const char* path, const char* previous) {
#ifdef _WIN32
    // Paths are UTF-8: the wide-character calls take any name the profile has.
    if (!OsIsFile(path))
        return;
    OsRemoveFile(previous);
    OsRenameFile(path, previous);
#else
    struct stat st;
    if (::lstat(path, &st) != 0 || S_ISDIR(st.st_mode))
        return;
    std::rename(path, previous);
#endif
}

FILE* OpenPlayerFileForWriting(const char* path) {
#ifdef _WIN32
    return OsOpenFile(path, "wb");
#else
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return nullptr;
    FILE* f = ::fdopen(fd, "wb");
    if (!f)
        ::close(fd);
    return f;
#endif
}
