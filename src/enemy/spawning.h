#pragma once
// The enemy spawn schedule of the battle's map, the tier quotas and the edge entry.

// One frame of the schedule; called while spawnCounter < spawnBudget.
void UpdateSpawning();
// Spawns one enemy of the type when its tier's quota still has room; the place in the
// quota is used even when the table is full.
void TrySpawnEnemy(int type);
// Places one enemy of the type 50 pixels outside a random screen edge, facing the
// player; always uses one place of the budget, the enemy is lost when the table is full.
void SpawnEnemy(int type);
