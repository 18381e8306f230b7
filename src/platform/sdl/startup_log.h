#pragma once
// The start-up facts a bug report needs, written into qrnd.log by DxLib_Init.

// Makes qrnd.log afresh in the working folder (beside Save.dat) and notes the game's
// version, the machine and the folders. After the single-copy lock, so a second copy
// never overwrites the log of the one running.
void StartupLogBegin();
// Once the window, renderer and sound are up: the drawing path and why, the video
// and audio drivers.
void StartupLogFacts();
// At DxLib_End: closes the log.
void StartupLogEnd();
