#pragma once
// Ejected cases and buckshot shells, and the delayed ejections of the pump and bolt guns.

#include "battle/battle_state.h"

// A case flying out to the player's right from 20 pixels in front of the centre.
void SpawnShellCase(ShellKind kind);
// Queues a delayed ejection in the first free of the five entries (none when all wait).
void AddPendingEjection();
// Counts the queued ejections on; each ejects its case 35 frames after its shot.
void UpdatePendingEjections(ShellKind kind);
// Cases fly for a few frames, lie about seven seconds, then vanish.
void UpdateShellCases();
