#pragma once
// Everything that outlives a run: progress, records, achievements, lifetime counters
// and settings. Kept in memory for the whole run and stored in Save.dat, 158 bytes of
// little-endian fields in the order below, with no header.

#include <cstdint>

constexpr int SAVE_FILE_SIZE = 158;

struct SaveData {
    uint8_t storyMissionUncleared[18];  // 3 x chapter + mission: 0 once cleared
    uint8_t extraMissionLocked[6];      // mission c of chapter k locked
    uint8_t chapterLocked[6];           // chapter k locked
    uint8_t storyRewardLocked[12];      // one per a and b mission
    int32_t freeBestScore[6];           // best final score per free map
    int32_t freeBestRank[6];            // best Rank per free map (5: none)
    int32_t freeBestDifficulty[6];      // highest level finished per free map
    uint8_t achievementLocked[10];      // 0 once achievement k is earned
    int32_t totalShotsFired;
    int32_t totalKills;
    uint8_t freeModeLocked;
    float mouseSensitivity;   // 0.1..2.0
    int32_t musicVolume;      // 0..100
    int32_t soundVolume;      // 0..100
    int32_t masterVolume;     // 0..250
    uint8_t dNoiseEnabled;    // the battle's dark overlay drawn as noise
    int32_t windowMode;       // 0 full screen, 1 window
    int32_t imageColorDepth;  // 16 or 32

    // Snapshots of the flags as read at start-up, so nothing unlocked before the
    // run is announced as new.
    uint8_t chapterLockedSeen[5];
    uint8_t extraMissionLockedSeen[6];
    uint8_t freeModeLockedSeen;
    uint8_t achievementSnapshot[10];
};

extern SaveData save;

// Every field to its value for a player without a save file.
void SetSaveDefaults();
// Reads Save.dat from the working folder: defaults when it is missing, and also when
// it is there but cannot be read, which is logged and keeps it from being written over
// for the rest of the run.
void ReadSaveFile();
// Writes Save.dat safely; a failure (or the refusal above) is logged in qrnd.log.
void WriteSaveFile();
// True when the last ReadSaveFile found a Save.dat it could not read.
bool SaveFileUnreadable();
