// The results board's arithmetic and its number drawing: kill percentage, combo score,
// multiplier, final score, rank, and the digits of the 26 x 48 sheet.

#include "outcome/outcome_fixture.h"

namespace {

using ResultsValuesTest = OutcomeTest;

// The rank score is multiplier x (combo score + kill percentage) / 10; with the
// multiplier 10 it is the plain sum. Every threshold, and one either side.
TEST_F(ResultsValuesTest, RankAtAndAroundEveryThreshold) {
    struct Case {
        int multiplier, combo, percent, rank;
    } cases[] = {
        {10, 0, 0, RANK_C},
        {10, 49, 50, RANK_C},
        {10, 50, 50, RANK_B},
        {10, 51, 50, RANK_B},
        {10, 49, 100, RANK_B},
        {10, 50, 100, RANK_A},
        {10, 51, 100, RANK_A},
        {10, 99, 100, RANK_A},
        {10, 100, 100, RANK_S},
        {10, 101, 100, RANK_S},
        {10, 199, 100, RANK_S},
        {10, 200, 100, RANK_SS},
        {10, 201, 100, RANK_SS},
        {10, 999, 100, RANK_SS},
        // Level 3: 20 x 150 / 10 = 300; 20 x 149 / 10 = 298.
        {20, 50, 100, RANK_SS},
        {20, 49, 100, RANK_S},
        // Level 0: 5 x 39 / 10 = 19 (integer division), 5 x 200 / 10 = 100.
        {5, 0, 39, RANK_C},
        {5, 100, 100, RANK_B},
        {5, 99, 100, RANK_C},
        // Level 2: 15 x 134 / 10 = 201, 15 x 133 / 10 = 199.
        {15, 34, 100, RANK_S},
        {15, 33, 100, RANK_A},
    };
    for (const Case& c : cases) {
        results.scoreMultiplier = c.multiplier;
        results.comboScore = c.combo;
        results.killPercent = c.percent;
        results.resultRank = -1;
        ComputeRank();
        EXPECT_EQ(results.resultRank, c.rank)
            << c.multiplier << " x (" << c.combo << " + " << c.percent << ")";
    }
}

// Kill percentage in floating point, combo score as the int percentage divided by the
// kills in floating point times the longest chain, capped at 999.
TEST_F(ResultsValuesTest, KillPercentAndComboScore) {
    struct Case {
        int budget, kills, maxCombo, percent, combo;
    } cases[] = {
        {50, 0, 0, 0, 0},           // time up without a kill
        {50, 0, 30, 0, 0},          // no kill: no combo score, whatever the chain
        {50, 50, 50, 100, 100},     // all killed in one chain
        {200, 150, 40, 75, 20},     // 75 / 150 x 40: 0.5 per kill, not integer 0
        {150, 100, 7, 66, 4},       // 66.67 -> 66; 0.66 x 7 = 4.62 -> 4
        {150, 150, 1, 100, 0},      // 100.0 / 150 x 150 is 100; 100 / 150 x 1 -> 0
        {25, 25, 25, 100, 100},     // the tutorial forced to completion with a chain
        {25, 25, 0, 100, 0},        // ... and without one
        {100, 100, 998, 100, 998},  // just under the cap
        {100, 100, 999, 100, 999},  // at the cap
        {100, 100, 1000, 100, 999},
        {50, 10, 999, 20, 999},  // 2 x 999 capped
        {200, 201, 10, 100, 4},  // one kill past the budget: 100.5 -> 100
        {0, 0, 0, 0, 0},         // no budget at all: no division by zero
        {0, 3, 3, 0, 0},
    };
    for (const Case& c : cases) {
        battle.spawnBudget = c.budget;
        battle.killCount = c.kills;
        battle.maxCombo = c.maxCombo;
        ComputeResultValues();
        EXPECT_EQ(results.killPercent, c.percent)
            << c.budget << "/" << c.kills << "/" << c.maxCombo;
        EXPECT_EQ(results.comboScore, c.combo) << c.budget << "/" << c.kills << "/" << c.maxCombo;
    }
}

TEST_F(ResultsValuesTest, MultiplierAndFinalScore) {
    struct Case {
        int level, budget, kills, maxCombo, score, multiplier, finalScore;
    } cases[] = {
        // 5 x (0 + 0 + 0) / 10
        {0, 50, 0, 0, 0, 5, 0},
        // 10 x (1000 x 20 + 100 x 75 + 123456) / 10 = 150956
        {1, 200, 150, 40, 123456, 10, 150956},
        // 15 x (100000 + 10000 + 3) / 10 = 165004 (truncated from 165004.5)
        {2, 25, 25, 25, 3, 15, 165004},
        // The largest board: 20 x (999000 + 10000 + 9999999) / 10 = 22017998
        {3, 100, 100, 5000, 9999999, 20, 22017998},
    };
    for (const Case& c : cases) {
        battle.difficultyLevel = c.level;
        battle.spawnBudget = c.budget;
        battle.killCount = c.kills;
        battle.maxCombo = c.maxCombo;
        battle.score = c.score;
        ComputeResultValues();
        EXPECT_EQ(results.scoreMultiplier, c.multiplier) << c.level;
        EXPECT_EQ(results.finalScore, c.finalScore) << c.level;
    }
}

// Right-aligned digits, units at rightX - 26, with the wider steps before the
// thousands and the millions; no leading zeros; 9999999 at most; never a cell outside
// the sheet.
TEST_F(ResultsValuesTest, NumberDigitsByPositionAndCell) {
    using D = std::vector<std::vector<int>>;
    // Seven nines: the largest number drawn, with the wider steps before the thousands
    // (1050) and the millions (966).
    const D allNines = {{9, 1134, 100}, {9, 1108, 100}, {9, 1082, 100}, {9, 1050, 100},
                        {9, 1024, 100}, {9, 998, 100},  {9, 966, 100}};
    struct Case {
        int value;
        D digits;
    } cases[] = {
        {0, {{0, 1134, 100}}},
        {7, {{7, 1134, 100}}},
        {10, {{0, 1134, 100}, {1, 1108, 100}}},
        {1000, {{0, 1134, 100}, {0, 1108, 100}, {0, 1082, 100}, {1, 1050, 100}}},
        {9999999, allNines},
        {1234567,
         {{7, 1134, 100},
          {6, 1108, 100},
          {5, 1082, 100},
          {4, 1050, 100},
          {3, 1024, 100},
          {2, 998, 100},
          {1, 966, 100}}},
        // 10000000 and more show as 9999999.
        {10000000, allNines},
        {2147483647, allNines},
        // A negative number has no cells on the sheet: it shows as 0.
        {-5, {{0, 1134, 100}}},
    };
    for (const Case& c : cases) {
        RecClearLogs();
        DrawNumber(c.value, 1160, 100);
        EXPECT_EQ(Digits(), c.digits) << c.value;
        for (int i = 0; i < RecDrawCount(); ++i) {
            EXPECT_EQ(RecDrawAt(i).op, REC_DRAW_GRAPH);
            EXPECT_EQ(RecDrawAt(i).trans, TRUE);
        }
    }
}

TEST_F(ResultsValuesTest, MultiplierAsTwoDigits) {
    using D = std::vector<std::vector<int>>;
    struct Case {
        int multiplier;
        D digits;
    } cases[] = {
        {5, {{0, 1100, 380}, {5, 1134, 380}}},   {10, {{1, 1100, 380}, {0, 1134, 380}}},
        {15, {{1, 1100, 380}, {5, 1134, 380}}},  {20, {{2, 1100, 380}, {0, 1134, 380}}},
        {98, {{9, 1100, 380}, {8, 1134, 380}}},  {99, {{9, 1100, 380}, {9, 1134, 380}}},
        {150, {{9, 1100, 380}, {9, 1134, 380}}},
    };
    for (const Case& c : cases) {
        RecClearLogs();
        results.scoreMultiplier = c.multiplier;
        DrawMultiplier();
        EXPECT_EQ(Digits(), c.digits) << c.multiplier;
    }
}

TEST_F(ResultsValuesTest, RankPictureCentredOnTheBoard) {
    for (int rank = RANK_SS; rank <= RANK_C; ++rank) {
        RecClearLogs();
        results.resultRank = rank;
        DrawRank();
        ASSERT_EQ(RecDrawCount(), 1);
        const RecDraw& d = RecDrawAt(0);
        EXPECT_EQ(d.op, REC_DRAW_ROTA);
        EXPECT_EQ(d.handle, assets.rank[rank]);
        EXPECT_EQ(d.x, 380);
        EXPECT_EQ(d.y, 360);
        EXPECT_EQ(d.scale, 1.0);
        EXPECT_EQ(d.angle, 0.0);
        EXPECT_EQ(d.trans, TRUE);
    }
}

}  // namespace
