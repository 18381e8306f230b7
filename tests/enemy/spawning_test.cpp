// The spawn schedule of every map, the tier quotas, the budget and the edge entry.

#include "enemy/spawning.h"

#include <cmath>
#include <vector>

#include "enemy/enemy_fixture.h"

namespace {

class SpawningTest : public EnemyTest {
protected:
    // Runs one frame of the schedule and returns the types it spawned, in order; the
    // table is emptied again so it never fills.
    std::vector<int> SpawnFrame() {
        UpdateSpawning();
        std::vector<int> types;
        for (EnemySlot& e : EnemyTable) {
            if (e.active)
                types.push_back(TypeOf(e));
            e.active = false;
        }
        return types;
    }

    void StartMap(int map, int mode, int level) {
        battle.battleMap = map;
        battle.gameMode = mode;
        battle.difficultyLevel = level;
    }
};

// Each map's beat pattern as the schedule gives it: period, the every-beat type and three
// groups (divisor of the wave number, count, type) fired in this order.
struct ScheduleRow {
    int map;
    int period;
    int everyBeat;
    int group[3][3];
};
const ScheduleRow SCHEDULE[] = {
    {0, 180, 0, {{6, 4, 1}, {8, 4, 2}, {24, 1, 3}}},
    {1, 180, 4, {{6, 4, 5}, {8, 4, 6}, {24, 1, 7}}},
    {2, 180, 8, {{6, 4, 9}, {8, 4, 10}, {24, 1, 11}}},
    {3, 180, 12, {{6, 4, 13}, {8, 4, 14}, {24, 1, 15}}},
    {4, 180, 16, {{6, 4, 17}, {8, 4, 18}, {24, 1, 19}}},
    {5, 120, 20, {{6, 4, 21}, {8, 4, 22}, {24, 1, 23}}},
    {6, 300, 25, {{5, 4, 27}, {7, 3, 26}, {14, 1, 28}}},
};

TEST_F(SpawningTest, EveryMapSpawnsItsTypesOnItsBeats) {
    for (const ScheduleRow& row : SCHEDULE) {
        SCOPED_TRACE(row.map);
        SetUp();
        // Level 3 and story mode: quotas (96, 60, 40, 4) far above 24 beats' worth.
        StartMap(row.map, GAME_MODE_STORY, 3);
        const int beats = 24;
        for (int call = 1; call <= beats * row.period; ++call) {
            const std::vector<int> got = SpawnFrame();
            if (call % row.period != 0) {
                ASSERT_TRUE(got.empty()) << "call " << call;
                continue;
            }
            const int w = call / row.period;
            std::vector<int> want = {row.everyBeat};
            for (const auto& g : row.group) {
                if (w % g[0] == 0)
                    want.insert(want.end(), g[1], g[2]);
            }
            ASSERT_EQ(got, want) << "beat " << w;
        }
        EXPECT_EQ(battle.waveCounter, beats);
        EXPECT_EQ(battle.spawnClock, beats * row.period + 1);
    }
}

TEST_F(SpawningTest, CrowdedBeatsSpawnEveryGroupInOrder) {
    // Beat 24 of map 0 and beats 35 and 14 of the tutorial, written out.
    struct Beat {
        int map, mode, call;
        std::vector<int> types;
    };
    const Beat beats[] = {
        {0, GAME_MODE_FREE, 24 * 180, {0, 1, 1, 1, 1, 2, 2, 2, 2, 3}},
        {6, GAME_MODE_TUTORIAL, 35 * 300, {25, 27, 27, 27, 27, 26, 26, 26}},
        {6, GAME_MODE_TUTORIAL, 14 * 300, {25, 26, 26, 26, 28}},
    };
    for (const Beat& b : beats) {
        SetUp();
        StartMap(b.map, b.mode, 3);
        battle.spawnClock = b.call;
        battle.waveCounter = b.call / (b.map == 6 ? 300 : 180) - 1;
        EXPECT_EQ(SpawnFrame(), b.types) << "map " << b.map << " call " << b.call;
    }
}

TEST_F(SpawningTest, UnknownMapSpawnsNothingButTheClockRuns) {
    StartMap(7, GAME_MODE_FREE, 0);
    for (int i = 0; i < 600; ++i)
        EXPECT_TRUE(SpawnFrame().empty());
    EXPECT_EQ(battle.spawnClock, 601);
    EXPECT_EQ(battle.waveCounter, 0);
}

// Runs the schedule the way the battle frame does (only while the budget lasts) for a
// number of frames, keeping the enemies; returns the frames it ran.
int RunWhileBudgetLasts(int frames) {
    int ran = 0;
    for (int i = 0; i < frames && battle.spawnCounter < battle.spawnBudget; ++i, ++ran) {
        UpdateSpawning();
        EXPECT_LE(battle.spawnCounter, battle.spawnBudget);
    }
    return ran;
}

TEST_F(SpawningTest, QuotasOfAFreeBattleFillOnBeat24) {
    StartMap(0, GAME_MODE_FREE, 0);
    battle.spawnBudget = 50;
    // Through beat 23: 23 light, 12 medium (beats 6..18), 8 heavy (beats 8, 16), no boss.
    RunWhileBudgetLasts(23 * 180);
    EXPECT_EQ(battle.tierSpawned[0], 23);
    EXPECT_EQ(battle.tierSpawned[1], 12);
    EXPECT_EQ(battle.tierSpawned[2], 8);
    EXPECT_EQ(battle.tierSpawned[3], 0);
    // Beat 24 fills every quota (24, 15, 10, 1) and so the budget: the schedule stops.
    const int ran = RunWhileBudgetLasts(100000);
    EXPECT_EQ(ran, 180);
    const int quotas[4] = {24, 15, 10, 1};
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(battle.tierSpawned[t], quotas[t]);
    EXPECT_EQ(battle.spawnCounter, 50);
    EXPECT_EQ(CountActive(EnemyTable), 50);
}

TEST_F(SpawningTest, LightQuotaSkipsTheEveryBeatEnemyOtherTiersGoOn) {
    StartMap(0, GAME_MODE_FREE, 1);  // quotas 48, 30, 20, 2
    battle.spawnBudget = 100;
    battle.tierSpawned[ENEMY_TIER_LIGHT] = 48;
    battle.spawnClock = 6 * 180;
    battle.waveCounter = 5;
    UpdateSpawning();  // beat 6: the light enemy is refused, the four medium come
    EXPECT_EQ(battle.tierSpawned[ENEMY_TIER_LIGHT], 48);
    EXPECT_EQ(battle.tierSpawned[ENEMY_TIER_MEDIUM], 4);
    EXPECT_EQ(battle.spawnCounter, 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(TypeOf(EnemyTable[i]), 1);
    EXPECT_FALSE(EnemyTable[4].active);
}

TEST_F(SpawningTest, TutorialQuotasAdmitSevenOfTwelveMedium) {
    StartMap(6, GAME_MODE_TUTORIAL, 0);
    battle.spawnBudget = 25;
    RunWhileBudgetLasts(15 * 300);  // beats 5, 10 and 15 bring 4 x 27 each
    EXPECT_EQ(battle.tierSpawned[ENEMY_TIER_MEDIUM], 7);
    int medium = 0;
    for (const EnemySlot& e : EnemyTable)
        medium += e.active && TypeOf(e) == 27 ? 1 : 0;
    EXPECT_EQ(medium, 7);
    // The rest of the run: the quotas (12, 7, 5, 1) end it at the budget of 25.
    RunWhileBudgetLasts(100000);
    const int quotas[4] = {12, 7, 5, 1};
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(battle.tierSpawned[t], quotas[t]);
    EXPECT_EQ(battle.spawnCounter, 25);
}

TEST_F(SpawningTest, FullTierRefusesAndFullTableStillUsesQuotaAndBudget) {
    battle.difficultyLevel = 0;
    battle.gameMode = GAME_MODE_FREE;
    battle.tierSpawned[ENEMY_TIER_BOSS] = 1;
    TrySpawnEnemy(3);
    EXPECT_EQ(battle.tierSpawned[ENEMY_TIER_BOSS], 1);
    EXPECT_EQ(battle.spawnCounter, 0);
    EXPECT_EQ(CountActive(EnemyTable), 0);

    for (int i = 0; i < ENEMY_SLOT_COUNT; ++i)
        Place(i, 12, 10.0, 20.0);
    TrySpawnEnemy(0);
    EXPECT_EQ(battle.tierSpawned[ENEMY_TIER_LIGHT], 1);
    EXPECT_EQ(battle.spawnCounter, 1);
    for (const EnemySlot& e : EnemyTable) {
        ASSERT_EQ(TypeOf(e), 12);
        ASSERT_EQ(e.x, 10.0);
    }
}

TEST_F(SpawningTest, EnemiesEnterFiftyPixelsOutsideAnEdgeFacingThePlayer) {
    // Draw order: edge pair (0 top/bottom), then the position along it, then the side.
    struct Entry {
        int rands[3];
        double x, y;
    };
    const Entry entries[] = {
        {{0, 0, 0}, 0.0, -50.0}, {{0, 1280, 1}, 1280.0, 770.0}, {{0, 640, 1}, 640.0, 770.0},
        {{1, 0, 0}, -50.0, 0.0}, {{1, 720, 1}, 1330.0, 720.0},  {{1, 360, 0}, -50.0, 360.0},
    };
    battle.difficultyLevel = 2;
    for (const Entry& en : entries) {
        ClearEnemyTable();
        RecClearLogs();
        QueueRands({en.rands[0], en.rands[1], en.rands[2]});
        SpawnEnemy(0);
        const EnemySlot& e = EnemyTable[0];
        SCOPED_TRACE(testing::Message() << en.x << "," << en.y);
        EXPECT_TRUE(e.active);
        EXPECT_EQ(e.x, en.x);
        EXPECT_EQ(e.y, en.y);
        EXPECT_EQ(e.hp, 35 * 3);
        EXPECT_EQ(e.rangeOffset, 100);
        EXPECT_DOUBLE_EQ(e.angle, std::atan2(360.0 - en.y, 640.0 - en.x) + PI / 2);
        // Exactly the three draws, with these ranges.
        ASSERT_EQ(RecRandCallCount(), 3);
        EXPECT_EQ(RecRandCallMax(0), 1);
        EXPECT_EQ(RecRandCallMax(1), en.rands[0] == 0 ? 1280 : 720);
        EXPECT_EQ(RecRandCallMax(2), 1);
    }
    // From the bottom edge below the player the enemy faces straight up.
    EXPECT_NEAR(EnemyTable[0].angle, PI / 2, 1e-12);  // the last: from the left edge
    ClearEnemyTable();
    QueueRands({0, 640, 1});
    SpawnEnemy(0);
    EXPECT_NEAR(EnemyTable[0].angle, 0.0, 1e-12);
}

TEST_F(SpawningTest, SeededEntriesStayOnTheEdgesAndUseAllFour) {
    SRand(7);
    int edges[4] = {};
    for (int i = 0; i < 200; ++i) {
        ClearEnemyTable();
        SpawnEnemy(4);
        const EnemySlot& e = EnemyTable[0];
        const bool horizontal = e.y == -50.0 || e.y == 770.0;
        const bool vertical = e.x == -50.0 || e.x == 1330.0;
        ASSERT_TRUE(horizontal != vertical) << e.x << "," << e.y;
        if (horizontal) {
            ASSERT_TRUE(e.x >= 0 && e.x <= 1280 && e.x == std::floor(e.x));
            edges[e.y < 0 ? 0 : 1] += 1;
        } else {
            ASSERT_TRUE(e.y >= 0 && e.y <= 720 && e.y == std::floor(e.y));
            edges[e.x < 0 ? 2 : 3] += 1;
        }
    }
    for (int n : edges)
        EXPECT_GT(n, 20);
    EXPECT_EQ(battle.spawnCounter, 200);
}

}  // namespace
