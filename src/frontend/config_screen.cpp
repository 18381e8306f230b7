// The config screen: volumes by eleven cells a row, the sensitivity by two arrows, the
// noise option by two cells and the language by two choices, each applied the moment
// it is clicked; a button below the sound panel opens the controls page in its place.

#include "frontend/config_screen.h"

#include <cstring>

#include "app/assets.h"
#include "app/game_state.h"
#include "app/input.h"
#include "app/language.h"
#include "app/save_data.h"
#include "app/scenes.h"
#include "app/sound.h"
#include "frontend/controls_screen.h"
#include "frontend/widgets.h"
#include "platform/platform.h"

ConfigScreenState configScreen;

namespace {

constexpr int MUSIC_STEP = 10;
constexpr int SOUND_STEP = 10;
constexpr int MASTER_STEP = 25;

constexpr int SENS_DIGIT_Y = 500;
constexpr int SENS_DIGIT_X_MIDDLE = 1000;  // one digit; the middle of three
constexpr int SENS_DIGIT_X_PAIR_LEFT = 975;
constexpr int SENS_DIGIT_X_PAIR_RIGHT = 1025;
constexpr int SENS_DIGIT_X_LEFT = 950;
constexpr int SENS_DIGIT_X_RIGHT = 1050;

constexpr int DNOISE_LABEL_X = 788;
constexpr int DNOISE_LABEL_Y = 242;
constexpr int DNOISE_NONE = -1;

int VolumeCellX(int i) {
    return VOLUME_CELL_X + VOLUME_CELL_PITCH * i;
}

// One row: eleven empty cells, cells 1 .. value / step lit, the zero mark at 0. A value
// beyond the row (a hand-edited save) lights the whole row and no more.
void DrawVolumeRow(int y, int value, int step) {
    for (int i = 0; i < VOLUME_CELL_COUNT; ++i)
        DrawGraph(VolumeCellX(i), y, assets.vol0, TRUE);
    int lit = value / step;
    if (lit > VOLUME_CELL_COUNT - 1)
        lit = VOLUME_CELL_COUNT - 1;
    for (int i = 1; i <= lit; ++i)
        DrawGraph(VolumeCellX(i), y, assets.vol1, TRUE);
    if (value == 0)
        DrawGraph(VolumeCellX(0), y, assets.vol2, TRUE);
}

void DrawSensDigit(int x, int digit) {
    DrawGraph(x, SENS_DIGIT_Y, assets.number50x150[digit], TRUE);
}

void DrawSensitivity() {
    const int v = input.sensitivityPercent;
    if (v < 10) {
        DrawSensDigit(SENS_DIGIT_X_MIDDLE, v);
    } else if (v < 100) {
        DrawSensDigit(SENS_DIGIT_X_PAIR_LEFT, v / 10);
        DrawSensDigit(SENS_DIGIT_X_PAIR_RIGHT, v % 10);
    } else {
        DrawSensDigit(SENS_DIGIT_X_LEFT, v / 100 % 10);
        DrawSensDigit(SENS_DIGIT_X_MIDDLE, v / 10 % 10);
        DrawSensDigit(SENS_DIGIT_X_RIGHT, v % 10);
    }
}

void DrawNoiseOption() {
    const int on = save.dNoiseEnabled;
    if (on == 0) {
        DrawGraph(DNOISE_LABEL_X, DNOISE_LABEL_Y, assets.dNoiseButton[0], TRUE);
        DrawGraph(DNOISE_OFF_X, DNOISE_CELL_Y, assets.vol2, TRUE);
    } else if (on == 1) {
        DrawGraph(DNOISE_LABEL_X, DNOISE_LABEL_Y, assets.dNoiseButton[1], TRUE);
        DrawGraph(DNOISE_ON_X, DNOISE_CELL_Y, assets.vol1, TRUE);
    }
}

// The sensitivity step of a click: single-precision 0.01 applied in double precision
// and stored as a float, exactly like the bracket keys. The next aim update clamps it.
void StepSensitivity(int direction) {
    const double step = double(0.01f);
    save.mouseSensitivity = float(double(save.mouseSensitivity) + direction * step);
}

void ClickVolumeCells() {
    for (int i = 0; i < VOLUME_CELL_COUNT; ++i) {
        const int x = VolumeCellX(i);
        // Every matching cell assigns, so where cells overlap the higher one wins.
        if (HitImageBox(assets.vol0, x, MUSIC_ROW_Y))
            save.musicVolume = MUSIC_STEP * i;
        if (HitImageBox(assets.vol0, x, SOUND_ROW_Y)) {
            RequestEffect(SE_GLASS);
            save.soundVolume = SOUND_STEP * i;
        }
        if (HitImageBox(assets.vol0, x, MASTER_ROW_Y)) {
            save.masterVolume = MASTER_STEP * i;
            RequestEffect(SE_LS_HIT);
        }
    }
}

int ActiveLanguageChoice() {
    for (int k = 0; k < LANGUAGE_CHOICE_COUNT; ++k)
        if (std::strcmp(GetLanguage(), LANGUAGE_CHOICES[k]) == 0)
            return k;
    return -1;  // a language chosen outside the screen (--lang, Settings.ini)
}

void DrawLanguageControl() {
    const int k = ActiveLanguageChoice();
    if (k >= 0)
        DrawGraph(LANGUAGE_X, LANGUAGE_Y, assets.languageButton[k], TRUE);
}

void ClickLanguageControl() {
    for (int k = 0; k < LANGUAGE_CHOICE_COUNT; ++k) {
        if (k == ActiveLanguageChoice() ||
            IsMouseInRect(LANGUAGE_X + LANGUAGE_CHOICE_X[k], LANGUAGE_Y + LANGUAGE_CHOICE_Y,
                          LANGUAGE_CHOICE_W, LANGUAGE_CHOICE_H) != 1)
            continue;
        if (SwitchLanguage(LANGUAGE_CHOICES[k]))
            RequestEffect(SE_LS_HIT);
        return;
    }
}

}  // namespace

void LoadLanguageControl() {
    LoadDivGraph("data\\Image\\sys\\Language_Button.png", LANGUAGE_CHOICE_COUNT,
                 LANGUAGE_CHOICE_COUNT, 1, 320, 80, assets.languageButton);
}

void DrawConfig() {
    DrawGraph(0, 0, assets.aaBb[0], TRUE);
    DrawGraph(0, 0, assets.configTable, TRUE);
    DrawVolumeRow(MUSIC_ROW_Y, save.musicVolume, MUSIC_STEP);
    DrawVolumeRow(SOUND_ROW_Y, save.soundVolume, SOUND_STEP);
    DrawVolumeRow(MASTER_ROW_Y, save.masterVolume, MASTER_STEP);

    if (configScreen.sensArrowHover == SENS_ARROW_MINUS)
        DrawGraph(SENS_MINUS_X, SENS_ARROW_Y, assets.mSensHitButton[0], TRUE);
    else if (configScreen.sensArrowHover == SENS_ARROW_PLUS)
        DrawGraph(SENS_PLUS_X, SENS_ARROW_Y, assets.mSensHitButton[1], TRUE);

    DrawSensitivity();
    DrawNoiseOption();
    DrawLanguageControl();
    DrawControlsButton();
    DrawBackButton();
    DrawMenuCursor();
}

void UpdateConfigInput() {
    ConfigScreenState& c = configScreen;
    if (ControlsButtonClicked()) {
        OpenControlsPage();
        return;
    }
    if (HitImageBox(assets.mSensHitBox, SENS_MINUS_X, SENS_ARROW_Y))
        c.sensArrowHover = SENS_ARROW_MINUS;
    else if (HitImageBox(assets.mSensHitBox, SENS_PLUS_X, SENS_ARROW_Y))
        c.sensArrowHover = SENS_ARROW_PLUS;
    else
        c.sensArrowHover = SENS_ARROW_NONE;

    // The clicks below still apply in the frame of the back gesture.
    if (TakeBackRequest())
        ChangeScene(SCENE_TITLE);

    if (LeftClicked()) {
        ClickVolumeCells();
        if (c.sensArrowHover != SENS_ARROW_NONE) {
            StepSensitivity(c.sensArrowHover == SENS_ARROW_MINUS ? -1 : 1);
            RequestEffect(SE_LS_HIT);
        }
    }

    int choice = DNOISE_NONE;
    if (HitImageBox(assets.vol0, DNOISE_OFF_X, DNOISE_CELL_Y))
        choice = 0;
    else if (HitImageBox(assets.vol0, DNOISE_ON_X, DNOISE_CELL_Y))
        choice = 1;
    if (LeftClicked() && choice != DNOISE_NONE) {
        save.dNoiseEnabled = uint8_t(choice);
        RequestEffect(SE_LS_HIT);
    }
    if (LeftClicked())
        ClickLanguageControl();
}

void UpdateConfigScene() {
    ApplyMusicVolume();
    // The screen always opens on its own rows, even when it was last left (through the
    // pause menu) with the controls page open.
    if (game.sceneFade == 0)
        controlsPage.open = false;
    if (StepSceneFade())
        RequestMusicUnlessPlaying(MUSIC_CONFIG);
    if (controlsPage.open) {
        DrawControlsPage();
        if (game.sceneFade == FADE_SHOWN)
            UpdateControlsPage();
        return;
    }
    DrawConfig();
    configScreen.sensArrowHover = SENS_ARROW_NONE;
    if (game.sceneFade == FADE_SHOWN)
        UpdateConfigInput();
}
