// A running battle frame with busy pools takes nothing from the heap.

#include "battle/battle_fixture.h"
#include "support/alloc_counter.h"

namespace {

using BattleAllocTest = BattleTest;

TEST_F(BattleAllocTest, RunningFramesAllocateNothing) {
    StartBattle(0);  // burst rifle and auto shotgun
    P().lastShotTime = 0;
    // Busy pools: half of every pool live, with long lives so they stay.
    for (int i = 0; i < SHOT_COUNT; i += 2) {
        battle.shots[i] = Shot{true, 500, 100.0 + i, 300.0, 100.0 + i, 300.0, 0.5, 0, false, 25};
    }
    for (int i = 0; i < SHELL_CASE_COUNT; i += 2) {
        battle.shellCases[i] = ShellCase{true, 200.0, 200.0 + i, 400, 1.0, 0.0, SHELL_CASE};
    }
    for (int i = 0; i < SCORCH_COUNT; i += 2)
        battle.scorches[i] = Scorch{true, 300, 300, 800, 0.0};
    for (int i = 0; i < BLOOD_STAIN_COUNT; i += 2) {
        battle.bloodStains[i] = BloodStain{true, 400, 400, 800, 0.0};
    }
    for (int i = 0; i < 64; ++i) {
        InitEnemySlot(i, i % ENEMY_TYPE_COUNT, 0);
        EnemyTable[i].x = 100.0 + 10 * i;
        EnemyTable[i].y = 600.0;
    }

    Key(KEY_D, true);
    Key(KEY_W, true);
    AllocCounterStart();
    for (int frame = 0; frame < 240; ++frame) {
        // Click, hold, switch and reload in turn so every weapon path runs.
        Buttons(frame % 3 != 2, frame % 40 == 0);
        Key(KEY_R, frame % 50 == 25);
        BattleFrame();
    }
    const size_t allocations = AllocCounterStop();
    EXPECT_EQ(allocations, 0u);
    EXPECT_GT(save.totalShotsFired, 0);
}

}  // namespace

// ---- Enemies ---------------------------------------------------------------------

namespace {

TEST_F(BattleAllocTest, FramesWithEnemiesOfEveryBehaviourAllocateNothing) {
    StartBattle(0);
    // Every type (so every behaviour, the summoning boss included) at varied distances,
    // some dying, some stunned; the table has room for summons and the attack pool fills.
    for (int i = 0; i < 232; ++i) {
        InitEnemySlot(i, i % ENEMY_TYPE_COUNT, 0);
        EnemySlot& e = EnemyTable[i];
        e.x = 640.0 + (i % 17 - 8) * 40.0;
        e.y = 360.0 + (i % 13 - 6) * 50.0;
        e.angle = i * 0.1;
        e.hp = i % 31 == 0 ? 0 : e.hp;
        e.hitFlag = i % 7 == 0;
    }
    AllocCounterStart();
    BattleFrames(600);
    const size_t allocations = AllocCounterStop();
    EXPECT_EQ(allocations, 0u);
    EXPECT_GT(CountActive(battle.enemyAttacks), 0);
    EXPECT_GT(CountActive(battle.bloodStains), 0);
}

}  // namespace
