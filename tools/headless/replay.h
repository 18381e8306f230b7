#pragma once
// Playing a recording of the game (qrnd --record) in the headless runner.

#include <string>

#include "options.h"

// Frames of a replay run when --frames is not given: the recording decides the end.
constexpr int REPLAY_FRAMES = 2147483647;

// Checks the options of a replay run and gives it a fresh temporary working folder
// when none was named, so the recording's Save.dat never replaces one of the user's.
bool ReplayCheckOptions(RunnerOptions& options, std::string& error);
