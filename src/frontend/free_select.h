#pragma once
// The free mission select: a map, a character and a level, with each map's best score
// and rank shown while its tile is hovered. Its state is kept across visits.

#include "battle/battle_state.h"

constexpr int FREE_CHARACTER_COUNT = 12;
constexpr int FREE_LEVEL_COUNT = 4;

enum FreePage : int {
    FREE_PAGE_MAP = 0,
    FREE_PAGE_CHARACTER = 1,
    FREE_PAGE_LEVEL = 2,
};

struct FreeSelectState {
    int freePage = FREE_PAGE_MAP;  // 0 whenever the scene is left
    int freeMap = 0;               // confirmed choices
    int freeCharacter = 0;
    // Hovered item of each page (the count itself when none) and its previous evaluation.
    int mapHover = FREE_MAP_COUNT;
    int mapHoverPrev = FREE_MAP_COUNT;
    int characterHover = FREE_CHARACTER_COUNT;
    int characterHoverPrev = FREE_CHARACTER_COUNT;
    int difficultyHover = FREE_LEVEL_COUNT;
    int difficultyHoverPrev = FREE_LEVEL_COUNT;
    // The hovered character's pictures: front cut-in, faint large copy, equipment tab.
    int freeCutInX = -300;
    int freeCutInBackX = 1480;
    int freeEqTabX = 1280;
};
extern FreeSelectState freeSelect;

// Top-left corner of map tile k and of character tile k.
int MapTileX(int map);
int MapTileY(int map);
int CharacterTileX(int character);
int CharacterTileY(int character);
// Top-left corner of level row L (0..3).
constexpr int LEVEL_ROW_X = 540;
int LevelRowY(int level);

// A best score in the selection digits, right-aligned at y 180, up to seven digits.
void DrawBestScore(int value);
// The hovered character's pictures sliding in (with the previous frame's hover).
void DrawFreeCutIn();
