#pragma once
// The character skills: the per-frame effect and gauge drain, the air-strike bombs, and
// the C key with its cut-in.

// Skill effects, gauge drain, battle music keep-alive, start and end sounds; every frame
// the battle world runs.
void UpdateSkill();
// Counts the air-strike bombs down; right after UpdateSkill.
void UpdateBombs();
// The C key and the skill cut-in; also while the cut-in plays and after the time is up.
void UpdateSkillTrigger();
// One air-strike bomb on a random grid point, exploding after delay frames.
void SpawnBomb(int delay);
// Ends a running skill or cut-in when the battle is left, so nothing of it (the
// slow-motion frame period, the heartbeat) follows the player out of the battle.
void ClearSkillState();
