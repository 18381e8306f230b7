#pragma once
// Setting a battle up: the loadout, the reset of the whole battle world, and the three
// ways into a battle (story briefing, free select, the title's tutorial button).

// Map, its music, the character and the character's skill and two weapons.
void SetBattleLoadout(int map, int character);
// Every battle record to its start for difficulty level 0..3. Leaves timeLeft,
// spawnBudget, gameMode, storyMission and the loadout as they are.
void ResetBattle(int level);
// A story mission: map = chapter, mission = 3 x chapter + side.
void StartStoryMission(int chapter, int character, int level, int mission);
void StartFreeMission(int map, int character, int level);
// Map 6 with character 8 at level 0, 90 seconds, 25 enemies.
void StartTutorialMission();
