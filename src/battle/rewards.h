#pragma once
// Kill rewards, the chain and its score multiplier, the time-bonus popups and the supply
// pick-up.

#include "battle/battle_state.h"

// Credit for an enemy killed by the player's shot or blast: kill count, time bonus and
// popup (not for minions), the chain, and the multiplied score.
void AwardKill(const EnemySlot& e);
// Points a kill of value v adds with the chain at combo (this kill included).
int ComboPoints(int v, float combo);
// A "+n sec" popup of the tier's picture rising from (x, y).
void SpawnTimeBonusPopup(double x, double y, int tier);
// Moves the time-bonus popups up and frees them after 61 frames.
void UpdateTimeBonusPopups();
// Supplies within reach of the player are collected; only while the kill target is not
// reached and the time is not up.
void UpdateSupplyPickup();
// One slot's share of an A supply, by the class the icon stands for, capped per slot.
void AddAmmo(int slot, ImageHandle classIcon);
