// The loading screen: the percentage, the bar and the lamps while the background loader
// works, then a short hold, the fade-out and the hand-over to the logos.

#include <cstdint>

#include "app/assets.h"
#include "app/game_state.h"
#include "app/sound.h"
#include "platform/platform.h"

LoadingScreenState loadingScreen;

namespace {

constexpr int FADE_IN_STEP = 25;
constexpr int FADE_OUT_STEP = 10;
// The hold timer value on the first frame after the last load finished.
constexpr int HOLD_FIRST_DONE = LOADING_HOLD_FRAMES - 1;

constexpr int DIGIT_Y = 336;
constexpr int DIGIT_X_HUNDREDS = 213;
constexpr int DIGIT_X_TENS = 245;
constexpr int DIGIT_X_UNITS = 277;

constexpr int BAR_X = 143;
constexpr int BAR_Y = 440;
constexpr int BAR_PIXELS_PER_PERCENT = 6;

constexpr int LAMP_X = 840;
constexpr int LAMP_Y = 120;
constexpr int LAMP_SPACING = 100;
constexpr int LAMP_PERCENT_STEP = 16;
constexpr int DONE_LAMP_Y = 620;

void FadeInStep() {
    if (game.sceneFade <= FADE_SHOWN) {
        game.sceneFade += FADE_IN_STEP;
        if (game.sceneFade > FADE_SHOWN)
            game.sceneFade = FADE_SHOWN;
    }
}

void DrawDigit(int x, int digit) {
    DrawGraph(x, DIGIT_Y, assets.lsNumber[digit], TRUE);
}

}  // namespace

int LoadingPercentFor(int pending, int total) {
    // With a hundred loads or more the share is counted in whole hundredths of the
    // total. A smaller total has no whole hundredth, so its share is counted exactly
    // instead (100 - pending x 100 / total); with nothing queued at all each pending
    // load counts as one percent.
    if (total >= 100)
        return 100 - pending / (total / 100);
    if (total >= 1)
        return static_cast<int>(100 - int64_t{pending} * 100 / total);
    return 100 - pending;
}

void UpdateLoadingProgress() {
    const int pending = GetASyncLoadNum();
    loadingScreen.loadPercent = LoadingPercentFor(pending, game.loadTotal);

    if (pending > 0) {
        loadingScreen.loadHoldTimer = LOADING_HOLD_FRAMES;
        FadeInStep();
        return;
    }

    // Everything is loaded: the done sound on the second frame, a hold, then fade out.
    // The files that could not be loaded are named once, with the done sound.
    if (loadingScreen.loadHoldTimer == HOLD_FIRST_DONE) {
        PlaySoundMem(assets.lsSe01, DX_PLAYTYPE_BACK, TRUE);
        ReportLoadFailures();
    }
    loadingScreen.loadHoldTimer--;
    if (loadingScreen.loadHoldTimer > 0) {
        FadeInStep();
    } else if (game.sceneFade > 0) {
        game.sceneFade -= FADE_OUT_STEP;
        if (game.sceneFade <= 0 && GetASyncLoadNum() == 0) {
            game.sceneFade = 0;
            loadingScreen.loadHoldTimer = LOADING_HOLD_FRAMES;
            game.loading = 0;
            ApplyMusicVolume();
            PlaySoundMem(assets.lsSe00, DX_PLAYTYPE_BACK, TRUE);
        }
    }
}

void DrawLoadingPercent() {
    const int percent = loadingScreen.loadPercent;
    if (percent <= 0) {
        DrawDigit(DIGIT_X_UNITS, 0);
    } else if (percent < 10) {
        DrawDigit(DIGIT_X_UNITS, percent);
    } else if (percent < 100) {
        DrawDigit(DIGIT_X_TENS, percent / 10);
        DrawDigit(DIGIT_X_UNITS, percent % 10);
    } else if (GetASyncLoadNum() != 0) {
        // The share can round up to 100 while the last loads still run.
        DrawDigit(DIGIT_X_TENS, 9);
        DrawDigit(DIGIT_X_UNITS, 9);
    } else {
        DrawDigit(DIGIT_X_HUNDREDS, percent / 100 % 10);
        DrawDigit(DIGIT_X_TENS, percent / 10 % 10);
        DrawDigit(DIGIT_X_UNITS, percent % 10);
    }
}

void DrawLoadingBar() {
    const int length = BAR_PIXELS_PER_PERCENT * loadingScreen.loadPercent;
    for (int i = 0; i < length; ++i)
        DrawGraph(BAR_X + i, BAR_Y, assets.lsBar, TRUE);
}

void DrawLoadingLamps() {
    for (int i = 0; i < LOADING_LAMP_COUNT; ++i) {
        const int lit = loadingScreen.loadPercent >= LAMP_PERCENT_STEP * (i + 1) ? 1 : 0;
        if (lit != loadingScreen.lampLit[i]) {
            PlaySoundMem(assets.lsSe01, DX_PLAYTYPE_BACK, TRUE);
        }
        loadingScreen.lampLit[i] = lit;
        DrawGraph(LAMP_X, LAMP_Y + LAMP_SPACING * i, assets.lsConnecter[lit], TRUE);
    }
    const int done = loadingScreen.loadHoldTimer <= HOLD_FIRST_DONE ? 1 : 0;
    DrawGraph(LAMP_X, DONE_LAMP_Y, assets.lsConnecter[done], TRUE);
}
