#pragma once
// The routines the main loop dispatches to: one per scene, and the two overlays.

void UpdateLogoScene();
void UpdateTitleScene();
void UpdateConfigScene();
void UpdateFreeSelectScene();
void UpdateStorySelectScene();
// 0: chapter and briefing pages before a mission; 1: the closing page after it.
void UpdateBriefingScene(int closing);
void UpdateHelpScene();
void UpdateAchievementsScene();
// The battle frame (results and death screen included).
void UpdateBattle();

// Overlays drawn after the scene and its fade.
void DrawPauseMenu();
void UpdateQuitPrompt();

// True while the slow-motion skill runs, which stretches the frame period.
bool SlowMotionSkillRunning();
