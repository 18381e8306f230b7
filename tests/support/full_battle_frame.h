#pragma once
// The busiest battle frame there is, for benchmarks and tests on the real backend:
// a free mission on map 0 with every pool and every enemy slot full, spread over the
// field. Needs the catalogue loaded and the enemy type and weapon tables made.

#include "app/assets.h"
#include "app/game_state.h"
#include "app/input.h"
#include "app/save_data.h"
#include "battle/battle_state.h"
#include "enemy/enemy_table.h"
#include "frontend/mission_setup.h"
#include "platform/platform.h"

// After the backend has started: loads every picture of the catalogue as the game's
// loading screen does, waits for the background loads to land, and makes the enemy
// type and weapon tables.
inline void LoadWholeCatalogue() {
    SetDrawScreen(DX_SCREEN_BACK);
    SetSaveDefaults();
    InitColors();
    LoadLoadingScreenAssets();
    SetUseASyncLoadFlag(TRUE);
    LoadImages();
    SetUseASyncLoadFlag(FALSE);
    for (int frame = 0; frame < 100000 && GetASyncLoadNum() > 0; ++frame)
        ScreenFlip();
    InitEnemyTypeTable();
    InitWeaponTable();
}

// Starts the mission, shown and past its opening, with the pointer on the field; with
// fillPools, every pool and enemy slot taken.
inline void SetUpFullBattle(bool fillPools) {
    StartFreeMission(0, 0, 3);
    game.sceneFade = FADE_SHOWN;
    battle.startCutIn = 0;
    battle.cutAlpha = 0;
    input.mouseX = 900;
    input.mouseY = 300;
    if (!fillPools)
        return;
    const ImageHandle shot = assets.shotImage[1];
    for (int i = 0; i < SHOT_COUNT; ++i)
        battle.shots[i] =
            Shot{true, shot, 100.0 + i * 4, 400.0, 100.0 + i * 4, 400.0, 0.5, 0, false, 25};
    for (int i = 0; i < ENEMY_ATTACK_COUNT; ++i)
        battle.enemyAttacks[i] = EnemyAttack{
            true, assets.attackImage[i % 11], 100.0 + i * 4, 200.0, 3.0, 2.0, 0, 10, 500};
    for (int i = 0; i < SHELL_CASE_COUNT; ++i)
        battle.shellCases[i] = ShellCase{true, 300.0, 100.0 + i, 430, 1.0, 0.0, SHELL_CASE};
    for (MuzzleFlash& f : battle.muzzleFlashes)
        f = MuzzleFlash{true, 2, 1.0f, {0, 5, 10}};
    for (int i = 0; i < EXPLOSION_COUNT; ++i)
        battle.explosions[i] = Explosion{true, 200.0 + i * 5, 500.0, 0.0, 0, 10, OWNER_ENEMY};
    for (Scorch& s : battle.scorches)
        s = Scorch{true, 500, 500, 800, 0.0};
    for (Bomb& b : battle.bombs)
        b = Bomb{true, 600, 300, 200, 0.0, OWNER_PLAYER};
    for (SupplyItem& s : battle.supplies)
        s = SupplyItem{true, 50, 650, 2000, assets.itemDrop[2], SUPPLY_A, 0.0};
    for (TimeBonusPopup& t : battle.timeBonusPopups)
        t = TimeBonusPopup{true, 700, 300, 300, 10, assets.particleSec[0]};
    for (BloodStain& s : battle.bloodStains)
        s = BloodStain{true, 800, 600, 800, 0.0};
    for (int i = 0; i < ENEMY_SLOT_COUNT; ++i) {
        InitEnemySlot(i, i % 24, 3);
        EnemyTable[i].x = 40.0 + (i % 32) * 38;
        EnemyTable[i].y = 120.0 + (i / 32) * 70;
    }
    battle.combo = 42;
    battle.comboTimer = 200;
}
