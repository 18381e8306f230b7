#pragma once
// The drawing of a battle frame.

// Paints one battle frame from the battle state; also ages the short-lived objects it
// owns and sets missionOver once the completion or time-up picture has fully appeared.
void DrawBattle();

// Steps of DrawBattle.
void DrawEnemyHpBar(int slot);
void DrawAmmoGauges();
void DrawCrosshair();
void DrawWeaponPanel();
void DrawTimer();
void DrawCombo();
void DrawSkillGauge();
void DrawSkillCutIn();

// The timer never shows more than this: its minutes have a single digit.
constexpr float TIMER_DISPLAY_MAX = 599.99f;
