// The results screen: kill percentage, combo score, multiplier, final score and rank
// on the board, the records and achievements they earn, and Space to leave.

#include "outcome/results.h"

#include "app/assets.h"
#include "app/game_state.h"
#include "app/input.h"
#include "app/save_data.h"
#include "app/sound.h"
#include "battle/battle_state.h"
#include "outcome/outcome_local.h"
#include "platform/platform.h"

ResultsState results;

namespace {

// Left edges of the digits counted back from the right edge: units first. The thousands
// and the millions sit one 6-pixel gap further left, like digit-group separators.
constexpr int DIGIT_OFFSET[7] = {26, 52, 78, 110, 136, 162, 194};

// Board rows: right edge and top of each number.
constexpr int BOARD_RIGHT = 1160;
constexpr int BOARD_MIDDLE = 893;
constexpr int ROW_SCORE = 119;
constexpr int ROW_KILLS = 206;
constexpr int ROW_COMBO = 293;
constexpr int ROW_MULTIPLIER = 380;
constexpr int ROW_FINAL = 467;

// Achievement thresholds.
constexpr int COMBO_ACHIEVEMENT = 150;
constexpr int SCORE_ACHIEVEMENT = 1000000;
constexpr int SHOTS_ACHIEVEMENT = 1000000;
constexpr int KILLS_ACHIEVEMENT = 5000;

// True when every story mission of the given sides (a, b or c) is cleared.
bool StorySidesCleared(bool abSides) {
    for (int m = 0; m < 18; ++m) {
        const bool isC = m % 3 == 2;
        if (isC != abSides && save.storyMissionUncleared[m] != 0)
            return false;
    }
    return true;
}

// True when the test holds for every free-mode map.
template <typename Test>
bool OnEveryFreeMap(Test test) {
    for (int m = 0; m < FREE_MAP_COUNT; ++m) {
        if (!test(m))
            return false;
    }
    return true;
}

void TestAchievements() {
    const bool met[ACHIEVEMENT_COUNT] = {
        StorySidesCleared(true),
        StorySidesCleared(false),
        OnEveryFreeMap([](int m) { return save.freeBestRank[m] <= RANK_A; }),
        OnEveryFreeMap([](int m) { return save.freeBestRank[m] <= RANK_S; }),
        OnEveryFreeMap([](int m) { return save.freeBestRank[m] <= RANK_SS; }),
        OnEveryFreeMap([](int m) { return save.freeBestScore[m] >= SCORE_ACHIEVEMENT; }),
        battle.maxCombo >= COMBO_ACHIEVEMENT,
        save.totalShotsFired >= SHOTS_ACHIEVEMENT,
        save.totalKills >= KILLS_ACHIEVEMENT,
        OnEveryFreeMap([](int m) { return save.freeBestDifficulty[m] == 3; }),
    };
    // Granting only ever clears a flag: an achievement once earned stays earned.
    for (int i = 0; i < ACHIEVEMENT_COUNT; ++i) {
        if (met[i])
            save.achievementLocked[i] = 0;
    }
}

void DrawBoard() {
    DrawNumber(battle.score, BOARD_RIGHT, ROW_SCORE);
    DrawNumber(results.killPercent, BOARD_MIDDLE, ROW_KILLS);
    DrawNumber(results.killPercent * 100, BOARD_RIGHT, ROW_KILLS);
    DrawNumber(results.comboScore, BOARD_MIDDLE, ROW_COMBO);
    DrawNumber(results.comboScore * 1000, BOARD_RIGHT, ROW_COMBO);
    DrawMultiplier();
    DrawNumber(results.finalScore, BOARD_RIGHT, ROW_FINAL);
}

}  // namespace

void ComputeResultValues() {
    ResultsState& r = results;
    // A battle without an enemy budget has no share of it to show.
    if (battle.spawnBudget > 0) {
        r.killPercent = int(100.0 / battle.spawnBudget * battle.killCount);
    } else {
        r.killPercent = 0;
    }
    // The percentage per kill times the longest chain, in floating point.
    r.comboScore = 0;
    if (battle.killCount != 0) {
        const double combo = double(r.killPercent) / battle.killCount * battle.maxCombo;
        r.comboScore = combo >= COMBO_SCORE_MAX ? COMBO_SCORE_MAX : int(combo);
    }
    r.scoreMultiplier = 5 * battle.difficultyLevel + 5;
    r.finalScore =
        r.scoreMultiplier * (1000 * r.comboScore + 100 * r.killPercent + battle.score) / 10;
}

void ComputeRank() {
    const int rankScore = results.scoreMultiplier * (results.comboScore + results.killPercent) / 10;
    if (rankScore >= 300) {
        results.resultRank = RANK_SS;
    } else if (rankScore >= 200) {
        results.resultRank = RANK_S;
    } else if (rankScore >= 150) {
        results.resultRank = RANK_A;
    } else if (rankScore >= 100) {
        results.resultRank = RANK_B;
    } else {
        results.resultRank = RANK_C;
    }
}

void DrawRank() {
    const int rank = results.resultRank;
    if (rank < RANK_SS || rank > RANK_N)
        return;
    DrawRotaGraph(380, 360, 1.0, 0.0, assets.rank[rank], TRUE);
}

void DrawNumber(int value, int rightX, int y) {
    // Negative values have no digits on the sheet; they show as 0.
    if (value < 0)
        value = 0;
    if (value > DRAWN_NUMBER_MAX)
        value = DRAWN_NUMBER_MAX;
    int place = 0;
    do {
        DrawGraph(rightX - DIGIT_OFFSET[place], y, assets.number26x48[value % 10], TRUE);
        value /= 10;
        ++place;
    } while (value > 0);
}

void DrawMultiplier() {
    int v = results.scoreMultiplier;
    if (v > 99)
        v = 99;
    if (v < 0)
        v = 0;
    DrawGraph(1100, ROW_MULTIPLIER, assets.number26x48[v / 10], TRUE);
    DrawGraph(1134, ROW_MULTIPLIER, assets.number26x48[v % 10], TRUE);
}

void RecordResults() {
    if (battle.gameMode == GAME_MODE_STORY) {
        save.storyMissionUncleared[battle.storyMission] = 0;
    } else if (battle.gameMode == GAME_MODE_FREE) {
        // Each record only ever improves.
        const int m = battle.battleMap;
        if (results.finalScore > save.freeBestScore[m])
            save.freeBestScore[m] = results.finalScore;
        if (results.resultRank < save.freeBestRank[m])
            save.freeBestRank[m] = results.resultRank;
        if (battle.difficultyLevel > save.freeBestDifficulty[m])
            save.freeBestDifficulty[m] = battle.difficultyLevel;
    }
    TestAchievements();
}

bool AchievementIsNew(int i) {
    return save.achievementLocked[i] == 0 && save.achievementSnapshot[i] == 1;
}

void DrawNewAchievements() {
    int n = 0;
    for (int i = 0; i < ACHIEVEMENT_COUNT; ++i) {
        if (AchievementIsNew(i)) {
            DrawGraph(626 + 98 * n, 531, assets.achievementIcon[i], TRUE);
            ++n;
        }
    }
}

void ReturnFromResults() {
    switch (battle.gameMode) {
        case GAME_MODE_STORY:
            game.scene = SCENE_STORY_DEBRIEFING;
            break;
        case GAME_MODE_FREE:
            game.scene = SCENE_FREE_SELECT;
            break;
        default:
            game.scene = SCENE_TITLE;
            break;
    }
}

void UpdateResults() {
    if (game.sceneFade <= FADE_SHOWN) {
        game.sceneFade += 5;
        if (game.sceneFade > FADE_SHOWN)
            game.sceneFade = FADE_SHOWN;
    }
    battle.skillActive = false;
    battle.skillWasActive = false;
    sound.stopHeartbeat = 1;
    if (CheckSoundMem(sound.musicSlot[MUSIC_TITLE]) != 1)
        RequestMusic(MUSIC_TITLE);

    DrawGraph(0, 0, assets.mapBackground[battle.battleMap], TRUE);
    DrawGraph(0, 0, assets.clearBoard, TRUE);
    ComputeResultValues();
    DrawBoard();
    ComputeRank();
    DrawRank();
    RecordResults();
    DrawNewAchievements();

    if (!DrawOutcomeFade())
        return;
    if (KeyPressed(KEY_SPACE)) {
        RequestEffect(SE_GO);
        ReturnFromResults();
        WriteSaveFile();
        game.sceneFade = 0;
    }
}
