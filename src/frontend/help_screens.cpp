// The help page and the achievements board, both opened from the title and left by the
// back button or a right click.

#include "frontend/help_screens.h"

#include "app/assets.h"
#include "app/game_state.h"
#include "app/save_data.h"
#include "app/scenes.h"
#include "app/sound.h"
#include "frontend/widgets.h"
#include "platform/platform.h"

namespace {

constexpr int ICON_COLUMN_SIZE = 5;
constexpr int ICON_X_LEFT = 15;
constexpr int ICON_X_RIGHT = 649;
constexpr int ICON_Y = 79;
constexpr int ICON_PITCH = 115;

}  // namespace

int AchievementIconX(int k) {
    return k < ICON_COLUMN_SIZE ? ICON_X_LEFT : ICON_X_RIGHT;
}

int AchievementIconY(int k) {
    return ICON_Y + ICON_PITCH * (k % ICON_COLUMN_SIZE);
}

void DrawAchievementIcons() {
    for (int k = 0; k < ACHIEVEMENT_COUNT; ++k) {
        if (save.achievementLocked[k] == 0)
            DrawGraph(AchievementIconX(k), AchievementIconY(k), assets.achievementIcon[k], TRUE);
    }
}

void UpdateHelpScene() {
    if (StepSceneFade())
        RequestMusicUnlessPlaying(MUSIC_CONFIG);
    DrawGraph(0, 0, assets.helpScreen, TRUE);
    DrawBackButton();
    DrawMenuCursor();
    if (TakeBackRequest())
        ChangeScene(SCENE_TITLE);
}

void UpdateAchievementsScene() {
    // Here the way back is checked before the board is drawn.
    if (StepSceneFade()) {
        RequestMusicUnlessPlaying(MUSIC_CONFIG);
        if (TakeBackRequest())
            ChangeScene(SCENE_TITLE);
    }
    DrawGraph(0, 0, assets.aaBb[0], TRUE);
    DrawGraph(0, 0, assets.achieveTable, TRUE);
    if (game.sceneFade == FADE_SHOWN)
        DrawAchievementIcons();
    DrawBackButton();
    DrawMenuCursor();
}
