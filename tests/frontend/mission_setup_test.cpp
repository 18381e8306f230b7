// Setting a battle up: the three entries' start values and the reset of the world.

#include "battle/battle_fixture.h"

namespace {

using MissionSetupTest = BattleTest;

// Runs every entry point from one table and checks each battle field it sets, with SCOPED_TRACE
// naming the failing row. Each row restarts from the title scene with the fade fully shown, so the
// checks see the switch to SCENE_BATTLE and the fade dropped to 0, not values left by the previous
// row.
TEST_F(MissionSetupTest, EntriesSetTimeBudgetModeAndMap) {
    // The start member is a captureless lambda converted to a plain function pointer, so each row
    // calls its entry with fixed arguments. The ints after it are the expected map, character,
    // level, mode, spawn budget, drop threshold and music track.
    struct Case {
        const char* name;
        void (*start)();
        int map, character, level, mode, budget, drop, music;
        float time;
    };
    // In these rows the mode is 0 for story, 1 for free and 2 for the tutorial. Outside the
    // tutorial, budget is 50 times (level + 1) and time 30 times (level + 1), e.g. level 2 gives
    // 150 and 90.0. Drop falls 350, 200, 150, 100 from level 0 to 3, and the track is the map plus
    // 4, e.g. map 5 gives 9. The tutorial differs: map 6, budget 25, track 3.
    const Case cases[] = {
        {"story level 0", [] { StartStoryMission(2, 5, 0, 7); }, 2, 5, 0, 0, 50, 350, 6, 30.0f},
        {"story level 3", [] { StartStoryMission(5, 0, 3, 16); }, 5, 0, 3, 0, 200, 100, 9, 120.0f},
        {"free level 1", [] { StartFreeMission(0, 3, 1); }, 0, 3, 1, 1, 100, 200, 4, 60.0f},
        {"free level 2", [] { StartFreeMission(4, 7, 2); }, 4, 7, 2, 1, 150, 150, 8, 90.0f},
        {"tutorial", [] { StartTutorialMission(); }, 6, 8, 0, 2, 25, 350, 3, 90.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before each call so a row can only pass by its own entry changing scene and fade.
        game.scene = SCENE_TITLE;
        game.sceneFade = 255;
        c.start();
        EXPECT_EQ(game.scene, SCENE_BATTLE);
        EXPECT_EQ(game.sceneFade, 0);
        EXPECT_EQ(battle.battleMap, c.map);
        EXPECT_EQ(battle.battleCharacter, c.character);
        EXPECT_EQ(battle.difficultyLevel, c.level);
        EXPECT_EQ(battle.gameMode, c.mode);
        EXPECT_EQ(battle.spawnBudget, c.budget);
        EXPECT_EQ(battle.dropThreshold, c.drop);
        EXPECT_EQ(battle.battleMusicTrack, c.music);
        EXPECT_FLOAT_EQ(battle.timeLeft, c.time);
        // Whatever the entry, the skill gauge and health start full and the opening cut-in is
        // armed.
        EXPECT_EQ(battle.skillGauge, SKILL_GAUGE_MAX);
        EXPECT_EQ(battle.player.health, HEALTH_MAX);
        EXPECT_EQ(battle.startCutIn, 1);
    }
}

// Only the story entry writes storyMission, from its fourth argument; the free entry leaves the 3
// placed beforehand untouched.
TEST_F(MissionSetupTest, StoryStartRemembersTheMission) {
    battle.storyMission = 3;
    StartFreeMission(1, 1, 0);
    EXPECT_EQ(battle.storyMission, 3);
    StartStoryMission(4, 2, 1, 13);
    EXPECT_EQ(battle.storyMission, 13);
}

// The tutorial takes no arguments and loads a fixed kit: weapons 15 and 10, with 15 held. As in
// every start in this file, slot 0 keeps four magazines in reserve (20 loaded, 80 spare) and slot
// 1 three (32 loaded, 96 spare).
TEST_F(MissionSetupTest, TutorialUsesCharacterEightsLoadout) {
    StartTutorialMission();
    EXPECT_EQ(P().skillType, SKILL_AIRSTRIKE);
    EXPECT_EQ(P().slotWeapon[0], 15);
    EXPECT_EQ(P().slotWeapon[1], 10);
    EXPECT_EQ(P().currentWeapon, 15);
    EXPECT_EQ(P().magazine[0], 20);
    EXPECT_EQ(P().magazine[1], 32);
    EXPECT_EQ(P().reserve[0], 80);
    EXPECT_EQ(P().reserve[1], 96);
}

// Character 10's slot-1 weapon loads one round with three spare, the same three-magazine reserve
// for slot 1; slot 0 still gets 30 and 120.
TEST_F(MissionSetupTest, OneRoundWeaponStartsWithOneLoadedAndThreeSpare) {
    StartFreeMission(0, 10, 0);  // weapons 3 and 21
    EXPECT_EQ(P().magazine[1], 1);
    EXPECT_EQ(P().reserve[1], 3);
    EXPECT_EQ(P().magazine[0], 30);
    EXPECT_EQ(P().reserve[0], 120);
}

// Every pool of the world, the ejections and the tier counts dirty, then one reset.
TEST_F(MissionSetupTest, ResetPutsTheWholeWorldBack) {
    // A real start comes first, so the player holds character 0's loadout on map 0. The
    // slotWeapon[1] of 11 and the map 0 checked at the end come from here, since nothing below
    // writes them.
    StartFreeMission(0, 0, 0);
    for (auto& r : battle.shots)
        r.active = true;
    for (auto& r : battle.enemyAttacks)
        r.active = true;
    for (auto& r : battle.shellCases)
        r.active = true;
    for (auto& r : battle.muzzleFlashes)
        r.active = true;
    for (auto& r : battle.explosions)
        r.active = true;
    for (auto& r : battle.scorches)
        r.active = true;
    for (auto& r : battle.bombs)
        r.active = true;
    for (auto& r : battle.supplies)
        r.active = true;
    for (auto& r : battle.timeBonusPopups)
        r.active = true;
    for (auto& r : battle.bloodStains)
        r.active = true;
    // Each enemy gets a live flag, hp and position, so the reset must clear all three;
    // EnemyTable[10] stands for the table in the checks.
    for (auto& e : EnemyTable) {
        e.active = true;
        e.hp = 50;
        e.x = 3.0;
    }
    // Every pending ejection and its delay are dirtied, so the reset must zero both arrays across
    // PENDING_EJECTION_COUNT entries.
    for (int i = 0; i < PENDING_EJECTION_COUNT; ++i) {
        battle.pendingEjection[i] = 1;
        battle.ejectionDelay[i] = 20;
    }
    for (int& n : battle.tierSpawned)
        n = 9;
    // p is bound before the reset and read after it, so the checks rely on ResetBattle rewriting
    // the same player object that P() returns.
    PlayerState& p = P();
    p.health = -20.0f;
    p.posX = 5.0;
    p.facing = 2.0;
    p.magazine[0] = 0;
    p.reserve[1] = 0;
    p.currentSlot = 1;
    p.currentWeapon = 11;
    p.damageTicks = 7;
    p.burstCounter = 5;
    p.reloading[0] = p.reloading[1] = true;
    p.reloadTimer[0] = p.reloadTimer[1] = 40;
    battle.combo = 12.5f;
    battle.skillGauge = 10.0f;
    // The chained assignment gives all four counters 8, and after the reset they are checked
    // through their sum.
    battle.killCount = battle.score = battle.comboTimer = battle.maxCombo = 8;
    battle.waveCounter = battle.spawnCounter = 30;
    battle.spawnClock = 400;
    battle.missionOver = battle.skillActive = true;
    battle.skillCutIn = 1;
    battle.fireMarkerTimer = battle.hitMarkerTimer = 3;
    battle.fireMarkerVisible = battle.hitMarkerVisible = true;
    battle.skillOverlayAlpha = battle.damageOverlayAlpha = 99;
    battle.cutAlpha = 17;
    battle.startCutIn = 0;
    // Left as the last battle left them.
    battle.skillWasActive = true;
    battle.skillCutInCounter = 44;
    battle.skillCutInAlpha = 55;
    p.damagePerTick = 6.5f;
    p.moveSpeed = 5;
    battle.deathCountdown = 12;
    battle.noiseScroll = 321;
    battle.timeLeft = 12.0f;
    battle.spawnBudget = 77;
    battle.gameMode = 2;
    battle.storyMission = 9;
    // The locked and snapshot achievement bytes are made to differ at indices 3 and 4. The memcmp
    // below then shows the reset copies the locked flags into the snapshot over the first 10
    // bytes.
    save.achievementLocked[3] = 0;
    save.achievementLocked[4] = 1;
    save.achievementSnapshot[3] = 1;
    save.achievementSnapshot[4] = 0;
    // A known clock value lets lastShotTime show the reset stamps the current clock rather than
    // zeroing it.
    RecSetClock(424242);

    // The argument is the difficulty level. It is stored and sets the drop threshold, which is 150
    // for level 2 as in the free level 2 row above. Time left and spawn budget keep their dirtied
    // 12.0 and 77.
    ResetBattle(2);

    EXPECT_EQ(CountActive(battle.shots), 0);
    EXPECT_EQ(CountActive(battle.enemyAttacks), 0);
    EXPECT_EQ(CountActive(battle.shellCases), 0);
    EXPECT_EQ(CountActive(battle.muzzleFlashes), 0);
    EXPECT_EQ(CountActive(battle.explosions), 0);
    EXPECT_EQ(CountActive(battle.scorches), 0);
    EXPECT_EQ(CountActive(battle.bombs), 0);
    EXPECT_EQ(CountActive(battle.supplies), 0);
    EXPECT_EQ(CountActive(battle.timeBonusPopups), 0);
    EXPECT_EQ(CountActive(battle.bloodStains), 0);
    EXPECT_EQ(CountActive(EnemyTable), 0);
    EXPECT_EQ(EnemyTable[10].hp, 0);
    EXPECT_EQ(EnemyTable[10].x, 0.0);
    for (int i = 0; i < PENDING_EJECTION_COUNT; ++i) {
        EXPECT_EQ(battle.pendingEjection[i], 0);
        EXPECT_EQ(battle.ejectionDelay[i], 0);
    }
    for (int n : battle.tierSpawned)
        EXPECT_EQ(n, 0);

    EXPECT_EQ(p.health, 1200.0f);
    EXPECT_EQ(p.posX, 640.0);
    EXPECT_EQ(p.posY, 360.0);
    EXPECT_EQ(p.facing, 0.0);
    EXPECT_EQ(p.currentSlot, 0);
    EXPECT_EQ(p.currentWeapon, 0);
    // Slot 0 refills to 30 and 120, and slot 1 to 5 and 15 for the weapon 11 the free start put
    // there, again three magazines spare.
    EXPECT_EQ(p.magazine[0], 30);
    EXPECT_EQ(p.magazine[1], 5);
    EXPECT_EQ(p.reserve[0], 120);
    EXPECT_EQ(p.reserve[1], 15);
    EXPECT_EQ(p.lastShotTime, 424242);
    EXPECT_EQ(p.damageTicks, 0);
    EXPECT_EQ(p.burstCounter, 0);
    EXPECT_FALSE(p.reloading[0] || p.reloading[1]);
    EXPECT_EQ(p.reloadTimer[0] + p.reloadTimer[1], 0);

    EXPECT_EQ(battle.combo, 0.0f);
    // Unlike the zeroed fields, the gauge goes back to 600.0, cutAlpha to 255 and startCutIn to 1.
    EXPECT_EQ(battle.skillGauge, 600.0f);
    EXPECT_EQ(battle.killCount + battle.score + battle.comboTimer + battle.maxCombo, 0);
    EXPECT_EQ(battle.waveCounter, 0);
    EXPECT_EQ(battle.spawnCounter, 0);
    // The spawn clock restarts at 1, not 0.
    EXPECT_EQ(battle.spawnClock, 1);
    EXPECT_FALSE(battle.missionOver || battle.skillActive);
    EXPECT_EQ(battle.skillCutIn, 0);
    EXPECT_EQ(battle.fireMarkerTimer + battle.hitMarkerTimer, 0);
    EXPECT_FALSE(battle.fireMarkerVisible || battle.hitMarkerVisible);
    EXPECT_EQ(battle.skillOverlayAlpha, 0);
    EXPECT_EQ(battle.damageOverlayAlpha, 0);
    EXPECT_EQ(battle.cutAlpha, 255);
    EXPECT_EQ(battle.startCutIn, 1);
    EXPECT_EQ(battle.difficultyLevel, 2);
    EXPECT_EQ(battle.dropThreshold, 150);
    EXPECT_EQ(std::memcmp(save.achievementSnapshot, save.achievementLocked, 10), 0);

    // The reset must leave all of these untouched.
    EXPECT_TRUE(battle.skillWasActive);
    EXPECT_EQ(battle.skillCutInCounter, 44);
    EXPECT_EQ(battle.skillCutInAlpha, 55);
    EXPECT_EQ(p.damagePerTick, 6.5f);
    EXPECT_EQ(p.moveSpeed, 5);
    EXPECT_EQ(battle.deathCountdown, 12);
    EXPECT_EQ(battle.noiseScroll, 321);
    EXPECT_EQ(battle.timeLeft, 12.0f);
    EXPECT_EQ(battle.spawnBudget, 77);
    EXPECT_EQ(battle.gameMode, 2);
    EXPECT_EQ(battle.storyMission, 9);
    EXPECT_EQ(battle.battleMap, 0);
    EXPECT_EQ(p.slotWeapon[1], 11);
}

}  // namespace
