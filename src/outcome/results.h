#pragma once
// The results screen after a completed or timed-out battle.

// One frame of the results; runs instead of the battle while missionOver is set.
void UpdateResults();
