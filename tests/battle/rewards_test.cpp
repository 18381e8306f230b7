// Kill rewards, the chain and its multiplier, time-bonus popups and supplies.

#include <cmath>

#include "battle/combat_fixture.h"
#include "battle/player_move.h"

namespace {

using RewardTest = CombatTest;

// Time bonus and popup picture by tier; kill count and the lifetime total.
TEST_F(RewardTest, KillExtendsTheTimeByTier) {
    const struct {
        int type;
        float bonus;
    } cases[] = {{0, 1.0f}, {1, 2.0f}, {2, 5.0f}, {3, 10.0f}};
    save.totalKills = 41;
    for (const auto& c : cases) {
        battle.timeLeft = 100.0f;
        ClearPool(battle.timeBonusPopups);
        EnemySlot& e = Enemy(0, c.type, 250.7, 333.9);
        AwardKill(e);
        EXPECT_EQ(battle.timeLeft, 100.0f + c.bonus) << c.type;
        const TimeBonusPopup& t = battle.timeBonusPopups[0];
        ASSERT_TRUE(t.active);
        EXPECT_EQ(t.x, 250);
        EXPECT_EQ(t.y, 333);
        EXPECT_EQ(t.baseY, 333);
        EXPECT_EQ(t.age, 0);
        EXPECT_EQ(t.image, 800 + int(e.tier)) << c.type;
    }
    EXPECT_EQ(battle.killCount, 4);
    EXPECT_EQ(save.totalKills, 45);
}

// A minion feeds the chain and the score but not the kill count, time or popups.
TEST_F(RewardTest, MinionKeepsTheChainButCountsNoKill) {
    battle.timeLeft = 100.0f;
    battle.combo = 3.0f;
    battle.comboTimer = 12;
    EnemySlot& m = Enemy(0, MINION_TYPE, 300.0, 300.0);
    AwardKill(m);
    EXPECT_EQ(battle.killCount, 0);
    EXPECT_EQ(battle.timeLeft, 100.0f);
    EXPECT_EQ(CountActive(battle.timeBonusPopups), 0);
    EXPECT_EQ(battle.combo, 4.0f);
    EXPECT_EQ(battle.comboTimer, COMBO_WINDOW);
    EXPECT_EQ(battle.score, 10);
}

// Points by the chain length counted with this kill.
TEST_F(RewardTest, ScoreMultiplierByChain) {
    const struct {
        float comboBefore;
        int value;
        int points;
    } cases[] = {
        {0, 1250, 1250}, {3, 1250, 1250}, {4, 1250, 1875},  {8, 1250, 1875},
        {4, 25, 37},     {9, 500, 1000},  {18, 500, 1000},  {19, 500, 1500},
        {48, 500, 1500}, {49, 500, 2000}, {78, 500, 2000},  {79, 500, 2500},
        {98, 500, 2500}, {99, 500, 5000}, {500, 500, 5000}, {999, 500, 5000},
    };
    EnemySlot& e = Enemy(0, 0, 300.0, 300.0);
    for (const auto& c : cases) {
        e.score = c.value;
        battle.score = 1000;
        battle.combo = c.comboBefore;
        AwardKill(EnemyTable[0]);
        EXPECT_EQ(battle.score, 1000 + c.points) << c.comboBefore << " " << c.value;
    }
}

TEST_F(RewardTest, SkillKillAddsFiveHundredBeforeTheMultipliedPoints) {
    battle.skillActive = true;
    battle.combo = 99.0f;
    AwardKill(Enemy(0, 0, 300.0, 300.0));  // score 500, the hundredth kill
    EXPECT_EQ(battle.score, 500 + 5000);
}

TEST_F(RewardTest, ScoreAndChainStopAtTheirCaps) {
    battle.score = 9999000;
    battle.combo = 998.0f;
    AwardKill(Enemy(0, 3, 300.0, 300.0));  // score 50000
    EXPECT_EQ(battle.score, SCORE_MAX);
    EXPECT_EQ(battle.combo, 999.0f);
    AwardKill(EnemyTable[0]);
    EXPECT_EQ(battle.combo, 999.0f);
    EXPECT_EQ(battle.score, SCORE_MAX);
}

// A boss killed with 595 seconds left: the frame ends at the 600-second cap.
TEST_F(RewardTest, TimeBonusIsCutAtTheEndOfTheFrame) {
    battle.timeLeft = 595.0f;
    Enemy(0, 3, 400.0, 300.0, 1);
    PutShot(0, 400.0, 300.0, 400.0, 300.0, 0.0);
    BattleFrame();
    EXPECT_EQ(battle.killCount, 1);
    EXPECT_EQ(battle.timeLeft, TIME_LEFT_MAX);
}

// The chain breaks 301 frames after its last kill, never while the skill runs.
TEST_F(RewardTest, ChainTimerRunsOutAndResetsTheChain) {
    AwardKill(Enemy(0, 0, 300.0, 300.0));
    EXPECT_EQ(battle.combo, 1.0f);
    for (int frame = 1; frame <= 300; ++frame)
        UpdateShotHits();
    EXPECT_EQ(battle.comboTimer, 0);
    EXPECT_EQ(battle.combo, 1.0f);
    UpdateShotHits();
    EXPECT_EQ(battle.combo, 0.0f);

    AwardKill(EnemyTable[0]);
    battle.skillActive = true;
    for (int frame = 1; frame <= 400; ++frame)
        UpdateShotHits();
    EXPECT_EQ(battle.comboTimer, COMBO_WINDOW);
    EXPECT_EQ(battle.combo, 1.0f);
}

// A popup rises 50 pixels along a quarter sine and is gone after 61 frames.
TEST_F(RewardTest, PopupRisesAndExpires) {
    SpawnTimeBonusPopup(100.0, 300.0, 2);
    const TimeBonusPopup& t = battle.timeBonusPopups[0];
    UpdateTimeBonusPopups();
    EXPECT_EQ(t.y, 300);
    for (int i = 0; i < 30; ++i)
        UpdateTimeBonusPopups();
    EXPECT_EQ(t.y, 264);  // 300 - 35.36
    for (int i = 0; i < 29; ++i)
        UpdateTimeBonusPopups();
    EXPECT_TRUE(t.active);
    EXPECT_EQ(t.age, 60);
    UpdateTimeBonusPopups();
    EXPECT_EQ(t.y, 250);
    EXPECT_FALSE(t.active);
}

// ---- Supplies ---------------------------------------------------------------------

class SupplyTest : public CombatTest {
protected:
    SupplyItem& Drop(int kind, int dx = 0, int dy = 0) {
        battle.supplies[0] = SupplyItem{true, 640 + dx, 360 + dy, 2055, 900 + kind, kind, 0.0};
        return battle.supplies[0];
    }
    void Loadout(int w0, int w1) {
        P().slotWeapon[0] = w0;
        P().slotWeapon[1] = w1;
        P().currentWeapon = w0;
    }
};

TEST_F(SupplyTest, PickedUpWithinTwentyFivePixels) {
    P().health = 500.0f;
    const SupplyItem& s = Drop(SUPPLY_H, 15, 20);  // exactly 25
    UpdateSupplyPickup();
    EXPECT_FALSE(s.active);
    Drop(SUPPLY_H, 26, 0);
    UpdateSupplyPickup();
    EXPECT_TRUE(s.active);
}

TEST_F(SupplyTest, HealthSupply) {
    const struct {
        float before, after;
        bool taken;
    } cases[] = {{1000.0f, 1200.0f, true}, {700.0f, 1060.0f, true}, {1200.0f, 1200.0f, false}};
    for (const auto& c : cases) {
        ClearRequests();
        P().health = c.before;
        const SupplyItem& s = Drop(SUPPLY_H);
        UpdateSupplyPickup();
        EXPECT_EQ(P().health, c.after) << c.before;
        EXPECT_EQ(s.active, !c.taken) << c.before;
        EXPECT_EQ(Requested(SE_GET_H), c.taken) << c.before;
    }
    // Used up for nothing during the heal skill.
    ClearRequests();
    P().skillType = SKILL_HEAL;
    battle.skillActive = true;
    P().health = 500.0f;
    const SupplyItem& s = Drop(SUPPLY_H);
    UpdateSupplyPickup();
    EXPECT_FALSE(s.active);
    EXPECT_EQ(P().health, 500.0f);
    EXPECT_FALSE(Requested(SE_GET_H));
}

TEST_F(SupplyTest, SkillSupply) {
    const struct {
        float before, after;
        bool running, taken;
    } cases[] = {{0.0f, 200.0f, false, true},
                 {500.0f, 600.0f, false, true},
                 {600.0f, 600.0f, false, false},
                 {100.0f, 100.0f, true, false}};
    for (const auto& c : cases) {
        ClearRequests();
        battle.skillGauge = c.before;
        battle.skillActive = c.running;
        const SupplyItem& s = Drop(SUPPLY_S);
        UpdateSupplyPickup();
        EXPECT_EQ(battle.skillGauge, c.after) << c.before;
        EXPECT_EQ(s.active, !c.taken) << c.before;
        EXPECT_EQ(Requested(SE_GET_S), c.taken) << c.before;
    }
}

// Rounds per A supply by the weapon's class, for the slot-0 weapon.
TEST_F(SupplyTest, AmmunitionByClass) {
    const struct {
        int weapon, gain;
    } cases[] = {{4, 50}, {1, 30},  {5, 50}, {10, 64}, {9, 30},
                 {21, 2}, {16, 12}, {11, 5}, {13, 10}};
    for (const auto& c : cases) {
        Loadout(c.weapon, 9);
        P().reserve[0] = 0;
        P().reserve[1] = 0;
        const SupplyItem& s = Drop(SUPPLY_A);
        UpdateSupplyPickup();
        EXPECT_FALSE(s.active);
        EXPECT_EQ(P().reserve[0], c.gain) << c.weapon;
        EXPECT_EQ(P().reserve[1], 30);
        EXPECT_TRUE(Requested(SE_GET_A));
    }
}

// Slot 0 caps at ten magazines, slot 1 at six; one slot below its cap is enough.
TEST_F(SupplyTest, AmmunitionCapsPerSlot) {
    Loadout(1, 9);  // 30 and 15 rounds
    P().reserve[0] = 300;
    P().reserve[1] = 80;
    const SupplyItem& s = Drop(SUPPLY_A);
    UpdateSupplyPickup();
    EXPECT_FALSE(s.active);
    EXPECT_EQ(P().reserve[0], 300);
    EXPECT_EQ(P().reserve[1], 90);

    P().reserve[0] = 290;
    Drop(SUPPLY_A);
    UpdateSupplyPickup();
    EXPECT_FALSE(s.active);
    EXPECT_EQ(P().reserve[0], 300);
    EXPECT_EQ(P().reserve[1], 90);

    // Both at their caps: the supply stays.
    ClearRequests();
    Drop(SUPPLY_A);
    UpdateSupplyPickup();
    EXPECT_TRUE(s.active);
    EXPECT_FALSE(Requested(SE_GET_A));
}

TEST_F(SupplyTest, IconOfNoClassAddsNothing) {
    Loadout(1, 9);
    P().reserve[0] = 40;
    AddAmmo(0, 12345);
    EXPECT_EQ(P().reserve[0], 40);
    AddAmmo(0, assets.itemHg);  // an HG icon counts as HG whatever the weapon
    EXPECT_EQ(P().reserve[0], 100);
}

// Nothing is collected once the kill target is reached or the time is up.
TEST_F(SupplyTest, NoPickUpAfterTheTargetOrTheTime) {
    P().health = 500.0f;
    const SupplyItem& s = Drop(SUPPLY_H);
    battle.killCount = battle.spawnBudget;
    BeginFrame();
    UpdatePlayerMove();
    EXPECT_TRUE(s.active);
    battle.killCount = 0;
    battle.timeLeft = 0.0f;
    UpdatePlayerMove();
    EXPECT_TRUE(s.active);
    battle.timeLeft = 10.0f;
    UpdatePlayerMove();
    EXPECT_FALSE(s.active);
    EXPECT_EQ(P().health, 860.0f);
}

}  // namespace
