// Windows file operations: positional ReadFile, a lock file no other process may open,
// FlushFileBuffers + MoveFileEx for the safe replacement; the user's interface language.
// Paths arrive in UTF-8 and go to the wide-character functions (win/wide_path.h).
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>

#include "platform/common/os_files.h"
#include "platform/common/win/wide_path.h"

namespace {

HANDLE HandleOf(int fd) {
    return reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}

// Longest piece of one ReadFile call.
constexpr size_t MAX_READ = 1u << 30;

}  // namespace

int OsOpenRead(const char* path) {
    return ::_wopen(WideFromUtf8(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

int64_t OsFileSize(int fd) {
    LARGE_INTEGER size;
    if (!::GetFileSizeEx(HandleOf(fd), &size))
        return -1;
    return int64_t(size.QuadPart);
}

int64_t OsReadAt(int fd, void* out, size_t count, uint64_t pos) {
    // An OVERLAPPED offset on a synchronous handle reads at that position and leaves
    // the other threads' reads alone.
    OVERLAPPED at = {};
    at.Offset = DWORD(pos & 0xFFFFFFFFu);
    at.OffsetHigh = DWORD(pos >> 32);
    DWORD got = 0;
    DWORD want = DWORD(count < MAX_READ ? count : MAX_READ);
    if (!::ReadFile(HandleOf(fd), out, want, &got, &at))
        return ::GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
    return int64_t(got);
}

void OsClose(int fd) {
    if (fd >= 0)
        ::_close(fd);
}

int OsLockFile(const char* path) {
    // No sharing: while this copy keeps the file open, every other open fails.
    HANDLE h = ::CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return ::GetLastError() == ERROR_SHARING_VIOLATION ? -1 : -2;
    int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(h), _O_RDWR);
    if (fd < 0) {
        ::CloseHandle(h);
        return -2;
    }
    return fd;
}

void OsUnlockFile(int token) {
    if (token >= 0)
        ::_close(token);
}

bool OsReplaceFile(const char* path, const char* tempPath, const void* bytes, size_t size) {
    const std::wstring wideTemp = WideFromUtf8(tempPath);
    HANDLE h = ::CreateFileW(wideTemp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    const auto* p = static_cast<const uint8_t*>(bytes);
    bool ok = true;
    while (ok && size > 0) {
        DWORD wrote = 0;
        DWORD want = DWORD(size < MAX_READ ? size : MAX_READ);
        ok = ::WriteFile(h, p, want, &wrote, nullptr) && wrote > 0;
        p += wrote;
        size -= wrote;
    }
    if (ok)
        ok = ::FlushFileBuffers(h) != 0;
    if (!::CloseHandle(h))
        ok = false;
    if (ok)
        ok = ::MoveFileExW(wideTemp.c_str(), WideFromUtf8(path).c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (!ok)
        ::DeleteFileW(wideTemp.c_str());
    return ok;
}

bool OsMakeFolders(const char* path) {
    // Each leading part in turn (the drive "C:" and a share's name fail and are
    // passed by); whether the whole path is a folder decides.
    const std::wstring full = WideFromUtf8(path);
    for (size_t at = full.find_first_of(L"\\/", 1); at != std::wstring::npos;
         at = full.find_first_of(L"\\/", at + 1))
        ::CreateDirectoryW(full.substr(0, at).c_str(), nullptr);
    ::CreateDirectoryW(full.c_str(), nullptr);
    const DWORD attributes = ::GetFileAttributesW(full.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool OsEnterFolder(const char* path) {
    return ::SetCurrentDirectoryW(WideFromUtf8(path).c_str()) != 0;
}

const char* OsSystemLanguage() {
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE ? "ja" : "en";
}
