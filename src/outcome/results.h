#pragma once
// The results screen after a completed or timed-out battle: the board's values, the
// rank, the records and achievements, and the way back. One instance, `results`, holds
// the values of the current board (recomputed every frame from the frozen battle).

#include <cstdint>

#include "battle/battle_state.h"

// Lower is better; RANK_N is only the "no record yet" value of a free map.
enum Rank : int {
    RANK_SS = 0,
    RANK_S = 1,
    RANK_A = 2,
    RANK_B = 3,
    RANK_C = 4,
    RANK_N = 5,
};

constexpr int ACHIEVEMENT_COUNT = 10;
// The largest value the digit row draws.
constexpr int DRAWN_NUMBER_MAX = 9999999;
constexpr int COMBO_SCORE_MAX = 999;

struct ResultsState {
    int killPercent;      // kills as a percentage of the enemy budget
    int comboScore;       // the kill chain's share of the result, at most 999
    int scoreMultiplier;  // 5, 10, 15 or 20 by difficulty
    int finalScore;
    int resultRank;  // Rank
};

extern ResultsState results;

// One frame of the results; runs instead of the battle while missionOver is set.
void UpdateResults();

// The board's values from the frozen battle fields (all but the rank).
void ComputeResultValues();
// resultRank from the rank score of the board's values.
void ComputeRank();
// The rank picture centred on the board.
void DrawRank();
// Story progress, free-map records and the achievement tests, into the save data.
void RecordResults();
// The achievements earned since the battle was set up, side by side in index order.
void DrawNewAchievements();
// Chooses the scene after the results by game mode.
void ReturnFromResults();
// A non-negative number right-aligned at rightX in the 26 x 48 digits (no leading zeros).
void DrawNumber(int value, int rightX, int y);
// The score multiplier as two digits.
void DrawMultiplier();
// True when achievement i was earned since the battle was set up.
bool AchievementIsNew(int i);
