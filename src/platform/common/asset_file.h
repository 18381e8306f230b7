#pragma once
// Reading the game's asset files by their 'data\...' paths, from the asset archive
// when one is present and archive use is on, else from the loose data folder.
// Thread-safe: the background loaders call it from worker threads.

#include <cstdint>
#include <vector>

// Folder holding data.QOVRAX and/or data/ (the executable's folder by default).
void AssetFilesSetBaseDir(const char* dir);
const char* AssetFilesBaseDir();

// Reads a whole file named by a game path (backslashes or slashes, relative to the
// base folder, for example "data\Image\sys\Black.png"). False when it cannot be read.
bool ReadAssetFile(const char* gamePath, std::vector<uint8_t>* out);

// Drops the archives opened so far and the remembered archive, so the next read
// looks for archives afresh (they are otherwise kept open for the whole run).
void AssetFilesForgetArchives();
