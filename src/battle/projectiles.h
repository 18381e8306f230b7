#pragma once
// Shots, enemy attacks, hits in both directions and explosions.

// Moves the enemy attacks and frees the expired ones.
void UpdateEnemyAttacks();
// Chain timer, hit marker, and the player's shots against the enemies (before they move).
void UpdateShotHits();
// Moves the player's shots.
void UpdateShots();
// Damage over time, and the enemy attacks against the player.
void UpdatePlayerHits();
// Explosions: scorch marks and blast damage.
void UpdateExplosions();
