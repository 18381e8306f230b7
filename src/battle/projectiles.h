#pragma once
// Shots, enemy attacks, hits in both directions and explosions, and the two geometric
// tests the battle uses.

#include "battle/battle_state.h"

// Does the segment from (x1, y1) to (x2, y2) pass within r of (cx, cy)? Single
// precision; two equal points are decided by the end-point tests alone.
bool SegmentHitsCircle(float x1, float y1, float x2, float y2, float cx, float cy, float r);
// True when the two points are at most r apart.
bool WithinRange(int r, double x1, double y1, double x2, double y2);

// Creates an explosion (and its sound); nothing at all when all 128 are live.
void SpawnExplosion(double x, double y, double angle, int damage, ExplosionOwner owner);
// Leaves a scorch mark at the truncated position, turned by 0..179 extra degrees.
void SpawnScorch(double x, double y, double angle);

// Moves the enemy attacks; expired ones end, rockets exploding where they end.
void UpdateEnemyAttacks();
// Chain timer, hit marker, and the player's shots against the enemies (before they move).
void UpdateShotHits();
// Moves the player's shots 20 pixels and frees those that left the screen.
void UpdateShots();
// Damage over time, and the enemy attacks against the player.
void UpdatePlayerHits();
// Explosions: scorch marks and blast damage.
void UpdateExplosions();
