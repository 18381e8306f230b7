// UTF-8 <-> UTF-16 for Windows' wide file functions.
#include "platform/common/win/wide_path.h"

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

// An empty or null input returns an empty string without calling Windows.
std::wstring WideFromUtf8(const char* utf8) {
    std::wstring wide;
    if (!utf8 || !*utf8)
        return wide;
    // Passing -1 makes the count include the terminating NUL, so any real character gives at least
    // 2; a failed conversion gives 0 and is caught below.
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    if (length <= 1)
        return wide;
    wide.resize(size_t(length));
    ::MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide.data(), length);
    // For example, "abc" gives length 4, and the buffer is written with 4 and then trimmed to 3.
    wide.resize(size_t(length - 1));  // without the terminating NUL
    return wide;
}

std::string Utf8FromWide(const wchar_t* wide) {
    std::string utf8;
    if (!wide || !*wide)
        return utf8;
    // The same steps as WideFromUtf8: the count includes the NUL, and 0 or 1 means there is
    // nothing to return.
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1)
        return utf8;
    utf8.resize(size_t(length));
    ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8.data(), length, nullptr, nullptr);
    utf8.resize(size_t(length - 1));
    return utf8;
}
