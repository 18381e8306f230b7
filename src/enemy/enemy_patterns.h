#pragma once
// What the behaviour patterns share inside the enemy subsystem: the movement
// primitives, the launches of the launch table, the drop and blood-stain helpers, and the
// ten individual patterns that the enemy walk dispatches to.

#include "enemy/enemy_table.h"
#include "platform/platform.h"

// ---- Movement primitives (enemy_update.cpp) ---------------------------------------

// Turns the enemy in slot so that its sprite and forward direction point at the player.
void FacePlayer(int slot);
// Moves the enemy in slot k x its speed along its current angle, without turning.
void MoveForward(int slot, double k);
// Leaves a blood stain at the (truncated) position, turned by the angle plus 0..179
// whole degrees; nothing when all 64 stains are live.
void AddBloodStain(double x, double y, double angle);

// ---- Attacks and drops (enemy_attacks.cpp) ----------------------------------------

// The rows of the launch table. 23c and 24c each create three records.
enum EnemyLaunch : int {
    LAUNCH_0,
    LAUNCH_1,
    LAUNCH_2,
    LAUNCH_3,
    LAUNCH_4,
    LAUNCH_5,
    LAUNCH_6,
    LAUNCH_7,
    LAUNCH_8,
    LAUNCH_9,
    LAUNCH_10,
    LAUNCH_12,
    LAUNCH_13,
    LAUNCH_14,
    LAUNCH_15,
    LAUNCH_16,
    LAUNCH_17,
    LAUNCH_18A,
    LAUNCH_18B,
    LAUNCH_19A,
    LAUNCH_19B,
    LAUNCH_20,
    LAUNCH_21,
    LAUNCH_22,
    LAUNCH_23A,
    LAUNCH_23B,
    LAUNCH_23C,
    LAUNCH_24A,
    LAUNCH_24B,
    LAUNCH_24C,
    LAUNCH_COUNT,
};

// Creates one attack record with the aim jitter and requests its sound; nothing at all
// (no record, no sound) when the 256 attack records are live.
void SpawnEnemyAttack(ImageHandle image, double x, double y, double angle, double speed,
                      int power, int hitRadius, int lifetime, int sound);
// Launches one row of the launch table from the enemy in slot (its centre, its angle plus
// the row's offset, its attack power unless the row says otherwise).
void LaunchEnemyAttack(int slot, EnemyLaunch launch);
// The supply a dead, non-minion enemy leaves, decided by its tier.
void DropSupply(double x, double y, double angle, EnemyTier tier);

// ---- Individual patterns (enemy_patterns_individual.cpp) -----------------------------

// One frame of behaviour 3, 6, 7, 9, 11, 14, 18, 19, 23 or 24 for the enemy in slot.
void UpdateBehaviour3(int slot);
void UpdateBehaviour6(int slot);
void UpdateBehaviour7(int slot);
void UpdateBehaviour9(int slot);
void UpdateBehaviour11(int slot);
void UpdateBehaviour14(int slot);
void UpdateBehaviour18(int slot);
void UpdateBehaviour19(int slot);
void UpdateBehaviour23(int slot);
void UpdateBehaviour24(int slot);
// Fills up to ten free slots with minions at the boss's position.
void SummonMinions(int bossSlot);
