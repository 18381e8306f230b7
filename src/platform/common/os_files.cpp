// Linux (and browser) file operations: pread, flock and fsync + rename of a temporary
// file made afresh without following links; the locale's language.
#include "platform/common/os_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/common/locale_names.h"

int OsOpenRead(const char* path) {
    return ::open(path, O_RDONLY | O_CLOEXEC);
}

int64_t OsFileSize(int fd) {
    off_t end = ::lseek(fd, 0, SEEK_END);
    return end < 0 ? -1 : int64_t(end);
}

int64_t OsReadAt(int fd, void* out, size_t count, uint64_t pos) {
    for (;;) {
        ssize_t n = ::pread(fd, out, count, off_t(pos));
        if (n < 0 && errno == EINTR)
            continue;
        return int64_t(n);
    }
}

void OsClose(int fd) {
    if (fd >= 0)
        ::close(fd);
}

int OsLockFile(const char* path) {
    // Not through a link another user may have put under its name.
    int fd = ::open(path, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return -2;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void OsUnlockFile(int token) {
    if (token >= 0)
        ::close(token);
}

namespace {

// Writes all of data to the open file; false on any short write.
bool WriteAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= size_t(n);
    }
    return true;
}

}  // namespace

bool OsReplaceFile(const char* path, const char* tempPath, const void* bytes, size_t size) {
    // Whatever lies under the temporary name (a file a crash left, a link someone put
    // there) is removed, never written through: unlink takes the link itself. The new
    // file is then made exclusively, for the player alone.
    ::unlink(tempPath);
    int fd = ::open(tempPath, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, static_cast<const uint8_t*>(bytes), size);
    if (ok)
        ok = ::fsync(fd) == 0;
    int failure = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (ok && std::rename(tempPath, path) != 0) {
        ok = false;
        failure = errno;
    }
    if (!ok) {
        ::unlink(tempPath);
        errno = failure;  // the reason, for the caller's report
        return false;
    }
#ifdef __EMSCRIPTEN__
    // In the browser the folder is the page's copy in memory of its stored one: the
    // page writes it back to the browser's storage, which makes the new file last.
    EM_ASM({
        if (Module['qrndPersist'])
            Module['qrndPersist']();
    });
    return true;
#endif
    // Make the rename itself durable: the folder holding path.
    const char* slash = nullptr;
    for (const char* p = path; *p; ++p) {
        if (*p == '/')
            slash = p;
    }
    char dirPath[4096] = ".";
    if (slash && size_t(slash - path) + 2 < sizeof dirPath) {
        size_t n = slash == path ? 1 : size_t(slash - path);
        for (size_t i = 0; i < n; ++i)
            dirPath[i] = path[i];
        dirPath[n] = 0;
    }
    int dir = ::open(dirPath, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool OsMakeFolders(const char* path) {
    // Each leading part in turn; those that exist already or cannot be made are
    // passed by, and whether the whole path is a folder decides.
    const std::string full = path;
    for (size_t at = full.find('/', 1); at != std::string::npos; at = full.find('/', at + 1))
        ::mkdir(full.substr(0, at).c_str(), 0700);
    ::mkdir(path, 0700);
    struct stat st;
    return ::stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

bool OsEnterFolder(const char* path) {
    return ::chdir(path) == 0;
}

const char* OsSystemLanguage() {
    return LanguageOfEnvironment(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                                 std::getenv("LANG"));
}
