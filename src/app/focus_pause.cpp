// Pausing a running battle when the player switches away from the window.

#include "app/game_state.h"
#include "app/input.h"
#include "app/player_options.h"
#include "battle/battle_state.h"
#include "platform/platform.h"

PlayerOptions playerOptions;

void PauseOnFocusLoss() {
    const bool lost = GetWindowFocusLostFlag(TRUE) == 1;
    if (!lost || !playerOptions.pauseOnFocusLoss)
        return;
    // Only the battle world: not the loading screen, the results, the death screen or
    // a menu already open over the battle.
    const bool running = game.loading == 0 && game.scene == SCENE_BATTLE && game.paused == 0 &&
                         game.quitPromptOpen == 0 && !battle.missionOver &&
                         battle.player.health > 0.0f;
    if (!running)
        return;
    game.paused = 1;
    // The same fresh snapshot as after Escape.
    ReadMouse();
    SnapshotKeyboard();
}
