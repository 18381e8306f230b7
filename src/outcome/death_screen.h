#pragma once
// The game-over screen after the player's death.

// One frame of the death screen; runs once the death countdown has run out.
void UpdateDeathScreen();
