#pragma once
// Writing the asset archive read by the game's file layer (platform/common/archive.h):
// the same key derivation, scrambling, tables and compression, in every version.

#include <cstdint>
#include <string>
#include <vector>

struct PackFile {
    std::string name;
    std::vector<uint8_t> data;
};

struct PackDir {
    std::string name;
    std::vector<PackFile> files;
    std::vector<PackDir> dirs;
};

enum class PackCompression {
    WHEN_SMALLER,  // compress a file when that makes it smaller
    NEVER,
    ALWAYS,  // versions 2 and up
};

struct PackOptions {
    int version = 6;
    const char* keyString = QRND_ARCHIVE_KEY;  // null: the filler key
    bool alternativeKey = false;               // scramble with the alternative key instead
    const uint8_t* keyBytes = nullptr;         // or with these 12 bytes as they are
    PackCompression compression = PackCompression::WHEN_SMALLER;
    int codePage = 932;  // stored by versions 4 and up
};

// Compresses data into the archive's encoding: 9-byte header, then codes.
std::vector<uint8_t> ArchiveEncode(const uint8_t* data, size_t size);

// Reads a folder into a tree, names sorted; hidden entries (names starting with '.')
// are left out.
bool LoadPackDir(const std::string& folder, PackDir* root, std::string* error);

// Builds the whole archive in memory.
bool BuildArchive(const PackDir& root, const PackOptions& options, std::vector<uint8_t>* out,
                  std::string* error);

// Packs a folder into an archive file, written to a temporary file beside it and
// renamed into place once complete.
bool PackFolder(const std::string& folder, const std::string& archivePath,
                const PackOptions& options, std::string* error);
