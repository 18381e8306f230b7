#pragma once
// Kill rewards, the time-bonus popups and the supply pick-up.

// Moves the time-bonus popups up and frees them after 61 frames.
void UpdateTimeBonusPopups();
// Supplies within reach of the player are collected; only while the kill target is not
// reached and the time is not up.
void UpdateSupplyPickup();
