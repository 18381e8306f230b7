#pragma once
// qrnd-assets: the game's pictures and sounds, made in code.

#include <string>
#include <vector>

#include "words.h"

// Writes every picture of the set under outDir (LoadScreen, Image): the pictures with words
// once per language (Japanese at the catalogue's paths, others under lang/<code>/). The
// one-argument form draws Japanese only. False on failure.
bool GenerateImages(const std::string& outDir, const std::vector<Words>& languages);
bool GenerateImages(const std::string& outDir);
// Writes every sound of the set under outDir (LoadScreen, sound). False on failure.
bool GenerateSounds(const std::string& outDir);
// Draws every picture of a generated set on labelled review sheets next to sheetPath.
// With a language, only the pictures with words, as that language shows them.
bool WriteContactSheets(const std::string& dataDir, const std::string& sheetPath);
bool WriteContactSheets(const std::string& dataDir, const std::string& sheetPath,
                        const std::string& language);
// Writes the game's icons, drawn from its emblem: outDir/hicolor/<n>x<n>/apps/qrnd.png
// for n = 16, 32, 48, 64, 128, 256, and outDir/qrnd.ico (16, 32, 48, 256). False on failure.
bool WriteIcons(const std::string& outDir);
