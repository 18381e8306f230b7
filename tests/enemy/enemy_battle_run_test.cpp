// Whole battles with nobody at the controls: on every map enemies enter, walk and
// attack, and the same seed gives the same battle.

#include <cstring>
#include <vector>

#include "battle/battle_fixture.h"

namespace {

class EnemyBattleRunTest : public BattleTest {
protected:
    // What one run looked like.
    struct Run {
        int maxEnemies = 0;
        int maxAttacks = 0;
        bool moved = false;
        std::vector<double> finalState;  // live slots and the spawn counters at the end
    };

    void StartMap(int map) {
        if (map == TUTORIAL_MAP) {
            StartTutorialMission();
        } else {
            StartFreeMission(map, 0, 3);  // level 3: a 120 s limit, room for the run
        }
        battle.startCutIn = 0;
        battle.cutAlpha = 0;
        game.sceneFade = FADE_SHOWN;
        Aim(640, 100);
    }

    Run PlayMap(int map, int seed, int frames) {
        SetUp();
        SRand(seed);
        StartMap(map);
        Run r;
        for (int f = 0; f < frames; ++f) {
            EnemySlot before[ENEMY_SLOT_COUNT];
            std::memcpy(before, EnemyTable, sizeof before);
            // The attacks now hurt: the player is kept alive so the whole schedule runs.
            battle.player.health = HEALTH_MAX;
            BattleFrame();
            int live = 0;
            for (int i = 0; i < ENEMY_SLOT_COUNT; ++i) {
                const EnemySlot& e = EnemyTable[i];
                if (!e.active)
                    continue;
                live += 1;
                if (before[i].active && (e.x != before[i].x || e.y != before[i].y))
                    r.moved = true;
            }
            r.maxEnemies = std::max(r.maxEnemies, live);
            r.maxAttacks = std::max(r.maxAttacks, CountActive(battle.enemyAttacks));
        }
        for (int i = 0; i < ENEMY_SLOT_COUNT; ++i) {
            const EnemySlot& e = EnemyTable[i];
            if (!e.active)
                continue;
            r.finalState.insert(r.finalState.end(),
                                {double(i), double(e.image), e.x, e.y, e.angle, double(e.hp),
                                 double(e.actionTimer), double(e.rangeOffset)});
        }
        r.finalState.insert(
            r.finalState.end(),
            {double(battle.spawnClock), double(battle.waveCounter), double(battle.spawnCounter),
             double(CountActive(battle.enemyAttacks)), double(CountActive(battle.bloodStains))});
        return r;
    }
};

TEST_F(EnemyBattleRunTest, EnemiesEnterWalkAndAttackOnEveryMapTheSameForASeed) {
    for (int map = 0; map < MAP_COUNT; ++map) {
        SCOPED_TRACE(map);
        const Run a = PlayMap(map, 11, 3000);
        EXPECT_GE(battle.waveCounter, map == TUTORIAL_MAP ? 9 : 16);
        EXPECT_GT(battle.spawnCounter, 0);
        EXPECT_GT(a.maxEnemies, 0);
        EXPECT_TRUE(a.moved);
        EXPECT_GT(a.maxAttacks, 0);
        const Run b = PlayMap(map, 11, 3000);
        EXPECT_EQ(a.finalState, b.finalState);
    }
}

TEST_F(EnemyBattleRunTest, EnemiesOfTheMapOnlyAndAllInsideTheBudget) {
    // The tutorial's harmless four, and nothing but map 2's four on map 2.
    for (int map : {2, TUTORIAL_MAP}) {
        PlayMap(map, 3, 3000);
        const int first = map == TUTORIAL_MAP ? 25 : 4 * map;
        for (const EnemySlot& e : EnemyTable) {
            if (!e.active || IsMinion(e))
                continue;
            const int type = e.image - 1000;
            EXPECT_GE(type, first);
            EXPECT_LE(type, first + 3);
        }
        EXPECT_LE(battle.spawnCounter, battle.spawnBudget);
    }
}

}  // namespace
