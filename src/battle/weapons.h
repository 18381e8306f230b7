#pragma once
// The two weapon slots: reload, firing through the weapon's firing routine, and the
// switch between the slots. Runs once per frame from the player movement.

#include "battle/battle_state.h"

// Reload, firing crosshair, firing (unless the slot in hand reloads), slot switch.
void UpdateWeapon();
// Starts a reload on Space or R, counts both slots' reloads down and completes them.
void UpdateReload();
// The empty click, then the firing routine of the weapon in hand.
void FireCurrentWeapon();
// Moves rounds from the slot's reserve into its magazine, up to a full magazine.
void TransferAmmunition(int slot);

// One projectile of the weapon in hand; false (and nothing created) when the shot pool
// is full.
bool SpawnShot(double x, double y, double direction);
void SpawnMuzzleFlash();

// The eight firing routines.
void FireBurst();
void FireAuto();
void FireSemi();
void FireShotgunAuto();
void FireShotgunPump();
void FireBolt();
void FireKnifeFan();
void FireRing();
