#pragma once
// Reading the game's asset files by their 'data\...' paths, from the asset archive
// when one is present and archive use is on, else from the loose data folder.
// Thread-safe: the background loaders call it from worker threads.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/common/load_report.h"

// Folder holding data.QOVRAX and/or data/ (the executable's folder by default).
void AssetFilesSetBaseDir(const char* dir);
const char* AssetFilesBaseDir();

// Reads a whole file named by a game path (backslashes or slashes, relative to the
// base folder, for example "data\Image\sys\Black.png"). False when it cannot be read,
// with the reason in *why when given (MISSING, UNREADABLE or ARCHIVE_ENTRY).
bool ReadAssetFile(const char* gamePath, std::vector<uint8_t>* out, LoadFailure* why = nullptr);

// Where the files under a top folder of game paths (such as "data") come from.
enum class AssetSource {
    ARCHIVE,  // the archive "<base>/<top>.<extension>" (archive use on)
    FOLDER,   // the folder "<base>/<top>"
    NONE,     // neither is there
};
// Looks for the archive and the folder of topFolder as the readers would, and gives
// both absolute paths; *archiveBroken is set when the archive file exists but does
// not open as an archive with the key set (the folder, if any, is read instead).
AssetSource AssetFilesLocate(const char* topFolder, std::string* archivePath,
                             std::string* folderPath, bool* archiveBroken);

// Drops the archives opened so far and the remembered archive, so the next read
// looks for archives afresh (they are otherwise kept open for the whole run).
void AssetFilesForgetArchives();
