#pragma once
// The drawing of a battle frame.

// Paints one battle frame from the battle state; also ages the short-lived objects it
// owns and sets missionOver once the completion or time-up picture has fully appeared.
void DrawBattle();
