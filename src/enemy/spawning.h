#pragma once
// The enemy spawn schedule of the battle's map.

// One beat of the schedule; called while spawnCounter < spawnBudget.
void UpdateSpawning();
