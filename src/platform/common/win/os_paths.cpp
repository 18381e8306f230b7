// Windows files by UTF-8 path: every name goes to the wide-character functions as
// UTF-16; the command line, the profile and the font folders come back as UTF-8.
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstdio>
#include <vector>

#include "platform/common/os_paths.h"
#include "platform/common/win/wide_path.h"

namespace {

DWORD AttributesOf(const char* path) {
    return ::GetFileAttributesW(WideFromUtf8(path).c_str());
}

// A known folder of the user or the system in UTF-8; empty when there is none.
std::string KnownFolder(REFKNOWNFOLDERID id) {
    PWSTR wide = nullptr;
    std::string folder;
    if (SUCCEEDED(::SHGetKnownFolderPath(id, 0, nullptr, &wide)))
        folder = Utf8FromWide(wide);
    ::CoTaskMemFree(wide);
    return folder;
}

}  // namespace

FILE* OsOpenFile(const char* path, const char* mode) {
    return ::_wfopen(WideFromUtf8(path).c_str(), WideFromUtf8(mode).c_str());
}

bool OsRemoveFile(const char* path) {
    return ::_wremove(WideFromUtf8(path).c_str()) == 0;
}

bool OsRenameFile(const char* from, const char* to) {
    return ::_wrename(WideFromUtf8(from).c_str(), WideFromUtf8(to).c_str()) == 0;
}

bool OsIsFolder(const char* path) {
    const DWORD attributes = AttributesOf(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool OsIsFile(const char* path) {
    const DWORD attributes = AttributesOf(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string OsCurrentFolder() {
    const DWORD length = ::GetCurrentDirectoryW(0, nullptr);
    if (length == 0)
        return std::string();
    std::wstring folder(length, L'\0');
    if (::GetCurrentDirectoryW(length, folder.data()) == 0)
        return std::string();
    return Utf8FromWide(folder.c_str());
}

std::filesystem::path OsPath(const std::string& utf8) {
    return std::filesystem::path(WideFromUtf8(utf8.c_str()));
}

std::string OsPathText(const std::filesystem::path& path) {
    return Utf8FromWide(path.c_str());
}

void OsUtf8Arguments(int* argc, char*** argv) {
    static std::vector<std::string> texts;
    static std::vector<char*> pointers;
    int count = 0;
    LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (!wide)
        return;  // the C runtime's arguments stay
    texts.clear();
    for (int i = 0; i < count; ++i)
        texts.push_back(Utf8FromWide(wide[i]));
    ::LocalFree(wide);
    pointers.clear();
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    *argc = count;
    *argv = pointers.data();
}

std::string OsRoamingAppDataFolder() {
    std::string folder = KnownFolder(FOLDERID_RoamingAppData);
    if (folder.empty()) {
        // The variable the folder is known by, where the shell cannot say.
        wchar_t value[MAX_PATH + 1];
        const DWORD length = ::GetEnvironmentVariableW(L"APPDATA", value, MAX_PATH + 1);
        if (length > 0 && length <= MAX_PATH)
            folder = Utf8FromWide(value);
    }
    return folder;
}

std::string OsFontFolder() {
    return KnownFolder(FOLDERID_Fonts);
}
