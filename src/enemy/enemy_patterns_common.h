#pragma once
// The five pattern templates that fifteen behaviours share; each takes its numbers
// from the behaviour of the enemy in slot.

// Template A (behaviours 0, 12, 16, 20, 21): wanders in, stops once a cycle, aims and
// fires one shot.
void UpdateTimedVolley(int slot);
// Template B (behaviours 2, 13, 17): walks in to its near range, then stands and fires.
void UpdateStandAndShoot(int slot);
// Template C (behaviours 1, 5, 8): lunges without turning once in reach, strikes close.
void UpdateLungeAndStrike(int slot);
// Template D (behaviours 4, 10): dashes at the player once in reach, strikes close.
void UpdateDashAndStrike(int slot);
// Template E (behaviours 15, 22): charges straight on once in reach, then strikes and
// wanders for 180 frames.
void UpdateCharge(int slot);
