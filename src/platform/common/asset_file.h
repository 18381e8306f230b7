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
// with the reason in *why when given (MISSING, UNREADABLE or ARCHIVE_ENTRY). With a
// language set, a path under data\ is first looked for in that language's folder
// (data\lang\<code>\..., in the archive or loose); *localised tells whether the
// language's version was read.
bool ReadAssetFile(const char* gamePath, std::vector<uint8_t>* out, LoadFailure* why = nullptr,
                   bool* localised = nullptr);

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

// The language whose folder is consulted first; nullptr or "" for none (the game's own
// language, whose files sit at their plain paths).
void AssetFilesSetLanguage(const char* code);

// Only the set language's version of a game path: false when there is none.
bool ReadLocalisedAssetFile(const char* gamePath, std::vector<uint8_t>* out);

// Drops the archives opened so far and the remembered archive, so the next read
// looks for archives afresh (they are otherwise kept open for the whole run).
void AssetFilesForgetArchives();
