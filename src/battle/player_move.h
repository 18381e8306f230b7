#pragma once
// The player's movement with W, A, S, D, the field edges, and the aim at the crosshair.

// Moves and turns the player, then runs the weapons (unless the start picture shows)
// and the supply pick-up.
void UpdatePlayerMove();
// Pixels per frame for the skill state, the skill type and left Shift.
int PlayerMoveSpeed(bool skillActive, int skillType, bool shiftHeld);
