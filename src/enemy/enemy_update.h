#pragma once
// The per-frame walk of the live enemies: deaths, hit stun and behaviour patterns.

void UpdateEnemies();
