#pragma once
// The help page and the achievements board: static screens with only the way back.

constexpr int ACHIEVEMENT_COUNT = 10;

// Top-left of achievement k's icon on the board: two columns of five.
int AchievementIconX(int k);
int AchievementIconY(int k);
// The icon of every earned achievement in its slot; unearned slots stay empty.
void DrawAchievementIcons();
