#include "platform/common/asset_file.h"

#include <cstdio>
#include <mutex>
#include <string>

#include "platform/platform.h"

namespace {

std::mutex baseMutex;
std::string baseDir = ".";

// Archive settings, stored for the archive reader.
int useArchive = FALSE;
std::string archiveExtension = "dxa";
std::string archiveKey;

std::string LoosePath(const char* gamePath) {
    std::string path;
    {
        std::lock_guard<std::mutex> lock(baseMutex);
        path = baseDir;
    }
    if (!path.empty() && path.back() != '/') path += '/';
    for (const char* p = gamePath; *p; ++p) path += (*p == '\\') ? '/' : *p;
    return path;
}

}  // namespace

void AssetFilesSetBaseDir(const char* dir) {
    std::lock_guard<std::mutex> lock(baseMutex);
    baseDir = (dir && *dir) ? dir : ".";
}

const char* AssetFilesBaseDir() { return baseDir.c_str(); }

bool ReadAssetFile(const char* gamePath, std::vector<uint8_t>* out) {
    out->clear();
    if (!gamePath || !*gamePath) return false;
    std::string path = LoosePath(gamePath);
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out->insert(out->end(), buffer, buffer + n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

int SetUseDXArchiveFlag(int flag) {
    useArchive = flag;
    return 0;
}

int SetDXArchiveExtension(const char* extension) {
    archiveExtension = extension ? extension : "";
    return 0;
}

int SetDXArchiveKeyString(const char* keyString) {
    archiveKey = keyString ? keyString : "";
    return 0;
}
