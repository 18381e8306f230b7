#pragma once
// The automatic player inside a headless run: its events for each frame, the checks after
// every frame of a battle and after every battle, the per-mission report line, and the
// script that reproduces a failure.

#include <cstdio>
#include <string>
#include <vector>

#include "options.h"
#include "script.h"

// Sets the player up from the options; false with `error` on a bad mission list. With
// --unlock-all it writes the opened save into the working folder (call after entering it).
bool AutoplayBegin(const RunnerOptions& options, std::string& error);
bool AutoplayActive();
// Appends the player's events of `frame` (from the state at the end of the frame before).
void AutoplayEvents(int frame, std::vector<ScriptEvent>& out);
// Checks at the end of `frame`. False once the run failed (reported, script written) or
// every mission is done: the run should end.
bool AutoplayCheck(int frame, bool& failed);
// Keeps an applied event for the reproducing script (streamed to FILE.partial while the
// run goes on, so memory stays flat however long it plays).
void AutoplayRecord(const ScriptEvent& ev);
// After the game: the partial script is kept as the failure script, or removed.
void AutoplayEnd();

// Range check of the battle values the player can see; empty when all are in range.
std::string BattleRangeFault();
// Save.dat read back from the working folder: empty when it is whole and valid.
std::string SaveFileFault();
// One event as a script line the runner reads back with --script.
void WriteScriptLine(FILE* f, const ScriptEvent& ev);
