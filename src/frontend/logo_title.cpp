// The three logos after loading, then the title menu with its spinning emblem and the
// column of buttons that lead everywhere else.

#include "frontend/logo_title.h"

#include "app/assets.h"
#include "app/game_state.h"
#include "app/input.h"
#include "app/save_data.h"
#include "app/scenes.h"
#include "app/sound.h"
#include "frontend/mission_setup.h"
#include "frontend/story_select.h"
#include "frontend/widgets.h"
#include "platform/platform.h"

// Lives for the whole run, so the logo progress, emblem angle and hover memory carry over between
// visits to the title.
TitleState titleState;

namespace {

// Logo brightness climbs by 2 per frame and drops by 5.
constexpr int LOGO_FADE_IN_STEP = 2;
constexpr int LOGO_FADE_OUT_STEP = 5;
constexpr int TITLE_CURSOR_X = 640;
constexpr int TITLE_CURSOR_Y = 360;

// Button faces rest 25 pixels left; only the hovered one is moved to x 0, and only for the current
// frame.
constexpr int BUTTON_X_REST = -25;
constexpr int BUTTON_X_HOVER = 0;
constexpr int ROW_SPACING = 52;
// The six-row column starts one spacing lower so its last row lands where the seven-row one does:
// 343 + 52 x 6 = 655 and 395 + 52 x 5 = 655.
constexpr int ROW_Y_SEVEN = 343;
constexpr int ROW_Y_SIX = 395;

constexpr int EMBLEM_X = 450;
constexpr int EMBLEM_Y = 140;
constexpr double EMBLEM_SCALE = 0.6;
constexpr double PI = 3.14159265358979323846;

bool FreeModeLocked() {
    return save.freeModeLocked == 1;
}

// For each logo, brightness first climbs to FADE_SHOWN while logoHold is 120. logoHold then counts
// 119 down to 0, one step per frame at full brightness. Brightness then drops by 5 per frame, and
// once it reaches 0 the next logo starts with logoHold back at 120.
void StepLogoBrightness() {
    TitleState& t = titleState;
    if (t.logoHold == LOGO_FADING_IN) {
        if (game.sceneFade <= FADE_SHOWN) {
            game.sceneFade += LOGO_FADE_IN_STEP;
            if (game.sceneFade >= FADE_SHOWN) {
                game.sceneFade = FADE_SHOWN;
                t.logoHold = LOGO_FADING_IN - 1;
            }
        }
    } else if (t.logoHold == 0 && game.sceneFade > 0) {
        game.sceneFade -= LOGO_FADE_OUT_STEP;
        if (game.sceneFade <= 0) {
            t.logoIndex++;
            game.sceneFade = 0;
            t.logoHold = LOGO_FADING_IN;
        }
    } else if (game.sceneFade == FADE_SHOWN && t.logoHold > 0) {
        t.logoHold--;
    }
}

// Tutorial starts the battle directly, Story resets storyPage so the select opens on the chapter
// list, and Quit only raises a flag.
void ConfirmTitleButton(int button) {
    switch (button) {
        case TITLE_TUTORIAL:
            StartTutorialMission();
            break;
        case TITLE_STORY:
            storyPage = STORY_PAGE_CHAPTER;
            ChangeScene(SCENE_STORY_SELECT);
            break;
        case TITLE_FREE:
            ChangeScene(SCENE_FREE_SELECT);
            break;
        case TITLE_ACHIEVEMENTS:
            ChangeScene(SCENE_ACHIEVEMENTS);
            break;
        case TITLE_CONFIG:
            ChangeScene(SCENE_CONFIG);
            break;
        case TITLE_HELP:
            ChangeScene(SCENE_HELP);
            break;
        case TITLE_QUIT:
            // The prompt opens over the title, which neither fades nor changes.
            game.quitPromptOpen = 1;
            break;
        default:
            break;
    }
}

void UpdateTitleLogic() {
    TitleState& t = titleState;
    t.titleHover = TITLE_NO_HOVER;
    const int rows = TitleRowCount();
    // The hover holds a button id, not a row, because TitleRowButton maps each row; the first row
    // whose hit box holds the cursor wins.
    for (int r = 0; r < rows; ++r) {
        if (HitImageBox(assets.buttonTitleHitbox, TITLE_BUTTON_HIT_X, TitleRowY(r))) {
            t.titleHover = TitleRowButton(r);
            t.titleButtonX[t.titleHover] = BUTTON_X_HOVER;
            break;
        }
    }
    NoteListHover(t.titleHover, t.titleHoverPrev, TITLE_NO_HOVER);
}

void DrawTitle() {
    TitleState& t = titleState;
    DrawGraph(0, 0, assets.aaAa01, TRUE);
    // The angle steps one degree per frame and goes from 360 back to 0, so both 0 and 360 are
    // drawn and a turn takes 361 frames.
    if (t.titleSpin >= 360) {
        t.titleSpin = 0;
    } else {
        t.titleSpin++;
    }
    DrawRotaGraph(EMBLEM_X, EMBLEM_Y, EMBLEM_SCALE, t.titleSpin * PI / 180.0, assets.xavLogo, TRUE);
    DrawGraph(0, 0, assets.aaAa02, TRUE);
    const int rows = TitleRowCount();
    for (int r = 0; r < rows; ++r) {
        const int b = TitleRowButton(r);
        const int y = TitleRowY(r);
        DrawGraph(0, y, assets.buttonTitleTable[b], TRUE);
        DrawGraph(t.titleButtonX[b], y, assets.buttonTitle[b], TRUE);
    }
    DrawMenuCursor();
}

}  // namespace

int TitleRowCount() {
    return FreeModeLocked() ? TITLE_BUTTON_COUNT - 1 : TITLE_BUTTON_COUNT;
}

// With free mode locked, rows from 2 on shift to the next button, so button 2 is never reached:
// row 2 gives achievements (3) and row 5 gives quit (6).
int TitleRowButton(int row) {
    if (FreeModeLocked() && row >= TITLE_FREE)
        return row + 1;
    return row;
}

int TitleRowY(int row) {
    return (FreeModeLocked() ? ROW_Y_SIX : ROW_Y_SEVEN) + ROW_SPACING * row;
}

void UpdateLogoScene() {
    TitleState& t = titleState;
    StepLogoBrightness();

    if (t.logoIndex == LOGO_COUNT) {
        ChangeScene(SCENE_TITLE);
        // The title opens with the cursor in the middle of the screen.
        SetMousePoint(TITLE_CURSOR_X, TITLE_CURSOR_Y);
        input.mouseX = TITLE_CURSOR_X;
        input.mouseY = TITLE_CURSOR_Y;
    }

    if (t.logoIndex != 0) {
        // From the second logo on the sound is stopped every frame, including the frame that hands
        // over to the title.
        StopSoundMem(assets.lsSe00);
        // The second and third logos can be hurried during their fade-in.
        if (t.logoHold == LOGO_FADING_IN && (KeyPressed(KEY_SPACE) || LeftClicked())) {
            game.sceneFade = FADE_SHOWN;
        }
    }

    if (t.logoIndex < LOGO_COUNT)
        DrawGraph(0, 0, assets.logo[t.logoIndex], TRUE);
}

void UpdateTitleScene() {
    TitleState& t = titleState;
    StepSceneFade();
    for (int& x : t.titleButtonX)
        x = BUTTON_X_REST;

    // Hover and clicks are ignored until the fade-in is complete; during it every face stays at
    // rest.
    if (game.sceneFade == FADE_SHOWN) {
        RequestMusicUnlessPlaying(MUSIC_TITLE);
        UpdateTitleLogic();
        if (ListItemConfirmed(t.titleHover, TITLE_NO_HOVER))
            ConfirmTitleButton(t.titleHover);
    }

    DrawTitle();
}
