// The free mission select: the map page with each map's record, the character page
// with its sliding pictures, and the level page that starts the battle.

#include "frontend/free_select.h"

#include "app/assets.h"
#include "app/game_state.h"
#include "app/input.h"
#include "app/save_data.h"
#include "app/scenes.h"
#include "app/sound.h"
#include "frontend/mission_setup.h"
#include "frontend/widgets.h"
#include "platform/platform.h"

FreeSelectState freeSelect;

namespace {

constexpr int MAP_TILE_X = 135;
constexpr int MAP_TILE_PITCH = 180;
constexpr int MAP_TILE_Y = 445;
constexpr int MAP_TILE_DROP = 110;  // odd maps sit lower
constexpr float MAP_HIGHLIGHT_OFFSET = 28.0f;
constexpr int MAP_PREVIEW_X = 36;
constexpr int MAP_PREVIEW_Y = 60;
constexpr int RANK_X = 980;
constexpr int RANK_Y = 330;
constexpr double RANK_SCALE = 0.3;
constexpr int RANK_COUNT = 6;

constexpr int CHARACTER_TILE_X = 120;
constexpr int CHARACTER_TILE_PITCH = 90;
constexpr int CHARACTER_TILE_Y_EVEN = 330;
constexpr int CHARACTER_TILE_Y_ODD = 410;

constexpr int LEVEL_ROW_Y = 230;
constexpr int LEVEL_ROW_PITCH = 100;

// Best score digits: seven columns from the right, with a wider gap where a digit
// separator would stand.
constexpr int SCORE_Y = 180;
constexpr int SCORE_DIGITS = 7;
constexpr int SCORE_COLUMN_X[SCORE_DIGITS] = {1134, 1108, 1082, 1050, 1024, 998, 966};

// Cut-in slide: start, step and rest of each picture.
constexpr int CUTIN_RESTART_X = -200;
constexpr int CUTIN_HIDDEN_X = -300;
constexpr int CUTIN_STEP = 69;
constexpr int CUTIN_REST_X = 1080;
constexpr int CUTIN_Y = 360;
constexpr int CUTIN_BACK_START_X = 1480;
constexpr int CUTIN_BACK_STEP = 15;
constexpr int CUTIN_BACK_REST_X = 850;
constexpr int CUTIN_BACK_Y = 720;
constexpr double CUTIN_BACK_SCALE = 2.5;
constexpr int CUTIN_BACK_ALPHA = 150;
constexpr int EQTAB_START_X = 1280;
constexpr int EQTAB_STEP = 100;
constexpr int EQTAB_REST_X = 100;
constexpr int EQTAB_Y = 20;

void RestartCutIn() {
    freeSelect.freeCutInX = CUTIN_RESTART_X;
    freeSelect.freeCutInBackX = CUTIN_BACK_START_X;
    freeSelect.freeEqTabX = EQTAB_START_X;
}

void DrawMapPage() {
    DrawGraph(0, 0, assets.aaBb[1], TRUE);
    DrawGraph(0, 0, assets.selectMapTable, TRUE);
    for (int k = 0; k < FREE_MAP_COUNT; ++k)
        DrawGraph(MapTileX(k), MapTileY(k), assets.thumbMap[k], TRUE);
}

void DrawCharacterPage() {
    DrawGraph(0, 0, assets.aaBb[2], TRUE);
    if (game.sceneFade == FADE_SHOWN)
        DrawFreeCutIn();
    DrawGraph(0, 0, assets.selectChTable, TRUE);
    for (int k = 0; k < FREE_CHARACTER_COUNT; ++k)
        DrawGraph(CharacterTileX(k), CharacterTileY(k), assets.thumbCha[k], TRUE);
}

void DrawLevelPage() {
    DrawGraph(0, 0, assets.aaBb[3], TRUE);
    DrawGraph(0, 0, assets.difficultyTable, TRUE);
}

// The hovered map's large preview, best score and best rank.
void DrawMapRecord(int map) {
    DrawGraph(MAP_PREVIEW_X, MAP_PREVIEW_Y, assets.thumbMapL[map], TRUE);
    DrawBestScore(save.freeBestScore[map]);
    const int rank = save.freeBestRank[map];
    if (rank >= 0 && rank < RANK_COUNT)
        DrawRotaGraph(RANK_X, RANK_Y, RANK_SCALE, 0.0, assets.rank[rank], TRUE);
}

void UpdateMapPage() {
    FreeSelectState& f = freeSelect;
    const int hover = UpdateListHover(f.mapHover, f.mapHoverPrev, FREE_MAP_COUNT, [](int k) {
        return HitImageBox(assets.thumbMap[k], MapTileX(k), MapTileY(k));
    });
    if (hover == FREE_MAP_COUNT)
        return;
    DrawRotaGraph2F(float(MapTileX(hover)), float(MapTileY(hover)), MAP_HIGHLIGHT_OFFSET,
                    MAP_HIGHLIGHT_OFFSET, 1.0, 0.0, assets.thumbMapHit, TRUE);
    if (ListItemConfirmed(hover, FREE_MAP_COUNT)) {
        f.freeMap = hover;
        f.freePage = FREE_PAGE_CHARACTER;
        f.characterHover = FREE_CHARACTER_COUNT;
        game.sceneFade = 0;
    }
    // The record shows in the frame of the click too, under the fade that starts now.
    DrawMapRecord(hover);
}

void UpdateCharacterPage() {
    FreeSelectState& f = freeSelect;
    f.characterHover = FREE_CHARACTER_COUNT;
    for (int k = 0; k < FREE_CHARACTER_COUNT; ++k) {
        if (HitImageBox(assets.thumbCha[k], CharacterTileX(k), CharacterTileY(k))) {
            f.characterHover = k;
            break;
        }
    }
    const int hover = f.characterHover;
    // A newly hovered character slides its pictures in from the start.
    if (hover != FREE_CHARACTER_COUNT && hover != f.characterHoverPrev)
        RestartCutIn();
    NoteListHover(hover, f.characterHoverPrev, FREE_CHARACTER_COUNT);
    if (hover == FREE_CHARACTER_COUNT)
        return;
    DrawGraph(CharacterTileX(hover), CharacterTileY(hover), assets.thumbChaHit, TRUE);
    // Every character can be chosen here, whatever the story has rewarded.
    if (ListItemConfirmed(hover, FREE_CHARACTER_COUNT)) {
        f.freeCharacter = hover;
        f.freePage = FREE_PAGE_LEVEL;
        game.sceneFade = 0;
    }
}

void UpdateLevelPage() {
    FreeSelectState& f = freeSelect;
    const int hover = UpdateListHover(
        f.difficultyHover, f.difficultyHoverPrev, FREE_LEVEL_COUNT,
        [](int d) { return HitImageBox(assets.difficultyHitbox, LEVEL_ROW_X, LevelRowY(d)); });
    if (hover == FREE_LEVEL_COUNT)
        return;
    DrawGraph(LEVEL_ROW_X, LevelRowY(hover), assets.difficultyHitjudge, TRUE);
    if (ListItemConfirmed(hover, FREE_LEVEL_COUNT)) {
        // The next visit opens on the map page again.
        f.freePage = FREE_PAGE_MAP;
        game.sceneFade = 0;
        StartFreeMission(f.freeMap, f.freeCharacter, hover);
    }
}

void GoBack() {
    FreeSelectState& f = freeSelect;
    switch (f.freePage) {
        case FREE_PAGE_CHARACTER:
            f.freePage = FREE_PAGE_MAP;
            break;
        case FREE_PAGE_LEVEL:
            f.freePage = FREE_PAGE_CHARACTER;
            break;
        default:
            ChangeScene(SCENE_TITLE);
            break;
    }
}

}  // namespace

int LevelRowY(int level) {
    return LEVEL_ROW_Y + LEVEL_ROW_PITCH * level;
}

int MapTileX(int map) {
    return MAP_TILE_X + MAP_TILE_PITCH * map;
}

int MapTileY(int map) {
    return MAP_TILE_Y + MAP_TILE_DROP * (map % 2);
}

int CharacterTileX(int character) {
    return CHARACTER_TILE_X + CHARACTER_TILE_PITCH * character;
}

int CharacterTileY(int character) {
    return character % 2 ? CHARACTER_TILE_Y_ODD : CHARACTER_TILE_Y_EVEN;
}

void DrawBestScore(int value) {
    // A record from a damaged save below zero shows as 0; the seven columns hold at most
    // seven nines.
    int n = value < 0 ? 0 : value > SCORE_MAX ? SCORE_MAX : value;
    int column = 0;
    do {
        DrawGraph(SCORE_COLUMN_X[column], SCORE_Y, assets.number26x48Sel[n % 10], TRUE);
        n /= 10;
        ++column;
    } while (n > 0 && column < SCORE_DIGITS);
}

void DrawFreeCutIn() {
    FreeSelectState& f = freeSelect;
    if (f.characterHover == FREE_CHARACTER_COUNT) {
        f.freeCutInX = CUTIN_HIDDEN_X;
        f.freeCutInBackX = CUTIN_BACK_START_X;
        f.freeEqTabX = EQTAB_START_X;
        return;
    }
    // Each test comes before its step, so the front picture overshoots its rest once.
    f.freeCutInX = f.freeCutInX < CUTIN_REST_X ? f.freeCutInX + CUTIN_STEP : CUTIN_REST_X;
    f.freeCutInBackX = f.freeCutInBackX > CUTIN_BACK_REST_X ? f.freeCutInBackX - CUTIN_BACK_STEP
                                                            : CUTIN_BACK_REST_X;
    f.freeEqTabX = f.freeEqTabX > EQTAB_REST_X ? f.freeEqTabX - EQTAB_STEP : EQTAB_REST_X;

    const ImageHandle cutin = assets.chaCutin[f.characterHover];
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, CUTIN_BACK_ALPHA);
    DrawRotaGraph(f.freeCutInBackX, CUTIN_BACK_Y, CUTIN_BACK_SCALE, 0.0, cutin, TRUE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    DrawRotaGraphF(float(f.freeCutInX), float(CUTIN_Y), 1.0, 0.0, cutin, TRUE);
    DrawRotaGraph2(f.freeEqTabX, EQTAB_Y, 0, 0, 1.0, 0.0, assets.eqtab[f.characterHover], TRUE);
}

void UpdateFreeSelectScene() {
    if (StepSceneFade())
        RequestMusicUnlessPlaying(MUSIC_SELECT);

    switch (freeSelect.freePage) {
        case FREE_PAGE_CHARACTER:
            DrawCharacterPage();
            break;
        case FREE_PAGE_LEVEL:
            DrawLevelPage();
            break;
        default:
            DrawMapPage();
            break;
    }
    DrawBackButton();

    if (game.sceneFade == FADE_SHOWN) {
        switch (freeSelect.freePage) {
            case FREE_PAGE_CHARACTER:
                UpdateCharacterPage();
                break;
            case FREE_PAGE_LEVEL:
                UpdateLevelPage();
                break;
            default:
                UpdateMapPage();
                break;
        }
        // A confirm above has already started the next page's fade, which ends the frame's
        // input: a back gesture in the same frame is not taken as well.
        if (TakeBackRequest())
            GoBack();
    }

    DrawMenuCursor();
}
