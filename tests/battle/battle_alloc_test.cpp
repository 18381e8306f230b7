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

// Busy combat with the air strike running: shots hitting a crowd, kills, blasts, bombs,
// attacks on the player, supplies picked up and popups rising.
TEST_F(BattleAllocTest, CombatWithASkillRunningAllocatesNothing) {
    for (int i = 0; i < 12; ++i)
        assets.attackImage[i] = 700 + i;
    StartBattle(1);  // air strike; pistol and bolt rifle
    battle.spawnCounter = battle.spawnBudget;
    P().lastShotTime = 0;
    for (int i = 0; i < ENEMY_SLOT_COUNT; ++i) {
        InitEnemySlot(i, i % ENEMY_TYPE_COUNT, 0);
        EnemyTable[i].x = 40.0 + (i % 32) * 38;
        EnemyTable[i].y = 90.0 + (i / 32) * 30;
    }
    for (int i = 0; i < SHOT_COUNT; ++i) {
        const double x = 40.0 + (i % 32) * 38;
        battle.shots[i] = Shot{true, 500, x, 400.0, x, 400.0, 0.0, i % 3, i % 7 == 0, 25};
    }
    for (int i = 0; i < 32; ++i) {
        const int kind = i % 12;
        battle.enemyAttacks[i] =
            EnemyAttack{true, assets.attackImage[kind], 600.0 + i, 360.0, 0.0, 0.5, 240, 30, 400};
    }
    for (int i = 0; i < 16; ++i)
        battle.supplies[i] = SupplyItem{true, 640, 360, 2055, 1, i % 3, 0.0};
    battle.skillActive = true;
    P().health = 1000.0f;

    AllocCounterStart();
    for (int frame = 0; frame < 400; ++frame) {
        Buttons(frame % 2 == 0, false);
        BattleFrame();
    }
    const size_t allocations = AllocCounterStop();
    EXPECT_EQ(allocations, 0u);
    EXPECT_GT(battle.killCount, 0);
    EXPECT_GT(CountActive(battle.scorches), 0);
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
