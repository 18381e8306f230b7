#pragma once
// A running battle for the combat tests: distinct pictures for the enemy attacks and the
// time-bonus popups, the spawn schedule already spent (so whole frames add no enemies),
// and helpers that put enemies, shots and attacks straight into their tables.

#include "battle/battle_fixture.h"
#include "battle/projectiles.h"
#include "battle/rewards.h"
#include "battle/skills.h"

class CombatTest : public BattleTest {
protected:
    static constexpr int BITE = 0;
    static constexpr int BOW = 2;
    static constexpr int GAS = 4;
    static constexpr int NEEDLE = 5;
    static constexpr int ROCKET = 6;

    void SetUp() override {
        BattleTest::SetUp();
        for (int i = 0; i < 12; ++i)
            assets.attackImage[i] = 700 + i;
        for (int i = 0; i < 4; ++i)
            assets.particleSec[i] = 800 + i;
        StartBattle(2);  // slow motion; assault rifle (weapon 1) and pistol (weapon 9)
        battle.spawnCounter = battle.spawnBudget;
        SRand(1);
    }

    // A live enemy of the type at (x, y), level 0 hit points unless hp is given.
    EnemySlot& Enemy(int slot, int type, double x, double y, int hp = -1) {
        InitEnemySlot(slot, type, 0);
        EnemySlot& e = EnemyTable[slot];
        e.x = x;
        e.y = y;
        e.angle = 0.0;
        if (hp >= 0)
            e.hp = hp;
        return e;
    }
    // A shot at (x, y) that came from (px, py).
    Shot& PutShot(int i, double x, double y, double px, double py, double direction,
                  int damage = 25, int pierce = 0, bool explosive = false) {
        battle.shots[i] = Shot{true, 500, x, y, px, py, direction, pierce, explosive, damage};
        return battle.shots[i];
    }
    // A standing enemy attack of the given kind at (x, y).
    EnemyAttack& PutAttack(int i, int kind, double x, double y, int power, int hitRadius = 20,
                           double speed = 0.0, double angle = 0.0, int lifetime = 1000) {
        battle.enemyAttacks[i] = EnemyAttack{
            true, assets.attackImage[kind], x, y, angle, speed, power, hitRadius, lifetime};
        return battle.enemyAttacks[i];
    }
    // What the enemy walk does after a shot hit: the hit stun starts.
    void StunHitEnemies() {
        for (EnemySlot& e : EnemyTable) {
            if (e.active && e.hitFlag && e.stunTimer == 0)
                e.stunTimer = 1;
        }
    }
    // Runs the explosions' update for the given number of frames (the blast is the 10th).
    void AgeExplosions(int frames) {
        for (int i = 0; i < frames; ++i)
            UpdateExplosions();
    }
    void ClearRequests() { std::memset(sound.effectRequest, 0, sizeof sound.effectRequest); }
};
