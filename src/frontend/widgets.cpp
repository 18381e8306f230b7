// The shared menu mechanics: fade-in, hit boxes, the list rule, the back button and
// gesture, the cursor.

#include "frontend/widgets.h"

#include "app/assets.h"
#include "app/game_state.h"
#include "app/input.h"
#include "app/sound.h"

// Holds the back button's hover from the last evaluation, so the hit sound plays once per hover.
WidgetState widgets;

bool StepSceneFade() {
    if (game.sceneFade <= FADE_SHOWN) {
        game.sceneFade += SCENE_FADE_STEP;
        // The step is clamped to FADE_SHOWN, and the result stays true every frame after the
        // fade-in ends.
        if (game.sceneFade > FADE_SHOWN - 1)
            game.sceneFade = FADE_SHOWN;
    }
    return game.sceneFade == FADE_SHOWN;
}

void ChangeScene(int scene) {
    game.scene = scene;
    game.sceneFade = 0;
}

bool HitImageBox(ImageHandle image, int x, int y) {
    int w = 0, h = 0;
    GetGraphSize(image, &w, &h);
    // Strict comparisons leave the box's edges out: a 100 x 40 image at (43, 395) reacts for x
    // 44..142 and y 396..434.
    return x < input.mouseX && input.mouseX < x + w && y < input.mouseY && input.mouseY < y + h;
}

// Returns 0 when not hovered or while fading, 1 when hovered, and 2 when hovered and left-clicked.
int UpdateBackButton() {
    if (game.sceneFade != FADE_SHOWN ||
        !HitImageBox(assets.buttonCommonHitbox, BACK_BUTTON_X, BACK_BUTTON_Y)) {
        widgets.backHoverPrev = 0;
        return 0;
    }
    if (widgets.backHoverPrev != 1)
        RequestEffect(SE_HIT);
    widgets.backHoverPrev = 1;
    return LeftClicked() ? 2 : 1;
}

void DrawBackButton() {
    DrawGraph(BACK_BUTTON_X, BACK_BUTTON_Y, assets.buttonCommon[BACK_BUTTON_CELL], TRUE);
    if (UpdateBackButton() != 0 && game.sceneFade == FADE_SHOWN) {
        DrawGraph(BACK_EFFECT_X, BACK_EFFECT_Y, assets.buttonCommonEffect[BACK_BUTTON_CELL], TRUE);
    }
}

bool IsBackRequested() {
    // The button is evaluated every time, so its hover memory stays current.
    const int button = UpdateBackButton();
    // A right click anywhere counts as back.
    return RightClicked() || button == 2;
}

bool TakeBackRequest() {
    if (game.sceneFade != FADE_SHOWN || !IsBackRequested())
        return false;
    RequestEffect(SE_BACK);
    // Restarting the fade makes the next page fade in and blocks input until it has.
    game.sceneFade = 0;
    return true;
}

void DrawMenuCursor() {
    DrawRotaGraph(input.mouseX, input.mouseY, 1.0, 0.0, assets.sight02, TRUE, FALSE);
}

void RequestMusicUnlessPlaying(int slot) {
    // CheckSoundMem returns 1 while the sound is playing, so a running track is not restarted.
    if (CheckSoundMem(sound.musicSlot[slot]) != 1)
        RequestMusic(slot);
}

void NoteListHover(int hover, int& hoverPrev, int count) {
    // Leaving to no item is silent, but hoverPrev still records it, so returning to the same item
    // sounds again.
    if (hover != count && hover != hoverPrev)
        RequestEffect(SE_HIT);
    hoverPrev = hover;
}

bool ListItemConfirmed(int hover, int count) {
    if (hover == count || !LeftClicked())
        return false;
    RequestEffect(SE_GO);
    return true;
}
