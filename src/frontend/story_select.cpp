// The story select: a chapter, one of its missions, then a difficulty level, which hands
// over to the briefing pages. The mission page shows the mission's character sliding in.

#include "frontend/story_select.h"

#include "app/assets.h"
#include "app/game_state.h"
#include "app/save_data.h"
#include "app/scenes.h"
#include "app/sound.h"
#include "frontend/briefing.h"
#include "frontend/widgets.h"
#include "platform/platform.h"

// Set to the chapter page by the title's Story button.
int storyPage = 0;
StorySelectState storySelect;

namespace {

// Chapters lie in a zigzag: x = 78 + 175c, with y = 180 on even chapters and 381 on odd ones;
// chapter 3 sits at (603, 381).
constexpr int CHAPTER_TILE_X0 = 78;
constexpr int CHAPTER_TILE_DX = 175;
constexpr int CHAPTER_TILE_Y0 = 180;
constexpr int CHAPTER_TILE_DY = 201;
constexpr int CHAPTER_HIGHLIGHT_OFFSET = 10;

// Mission row s is at y = 100 + 75s (row 2 at 250); the clear mark sits left of the rows at x 40.
constexpr int SIDE_Y0 = 100;
constexpr int SIDE_DY = 75;
constexpr int SIDE_HIGHLIGHT_OFFSET = 5;
constexpr int SIDE_CLEAR_X = 40;

// Difficulty row L is at y = 230 + 100L, so row 3 is at 530.
constexpr int DIFFICULTY_Y0 = 230;
constexpr int DIFFICULTY_DY = 100;

// The cut-in moves 160 per frame from -640 to 320 in 6 frames; the tab moves 80 per frame from
// 1280 to 160 in 14 frames.
constexpr int CUTIN_STEP = 160;
constexpr int EQTAB_STEP = 80;
constexpr int EQTAB_Y = 350;
constexpr double CUTIN_SCALE = 2.0;

// Mission c of the chapter can be chosen unless its lock byte is 1; its button is drawn
// only when the byte is 0.
bool ExtraMissionOffered() {
    return save.extraMissionLocked[storySelect.storyChapter] != 1;
}

void DrawChapterPage() {
    DrawGraph(0, 0, assets.aaBb[1], TRUE);
    DrawGraph(0, 0, assets.missionChapterTable, TRUE);
    for (int c = 0; c < STORY_CHAPTER_COUNT; ++c) {
        if (ChapterUnlocked(c))
            DrawGraph(ChapterTileX(c), ChapterTileY(c), assets.chapThumb[c], FALSE);
    }
}

// The cut-in is drawn before the buttons, so the buttons sit over it.
void DrawMissionPage() {
    const int chapter = storySelect.storyChapter;
    DrawGraph(0, 0, assets.aaBb[3], TRUE);
    DrawMissionCutIn();
    DrawGraph(STORY_SIDE_X, SideY(0), assets.sideButton[0], TRUE);
    DrawGraph(STORY_SIDE_X, SideY(1), assets.sideButton[1], TRUE);
    if (save.extraMissionLocked[chapter] == 0)
        DrawGraph(STORY_SIDE_X, SideY(2), assets.sideButton[2], TRUE);
    for (int s = 0; s < STORY_SIDE_COUNT; ++s) {
        // Clear marks read the chapter's three uncleared bytes at 3 x chapter + side: chapter 2,
        // mission b is byte 7.
        if (save.storyMissionUncleared[STORY_SIDE_COUNT * chapter + s] == 0)
            DrawGraph(SIDE_CLEAR_X, SideY(s), assets.sideClear, TRUE);
    }
}

void DrawDifficultyPage() {
    DrawGraph(0, 0, assets.aaBb[2], TRUE);
    DrawGraph(0, 0, assets.difficultyTable, TRUE);
}

void DrawStoryPage() {
    switch (storyPage) {
        case STORY_PAGE_CHAPTER:
            DrawChapterPage();
            break;
        case STORY_PAGE_MISSION:
            DrawMissionPage();
            break;
        case STORY_PAGE_DIFFICULTY:
            DrawDifficultyPage();
            break;
        default:
            break;
    }
}

void UpdateChapterList() {
    StorySelectState& s = storySelect;
    // Locked chapters fail the hit test, so they can never be hovered or confirmed.
    UpdateListHover(s.chapterHover, s.chapterHoverPrev, STORY_CHAPTER_COUNT, [](int c) {
        return ChapterUnlocked(c) &&
               HitImageBox(assets.chapThumb[c], ChapterTileX(c), ChapterTileY(c));
    });
    if (s.chapterHover == CHAPTER_NO_HOVER)
        return;
    // The highlight's top-left corner sits 10 pixels up and left of the tile.
    DrawRotaGraph2F(float(ChapterTileX(s.chapterHover)), float(ChapterTileY(s.chapterHover)),
                    CHAPTER_HIGHLIGHT_OFFSET, CHAPTER_HIGHLIGHT_OFFSET, 1.0, 0.0,
                    assets.chapThumbHit, TRUE);
    if (ListItemConfirmed(s.chapterHover, CHAPTER_NO_HOVER)) {
        s.storyChapter = s.chapterHover;
        storyPage = STORY_PAGE_MISSION;
        // Restarting from 0 makes the mission page fade in and holds its logic until it is fully
        // shown.
        game.sceneFade = 0;
    }
}

void UpdateSideList() {
    StorySelectState& s = storySelect;
    // Mission c can be hovered only while ExtraMissionOffered holds.
    UpdateListHover(s.sideHover, s.sideHoverPrev, STORY_SIDE_COUNT, [](int side) {
        if (side == 2 && !ExtraMissionOffered())
            return false;
        return HitImageBox(assets.sideHitBox, STORY_SIDE_X, SideY(side));
    });
    // Runs after the hover update so the character follows the newly hovered mission.
    UpdateMissionCharacter();
    if (s.sideHover == SIDE_NO_HOVER)
        return;
    DrawRotaGraph2F(float(STORY_SIDE_X), float(SideY(s.sideHover)), SIDE_HIGHLIGHT_OFFSET,
                    SIDE_HIGHLIGHT_OFFSET, 1.0, 0.0, assets.playerThumbHit, TRUE);
    // No side index is stored on confirm. missionCharacter keeps the confirmed mission's
    // character, because the scene clears sideHover while the next page fades in and
    // UpdateMissionCharacter ignores the no-hover value.
    if (ListItemConfirmed(s.sideHover, SIDE_NO_HOVER)) {
        storyPage = STORY_PAGE_DIFFICULTY;
        game.sceneFade = 0;
    }
}

void UpdateDifficultyList() {
    StorySelectState& s = storySelect;
    UpdateListHover(s.difficultyHover, s.difficultyHoverPrev, STORY_LEVEL_COUNT, [](int d) {
        return HitImageBox(assets.difficultyHitbox, STORY_DIFFICULTY_X, DifficultyY(d));
    });
    if (s.difficultyHover == DIFFICULTY_NO_HOVER)
        return;
    DrawGraph(STORY_DIFFICULTY_X, DifficultyY(s.difficultyHover), assets.difficultyHitjudge, TRUE);
    if (ListItemConfirmed(s.difficultyHover, DIFFICULTY_NO_HOVER)) {
        // The briefing page is reset so the briefing opens at its first page.
        s.storyDifficulty = s.difficultyHover;
        briefing.briefingPage = 0;
        ChangeScene(SCENE_STORY_BRIEFING);
    }
}

void UpdateStoryPageLogic() {
    switch (storyPage) {
        case STORY_PAGE_CHAPTER:
            UpdateChapterList();
            break;
        case STORY_PAGE_MISSION:
            UpdateSideList();
            break;
        case STORY_PAGE_DIFFICULTY:
            UpdateDifficultyList();
            break;
        default:
            break;
    }
}

// One page back; from the chapter page back to the title.
void StepStoryPageBack() {
    // TakeBackRequest has already reset the fade, so the page stepped back to fades in.
    if (storyPage == STORY_PAGE_CHAPTER) {
        ChangeScene(SCENE_TITLE);
    } else if (storyPage == STORY_PAGE_MISSION) {
        storyPage = STORY_PAGE_CHAPTER;
    } else {
        storyPage = STORY_PAGE_MISSION;
    }
}

}  // namespace

int SideY(int side) {
    return SIDE_Y0 + SIDE_DY * side;
}

int DifficultyY(int level) {
    return DIFFICULTY_Y0 + DIFFICULTY_DY * level;
}

int ChapterTileX(int chapter) {
    return CHAPTER_TILE_X0 + CHAPTER_TILE_DX * chapter;
}

int ChapterTileY(int chapter) {
    return CHAPTER_TILE_Y0 + CHAPTER_TILE_DY * (chapter % 2);
}

bool ChapterUnlocked(int chapter) {
    return chapter == 0 || save.chapterLocked[chapter] != 1;
}

void UpdateMissionCharacter() {
    StorySelectState& s = storySelect;
    // Only a real hover updates it, so with no hover the last character remains; chapter 1,
    // mission c, for example, leaves 5.
    if (s.sideHover >= 0 && s.sideHover < STORY_SIDE_COUNT)
        s.missionCharacter = MISSION_CHARACTER[s.storyChapter][s.sideHover];
}

void DrawMissionCutIn() {
    StorySelectState& s = storySelect;
    // Dropping the hover puts both pictures back off screen, so the next hover replays the slide.
    if (s.sideHover == SIDE_NO_HOVER) {
        s.cutInX = CUTIN_START_X;
        s.eqTabX = EQTAB_START_X;
        return;
    }
    if (s.cutInX < CUTIN_REST_X) {
        s.cutInX += CUTIN_STEP;
    } else {
        s.cutInX = CUTIN_REST_X;
    }
    if (s.eqTabX > EQTAB_REST_X) {
        s.eqTabX -= EQTAB_STEP;
    } else {
        s.eqTabX = EQTAB_REST_X;
    }
    // This runs inside the page draw, before UpdateSideList, so it shows the hover and character
    // from the previous frame's logic.
    DrawRotaGraph2F(float(s.cutInX), 0.0f, 0.0f, 0.0f, CUTIN_SCALE, 0.0,
                    assets.chaCutin[s.missionCharacter], TRUE);
    DrawRotaGraph2F(float(s.eqTabX), float(EQTAB_Y), 0.0f, 0.0f, 1.0, 0.0,
                    assets.eqtab[s.missionCharacter], TRUE);
}

void UpdateStorySelectScene() {
    StorySelectState& s = storySelect;
    if (StepSceneFade())
        RequestMusicUnlessPlaying(MUSIC_SELECT);

    // Pages are drawn before their logic, so the highlights drawn by the list updates land on top
    // of the page.
    DrawStoryPage();
    DrawBackButton();

    if (game.sceneFade == FADE_SHOWN) {
        UpdateStoryPageLogic();
        if (TakeBackRequest())
            StepStoryPageBack();
        // Unlocks and the banner are worked out only while the scene is fully shown; the notice
        // check runs right after, so a flag opened this frame gets its banner at once.
        UpdateUnlocks();
        UpdateUnlockNotice();
    } else {
        // While fading, the chapter and mission hovers are cleared, which also sends the cut-in
        // back off screen on the next draw.
        s.chapterHover = CHAPTER_NO_HOVER;
        s.sideHover = SIDE_NO_HOVER;
    }

    // Drawn after the logic so the banner and cursor cover everything else.
    DrawUnlockNotice();
    DrawMenuCursor();
}
