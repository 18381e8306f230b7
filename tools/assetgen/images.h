#pragma once
// The picture half of the asset set: the catalogue of every picture file and the job
// queue that draws them on worker threads.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "canvas.h"
#include "words.h"

// One picture file of the set. Divided pictures give their grid; single pictures 0s.
// Pictures with a fixed size that the game relies on give width and height (cells x
// cell size for divided ones); others 0 (their size follows the screen that uses them).
struct ImageEntry {
    const char* path;  // under the data folder, backslashes as the game writes them
    int across, down, cellW, cellH;
    int width, height;
};

// Every picture the game loads (loading screen, start-up prompt and catalogue).
const std::vector<ImageEntry>& ImageCatalogue();

// Queues a picture to be drawn by the worker threads of GenerateImages; the job draws and
// writes its files and returns false on failure. Jobs run in any order on any thread, so
// each draws only from its own inputs (no shared random state).
void QueueImageJob(std::function<bool()> job);

// Writes a canvas to dataDir/path (backslashes allowed), making the folders. False on
// failure. While the layout is recorded (RecordLayout), the picture's layout is kept too.
bool SaveImage(const Canvas& c, const std::string& dataDir, const std::string& path);
// The layouts of the pictures saved while the layout was recorded, by path under the data
// folder (the language's folder included); taking them forgets them.
std::map<std::string, std::vector<LaidOut>> TakeRecordedLayouts();

// The battle's pictures (art_battle*.cpp) and the menus' pictures (art_menus*.cpp): each
// writes its files under outDir directly or through QueueImageJob. False on failure.
bool GenerateBattleImages(const std::string& outDir, const std::vector<Words>& languages);
bool GenerateMenuImages(const std::string& outDir, const std::vector<Words>& languages);
// The pictures with words: the ones drawn once per language (English and other languages
// under lang/<code>/ with the same relative path). The others exist once, for every language.
bool PictureHasWords(const std::string& catalogPath);
// The config screen's language control (art_menus_language.cpp).
bool GenerateLanguageImages(const std::string& outDir);
