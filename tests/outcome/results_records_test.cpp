// What the results keep: story progress, free-map records that only ever improve, the
// ten achievements, each stored at its offset of the 158-byte Save.dat and read back.

#include <cstring>

#include "outcome/outcome_fixture.h"

namespace {

class ResultsRecordsTest : public OutcomeTest {
protected:
    // The results of a battle whose board values are given directly.
    void Record(int mode, int map, int level, int finalScore, int rank) {
        battle.gameMode = mode;
        battle.battleMap = map;
        battle.difficultyLevel = level;
        results.finalScore = finalScore;
        results.resultRank = rank;
        RecordResults();
    }
    // Writes Save.dat, reads it back into a cleared save, and returns its bytes.
    std::vector<uint8_t> WriteAndReadBack() {
        WriteSaveFile();
        std::vector<uint8_t> bytes = SavedBytes();
        std::memset(&save, 0x77, sizeof save);
        ReadSaveFile();
        return bytes;
    }
    static int32_t Int32At(const std::vector<uint8_t>& b, int offset) {
        return int32_t(uint32_t(b[offset]) | uint32_t(b[offset + 1]) << 8 |
                       uint32_t(b[offset + 2]) << 16 | uint32_t(b[offset + 3]) << 24);
    }
};

TEST_F(ResultsRecordsTest, StoryClearIsKeptEvenByTimeUp) {
    // Time up in story mission 7 without a kill: 0 percent, combo 0, rank C, cleared.
    StartStoryMission(2, 3, 1, 7);
    battle.timeLeft = 0.0f;
    EndBattle();
    BattleFrame();
    EXPECT_EQ(results.killPercent, 0);
    EXPECT_EQ(results.comboScore, 0);
    EXPECT_EQ(results.resultRank, RANK_C);
    EXPECT_EQ(save.storyMissionUncleared[7], 0);
    // A later mission leaves earlier clears alone, and a replay keeps it cleared.
    Record(GAME_MODE_STORY, 3, 0, 0, RANK_C);
    battle.storyMission = 11;
    Record(GAME_MODE_STORY, 3, 0, 0, RANK_C);

    const std::vector<uint8_t> b = WriteAndReadBack();
    ASSERT_EQ(b.size(), size_t(SAVE_FILE_SIZE));
    for (int m = 0; m < 18; ++m) {
        const int cleared = m == 7 || m == 11;
        EXPECT_EQ(b[m], cleared ? 0 : 1) << m;
        EXPECT_EQ(save.storyMissionUncleared[m], cleared ? 0 : 1) << m;
    }
    // A story result keeps no free record.
    for (int m = 0; m < 6; ++m) {
        EXPECT_EQ(Int32At(b, 42 + 4 * m), 0);
        EXPECT_EQ(Int32At(b, 66 + 4 * m), RANK_N);
    }
}

TEST_F(ResultsRecordsTest, FreeRecordsOnlyEverImprove) {
    struct Step {
        int level, finalScore, rank;
        int bestScore, bestRank, bestLevel;
    } steps[] = {
        {1, 150956, RANK_A, 150956, RANK_A, 1},    // first result on the map
        {0, 200000, RANK_B, 200000, RANK_A, 1},    // better score, worse rank and level
        {2, 100000, RANK_S, 200000, RANK_S, 2},    // lower score, better rank: rank only
        {1, 199999, RANK_C, 200000, RANK_S, 2},    // worse in everything: nothing changes
        {3, 200001, RANK_SS, 200001, RANK_SS, 3},  // better in everything
        {3, 200001, RANK_SS, 200001, RANK_SS, 3},  // an equal result changes nothing
    };
    for (const Step& s : steps) {
        Record(GAME_MODE_FREE, 4, s.level, s.finalScore, s.rank);
        EXPECT_EQ(save.freeBestScore[4], s.bestScore) << s.finalScore;
        EXPECT_EQ(save.freeBestRank[4], s.bestRank) << s.finalScore;
        EXPECT_EQ(save.freeBestDifficulty[4], s.bestLevel) << s.finalScore;
    }
    // The other maps keep having no record.
    EXPECT_EQ(save.freeBestScore[3], 0);
    EXPECT_EQ(save.freeBestRank[5], RANK_N);

    const std::vector<uint8_t> b = WriteAndReadBack();
    EXPECT_EQ(Int32At(b, 42 + 4 * 4), 200001);
    EXPECT_EQ(Int32At(b, 66 + 4 * 4), RANK_SS);
    EXPECT_EQ(Int32At(b, 90 + 4 * 4), 3);
    EXPECT_EQ(Int32At(b, 66 + 4 * 3), RANK_N);
    EXPECT_EQ(save.freeBestScore[4], 200001);
    EXPECT_EQ(save.freeBestRank[4], RANK_SS);
    EXPECT_EQ(save.freeBestDifficulty[4], 3);
}

TEST_F(ResultsRecordsTest, TutorialKeepsNoRecord) {
    SaveData before = save;
    Record(GAME_MODE_TUTORIAL, TUTORIAL_MAP, 2, 999999, RANK_SS);
    EXPECT_EQ(std::memcmp(&before, &save, sizeof save), 0);
}

// Every achievement's condition just met and just missed, tested from every mode; the
// flag lands at offset 114 + index.
TEST_F(ResultsRecordsTest, EachAchievementMetAndNotMet) {
    struct Case {
        int index;
        void (*setUp)(bool met);
        int implied = -1;  // a weaker rank achievement the set-up meets as well
        int implied2 = -1;
    } cases[] = {
        {0,
         [](bool met) {
             for (int m = 0; m < 18; ++m)
                 save.storyMissionUncleared[m] = m % 3 == 2;  // every a and b cleared
             if (!met)
                 save.storyMissionUncleared[16] = 1;
         }},
        {1,
         [](bool met) {
             for (int m = 0; m < 18; ++m)
                 save.storyMissionUncleared[m] = m % 3 != 2;  // every c cleared
             if (!met)
                 save.storyMissionUncleared[2] = 1;
         }},
        {2,
         [](bool met) {
             for (int& r : save.freeBestRank)
                 r = RANK_A;
             if (!met)
                 save.freeBestRank[5] = RANK_B;
         }},
        {3,
         [](bool met) {
             for (int& r : save.freeBestRank)
                 r = RANK_S;
             if (!met)
                 save.freeBestRank[0] = RANK_A;
         },
         2},
        {4,
         [](bool met) {
             for (int& r : save.freeBestRank)
                 r = RANK_SS;
             if (!met)
                 save.freeBestRank[3] = RANK_S;
         },
         2, 3},
        {5,
         [](bool met) {
             for (int& s : save.freeBestScore)
                 s = 1000000;
             if (!met)
                 save.freeBestScore[1] = 999999;
         }},
        {6, [](bool met) { battle.maxCombo = met ? 150 : 149; }},
        {7, [](bool met) { save.totalShotsFired = met ? 1000000 : 999999; }},
        {8, [](bool met) { save.totalKills = met ? 5000 : 4999; }},
        {9,
         [](bool met) {
             for (int& d : save.freeBestDifficulty)
                 d = 3;
             if (!met)
                 save.freeBestDifficulty[2] = 2;
         }},
    };
    for (const Case& c : cases) {
        for (bool met : {true, false}) {
            for (int mode : {GAME_MODE_STORY, GAME_MODE_FREE, GAME_MODE_TUTORIAL}) {
                SetSaveDefaults();
                battle.maxCombo = 0;
                battle.storyMission = 0;
                c.setUp(met);
                // The result itself must not complete a condition: a free result
                // on map 0 with a bad rank and score, story mission 0.
                Record(mode, 0, 0, 0, RANK_C);
                // Stored and read back once per case; the other modes in memory.
                std::vector<uint8_t> b;
                if (mode == GAME_MODE_FREE)
                    b = WriteAndReadBack();
                for (int i = 0; i < ACHIEVEMENT_COUNT; ++i) {
                    const bool earned = (i == c.index && met) || i == c.implied || i == c.implied2;
                    EXPECT_EQ(save.achievementLocked[i], earned ? 0 : 1)
                        << "achievement " << c.index << " met " << met << " mode " << mode
                        << " flag " << i;
                    if (!b.empty()) {
                        EXPECT_EQ(b[114 + i], earned ? 0 : 1) << c.index << " byte " << i;
                    }
                }
            }
        }
    }
}

TEST_F(ResultsRecordsTest, ResultsCompleteTheStoryConditions) {
    // The last uncleared c mission is this battle's: the result earns achievement 1.
    for (int m = 0; m < 18; ++m)
        save.storyMissionUncleared[m] = m == 17;
    battle.storyMission = 17;
    Record(GAME_MODE_STORY, 5, 0, 0, RANK_C);
    EXPECT_EQ(save.achievementLocked[0], 0);
    EXPECT_EQ(save.achievementLocked[1], 0);
    // A free result that lifts the last map to rank S earns 2 and 3, not 4.
    SetSaveDefaults();
    for (int& r : save.freeBestRank)
        r = RANK_SS;
    save.freeBestRank[5] = RANK_N;
    Record(GAME_MODE_FREE, 5, 0, 0, RANK_S);
    EXPECT_EQ(save.achievementLocked[2], 0);
    EXPECT_EQ(save.achievementLocked[3], 0);
    EXPECT_EQ(save.achievementLocked[4], 1);
}

TEST_F(ResultsRecordsTest, EarnedAchievementsStayEarned) {
    save.achievementLocked[6] = 0;
    battle.maxCombo = 0;
    Record(GAME_MODE_FREE, 0, 0, 0, RANK_C);
    EXPECT_EQ(save.achievementLocked[6], 0);
}

// Only achievements earned since the set-up are shown, side by side in index order.
TEST_F(ResultsRecordsTest, NewAchievementsShownSideBySide) {
    save.achievementLocked[1] = 0;  // earned in an earlier battle
    std::memcpy(save.achievementSnapshot, save.achievementLocked, 10);
    save.achievementLocked[8] = 0;
    save.achievementLocked[3] = 0;
    RecClearLogs();
    DrawNewAchievements();
    std::vector<std::vector<int>> drawn;
    for (int i = 0; i < RecDrawCount(); ++i) {
        const RecDraw& d = RecDrawAt(i);
        for (int a = 0; a < 10; ++a) {
            if (d.handle == assets.achievementIcon[a])
                drawn.push_back({a, int(d.x), int(d.y), d.trans});
        }
    }
    const std::vector<std::vector<int>> expected = {{3, 626, 531, TRUE}, {8, 724, 531, TRUE}};
    EXPECT_EQ(drawn, expected);
}

}  // namespace
