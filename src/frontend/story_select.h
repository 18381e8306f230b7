#pragma once
// Story mode's select screen: chapter, mission and difficulty pages, the character cut-in
// of the mission page, and the progression rules with the banner that announces a fresh
// unlock. Its state lives for the whole run.

#include "platform/platform.h"

constexpr int STORY_CHAPTER_COUNT = 6;
constexpr int STORY_SIDE_COUNT = 3;  // missions a, b, c of a chapter
constexpr int STORY_LEVEL_COUNT = 4;
constexpr int STORY_MISSION_COUNT = STORY_CHAPTER_COUNT * STORY_SIDE_COUNT;
// Hover values when nothing is hovered.
constexpr int CHAPTER_NO_HOVER = STORY_CHAPTER_COUNT;
constexpr int SIDE_NO_HOVER = STORY_SIDE_COUNT;
constexpr int DIFFICULTY_NO_HOVER = STORY_LEVEL_COUNT;

// Pages of the select screen (storyPage).
constexpr int STORY_PAGE_CHAPTER = 0;
constexpr int STORY_PAGE_MISSION = 1;
constexpr int STORY_PAGE_DIFFICULTY = 2;

// The character who plays each story mission (chapter x side): the cut-in, equipment tab
// and loadout the mission uses.
constexpr int MISSION_CHARACTER[STORY_CHAPTER_COUNT][STORY_SIDE_COUNT] = {
    {0, 1, 8}, {3, 4, 5}, {2, 5, 6}, {6, 7, 8}, {8, 9, 7}, {10, 11, 8},
};
// The mission whose completion unlocks each character's reward (its first a or b mission).
constexpr int REWARD_MISSION[12] = {0, 1, 6, 3, 4, 7, 9, 10, 12, 13, 15, 16};

// Cut-in and equipment tab: where they wait off screen and where they come to rest.
constexpr int CUTIN_START_X = -640;
constexpr int CUTIN_REST_X = 320;
constexpr int EQTAB_START_X = 1280;
constexpr int EQTAB_REST_X = 160;

// The unlock banner: it slides in to x 0, rests for NOTICE_REST_FRAMES and slides out.
constexpr int NOTICE_START_X = 1280;
constexpr int NOTICE_Y = 280;
constexpr int NOTICE_STEP = 40;
constexpr int NOTICE_REST_FRAMES = 180;
// While a banner runs the scene is held just below fully shown.
constexpr int NOTICE_SCENE_FADE = 245;

// The page the story select shows: 0 chapters, 1 missions, 2 difficulty. The title and
// the closing page put it back to the chapter page.
extern int storyPage;

struct StorySelectState {
    int storyChapter = 0;      // the confirmed chapter, 0..5
    int storyDifficulty = 0;   // the confirmed difficulty level, 0..3
    int missionCharacter = 0;  // the character of the hovered, then confirmed, mission
    int chapterHover = CHAPTER_NO_HOVER;
    int chapterHoverPrev = CHAPTER_NO_HOVER;
    int sideHover = SIDE_NO_HOVER;
    int sideHoverPrev = SIDE_NO_HOVER;
    int difficultyHover = DIFFICULTY_NO_HOVER;
    int difficultyHoverPrev = DIFFICULTY_NO_HOVER;
    int cutInX = CUTIN_START_X;  // screen x of the mission page's cut-in
    int eqTabX = EQTAB_START_X;  // screen x of its equipment tab
    int noticeActive = 0;        // an unlock banner is running
    int noticeX = NOTICE_START_X;
    ImageHandle noticeImage = -1;
    int noticeCounter = 0;  // frames the banner has rested, 0..180
};
extern StorySelectState storySelect;

// Top-left corner of mission row s (0..2) and difficulty row L (0..3).
constexpr int STORY_SIDE_X = 150;
constexpr int STORY_DIFFICULTY_X = 540;
int SideY(int side);
int DifficultyY(int level);
// Screen position of chapter c's tile.
int ChapterTileX(int chapter);
int ChapterTileY(int chapter);
// Chapter 0 is always open; another is open unless its lock byte is 1.
bool ChapterUnlocked(int chapter);

// Derives every unlock from the cleared missions; only ever unlocks.
void UpdateUnlocks();
// Starts the banner for a flag that changed since the last look (free mode over a
// c-mission over a chapter) and remembers the flags as seen.
void UpdateUnlockNotice();
// The running banner over a faint dark layer; holds the scene below fully shown.
void DrawUnlockNotice();
// The hovered mission's character becomes the mission character.
void UpdateMissionCharacter();
// The mission page's cut-in and equipment tab sliding in while a mission is hovered.
void DrawMissionCutIn();
