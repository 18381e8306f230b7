// Empty routines of screens and overlays that are not written yet. Each is a weak
// definition: the real routine, defined in its own file, replaces it at link time.

#include "app/scenes.h"

#define QRND_PENDING __attribute__((weak))

QRND_PENDING void UpdateLogoScene() {}
QRND_PENDING void UpdateTitleScene() {}
QRND_PENDING void UpdateConfigScene() {}
QRND_PENDING void UpdateFreeSelectScene() {}
QRND_PENDING void UpdateStorySelectScene() {}
QRND_PENDING void UpdateBriefingScene(int) {}
QRND_PENDING void UpdateHelpScene() {}
QRND_PENDING void UpdateAchievementsScene() {}
QRND_PENDING void UpdateBattle() {}
QRND_PENDING void DrawPauseMenu() {}
QRND_PENDING void UpdateQuitPrompt() {}
QRND_PENDING bool SlowMotionSkillRunning() {
    return false;
}

// Asset catalogue, loading screen and sound control.
#include "app/assets.h"
#include "app/sound.h"
QRND_PENDING void LoadLoadingScreenAssets() {}
QRND_PENDING void LoadImages() {}
QRND_PENDING void LoadSounds() {}
QRND_PENDING void UpdateLoadingProgress() {}
QRND_PENDING void DrawLoadingPercent() {}
QRND_PENDING void DrawLoadingBar() {}
QRND_PENDING void DrawLoadingLamps() {}
QRND_PENDING void UpdateSound() {}
QRND_PENDING void ApplyMusicVolume() {}

// Constant tables of the battle.
void InitEnemyTypeTable();
void InitWeaponTable();
QRND_PENDING void InitEnemyTypeTable() {}
QRND_PENDING void InitWeaponTable() {}

// The save file (defaults until the reader exists).
#include <cstring>

#include "app/save_data.h"
QRND_PENDING void ReadSaveFile() {
    SetSaveDefaults();
}
QRND_PENDING void WriteSaveFile() {}
QRND_PENDING SaveData save;
QRND_PENDING void SetSaveDefaults() {
    save = SaveData{};
    std::memset(save.storyMissionUncleared, 1, sizeof save.storyMissionUncleared);
    std::memset(save.extraMissionLocked, 1, sizeof save.extraMissionLocked);
    std::memset(save.chapterLocked, 1, sizeof save.chapterLocked);
    std::memset(save.storyRewardLocked, 1, sizeof save.storyRewardLocked);
    std::memset(save.achievementLocked, 1, sizeof save.achievementLocked);
    for (int& rank : save.freeBestRank)
        rank = 5;
    save.freeModeLocked = 1;
    save.dNoiseEnabled = 1;
    save.mouseSensitivity = 1.0f;
    save.musicVolume = 50;
    save.soundVolume = 50;
    save.masterVolume = 125;
    save.imageColorDepth = 16;
}
