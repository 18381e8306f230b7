#pragma once
// qrnd-assets: the game's pictures and sounds, made in code.

#include <string>

// Writes every picture of the set under outDir (LoadScreen, Image). False on failure.
bool GenerateImages(const std::string& outDir);
// Writes every sound of the set under outDir (LoadScreen, sound). False on failure.
bool GenerateSounds(const std::string& outDir);
// Draws every picture of a generated set on labelled review sheets next to sheetPath.
bool WriteContactSheets(const std::string& dataDir, const std::string& sheetPath);
