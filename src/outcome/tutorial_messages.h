#pragma once
// The timed instruction messages of the tutorial battle.

// Sets the first message up; acts only on a battle's first frame (sceneFade 0).
void StartTutorialMessages();
// Advances the message clock and changes the message on schedule (tutorial only).
void UpdateTutorialMessages();
// Draws the message and its bar over the battle (tutorial only).
void DrawTutorialMessage();
