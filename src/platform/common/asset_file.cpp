#include "platform/common/asset_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/common/archive.h"
#include "platform/common/os_paths.h"
#include "platform/platform.h"

namespace {

// Everything below is shared by the worker threads that load assets.
std::mutex filesMutex;
std::string baseDir = ".";
// The language whose folder data\lang\<code>\ is consulted first; empty for none.
std::string language;

// Archive settings as the game sets them at start-up.
int useArchive = FALSE;
std::string archiveExtension = "dxa";
std::string archiveKey;
bool archiveKeySet = false;

// Archives opened so far by file path, and the archive found by the last lookup
// with its folder prefix (absolute, upper-case, ending in a separator).
std::map<std::string, std::shared_ptr<const Archive>> openArchives;
std::string rememberedPrefix;
std::shared_ptr<const Archive> rememberedArchive;

void ForgetArchives() {
    openArchives.clear();
    rememberedPrefix.clear();
    rememberedArchive.reset();
}

// Appends a relative path ('\' or '/' separators) to an absolute one, resolving '.'
// and '..' as it goes; the result uses '/' and has no trailing separator.
void AppendPath(std::string* path, const char* relative) {
    const char* p = relative;
    while (*p) {
        while (*p == '/' || *p == '\\')
            ++p;
        const char* start = p;
        while (*p && *p != '/' && *p != '\\')
            ++p;
        std::string part(start, size_t(p - start));
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            size_t slash = path->rfind('/');
            path->resize(slash == std::string::npos ? 0 : slash);
            continue;
        }
        *path += '/';
        *path += part;
    }
}

bool IsAbsolutePath(const std::string& path) {
#ifdef _WIN32
    // "C:\..." or a path from the root of the current drive
    if (path.size() >= 2 && path[1] == ':')
        return true;
    return !path.empty() && (path[0] == '/' || path[0] == '\\');
#else
    return !path.empty() && path[0] == '/';
#endif
}

// The asset's path made absolute from the base folder (itself taken from the
// current folder when relative).
std::string AbsoluteAssetPath(const std::string& base, const char* gamePath) {
    std::string path;
    if (!IsAbsolutePath(base)) {
        const std::string cwd = OsCurrentFolder();
        if (!cwd.empty())
            AppendPath(&path, cwd.c_str());
    }
    AppendPath(&path, base.c_str());
    AppendPath(&path, gamePath);
#ifdef _WIN32
    // "/C:/folder/..." is "C:/folder/..." on a drive
    if (path.size() >= 3 && path[0] == '/' && path[2] == ':')
        path.erase(0, 1);
#endif
    return path;
}

std::string UpperCasePath(const std::string& path) {
    std::string upper = path;
    for (size_t i = 0; i < upper.size(); ++i) {
        auto c = uint8_t(upper[i]);
        if (ArchiveIsLeadByte(ARCHIVE_DEFAULT_CODE_PAGE, c)) {
            ++i;
        } else if (c >= 'a' && c <= 'z') {
            upper[i] = char(c - 'a' + 'A');
        }
    }
    return upper;
}

// The archive at path, opened once and kept like the ones FindArchive opens. Call
// with filesMutex held.
std::shared_ptr<const Archive> OpenKeptArchive(const std::string& path) {
    auto it = openArchives.find(path);
    if (it != openArchives.end())
        return it->second;
    std::shared_ptr<const Archive> archive =
        OpenArchiveFile(path, archiveKeySet ? archiveKey.c_str() : nullptr);
    if (archive)
        openArchives.emplace(path, archive);
    return archive;
}

bool IsFolder(const std::string& path) {
    return OsIsFolder(path.c_str());
}

bool IsFile(const std::string& path) {
    return OsIsFile(path.c_str());
}

const std::string& ArchiveExtension() {
    static const std::string DEFAULT_EXTENSION = "DXA";
    return archiveExtension.empty() ? DEFAULT_EXTENSION : archiveExtension;
}

// Finds the archive that stands in for a folder on the asset's path: the remembered
// one when its prefix matches, else the shortest folder prefix F for which the file
// "F.<extension>" opens as an archive. Sets *prefixLength to the length of the
// archive's folder prefix including its separator. Call with filesMutex held.
std::shared_ptr<const Archive> FindArchive(const std::string& path, size_t* prefixLength) {
    const std::string upper = UpperCasePath(path);
    if (rememberedArchive && upper.compare(0, rememberedPrefix.size(), rememberedPrefix) == 0) {
        *prefixLength = rememberedPrefix.size();
        return rememberedArchive;
    }
    const std::string& extension = ArchiveExtension();
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        const std::string candidate = path.substr(0, slash) + "." + extension;
        std::shared_ptr<const Archive> archive = OpenKeptArchive(candidate);
        if (archive) {
            rememberedPrefix = upper.substr(0, slash + 1);
            rememberedArchive = archive;
            *prefixLength = slash + 1;
            return archive;
        }
    }
    return nullptr;
}

bool ReadLooseFile(const std::string& path, std::vector<uint8_t>* out, LoadFailure* why) {
    FILE* f = OsOpenFile(path.c_str(), "rb");
    if (!f) {
        *why =
            (errno == ENOENT || errno == ENOTDIR) ? LoadFailure::MISSING : LoadFailure::UNREADABLE;
        return false;
    }
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        out->insert(out->end(), buffer, buffer + n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    if (!ok) {
        out->clear();
        *why = LoadFailure::UNREADABLE;
    }
    return ok;
}

}  // namespace

void AssetFilesSetBaseDir(const char* dir) {
    std::lock_guard<std::mutex> lock(filesMutex);
    baseDir = (dir && *dir) ? dir : ".";
    ForgetArchives();
}

const char* AssetFilesBaseDir() {
    return baseDir.c_str();
}

// The path of a game path's version in the language's folder, or "" when it has none
// (no language, or a path outside data\).
static std::string LanguagePath(const std::string& code, const char* gamePath) {
    if (code.empty() || std::strncmp(gamePath, "data", 4) != 0 ||
        (gamePath[4] != '\\' && gamePath[4] != '/'))
        return std::string();
    return "data\\lang\\" + code + "\\" + (gamePath + 5);
}

// With archive use on, the first archive on the asset's path serves it, and a file
// missing from that archive fails to load (the loose folder is not consulted). With
// no archive on the path, or archive use off, the loose file is read.
static bool ReadPlainAssetFile(const char* gamePath, std::vector<uint8_t>* out,
                               LoadFailure* why) {
    LoadFailure ignored;
    if (!why)
        why = &ignored;
    *why = LoadFailure::NONE;
    out->clear();
    if (!gamePath || !*gamePath) {
        *why = LoadFailure::MISSING;
        return false;
    }
    std::string base;
    std::shared_ptr<const Archive> archive;
    std::string path;
    size_t prefixLength = 0;
    {
        std::lock_guard<std::mutex> lock(filesMutex);
        base = baseDir;
        path = AbsoluteAssetPath(base, gamePath);
        if (useArchive)
            archive = FindArchive(path, &prefixLength);
    }
    if (archive) {
        bool listed = false;
        if (ArchiveReadFile(*archive, path.c_str() + prefixLength, out, &listed))
            return true;
        *why = listed ? LoadFailure::ARCHIVE_ENTRY : LoadFailure::MISSING;
        return false;
    }
    return ReadLooseFile(path, out, why);
}

AssetSource AssetFilesLocate(const char* topFolder, std::string* archivePath,
                             std::string* folderPath, bool* archiveBroken) {
    std::lock_guard<std::mutex> lock(filesMutex);
    *folderPath = AbsoluteAssetPath(baseDir, topFolder);
    *archivePath = *folderPath + "." + ArchiveExtension();
    *archiveBroken = false;
    if (useArchive) {
        if (OpenKeptArchive(*archivePath))
            return AssetSource::ARCHIVE;
        *archiveBroken = IsFile(*archivePath);
    }
    return IsFolder(*folderPath) ? AssetSource::FOLDER : AssetSource::NONE;
}

bool ReadLocalisedAssetFile(const char* gamePath, std::vector<uint8_t>* out) {
    out->clear();
    if (!gamePath)
        return false;
    std::string code;
    {
        std::lock_guard<std::mutex> lock(filesMutex);
        code = language;
    }
    const std::string path = LanguagePath(code, gamePath);
    return !path.empty() && ReadPlainAssetFile(path.c_str(), out, nullptr);
}

bool ReadAssetFile(const char* gamePath, std::vector<uint8_t>* out, LoadFailure* why,
                   bool* localised) {
    const bool found = ReadLocalisedAssetFile(gamePath, out);
    if (localised)
        *localised = found;
    if (found && why)
        *why = LoadFailure::NONE;
    return found || ReadPlainAssetFile(gamePath, out, why);
}

void AssetFilesSetLanguage(const char* code) {
    std::lock_guard<std::mutex> lock(filesMutex);
    language = code ? code : "";
}

void AssetFilesForgetArchives() {
    std::lock_guard<std::mutex> lock(filesMutex);
    ForgetArchives();
}

int SetUseDXArchiveFlag(int flag) {
    std::lock_guard<std::mutex> lock(filesMutex);
    useArchive = flag;
    ForgetArchives();
    return 0;
}

int SetDXArchiveExtension(const char* extension) {
    std::lock_guard<std::mutex> lock(filesMutex);
    archiveExtension = extension ? extension : "";
    ForgetArchives();
    return 0;
}

int SetDXArchiveKeyString(const char* keyString) {
    std::lock_guard<std::mutex> lock(filesMutex);
    archiveKeySet = keyString != nullptr;
    archiveKey = keyString ? keyString : "";
    ForgetArchives();
    return 0;
}
