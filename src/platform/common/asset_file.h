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
// With a language set, a path under data\ is first looked for in that language's
// folder (data\lang\<code>\..., in the archive or loose); *localised tells whether
// the language's version was read.
bool ReadAssetFile(const char* gamePath, std::vector<uint8_t>* out, bool* localised = nullptr);

// The language whose folder is consulted first; nullptr or "" for none (the game's own
// language, whose files sit at their plain paths).
void AssetFilesSetLanguage(const char* code);

// Only the set language's version of a game path: false when there is none.
bool ReadLocalisedAssetFile(const char* gamePath, std::vector<uint8_t>* out);

// Drops the archives opened so far and the remembered archive, so the next read
// looks for archives afresh (they are otherwise kept open for the whole run).
void AssetFilesForgetArchives();
