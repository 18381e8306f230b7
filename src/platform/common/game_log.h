#pragma once
// qrnd.log: the game's own short log beside Save.dat, for whoever helps a player (on
// Windows the windowed game has no console, so this file is where its words go).
// Made afresh at each start, the previous run's kept as qrnd.log.1, and capped in
// size; lines past the cap are dropped with one note. A log that cannot be written
// changes nothing else: the game runs on and problem lines still go to stderr. Lines
// written before the log first opens wait (a few) and go in first. Lines are
// formatted into a fixed buffer, so writing one allocates nothing. Thread-safe.

#include <cstddef>

constexpr const char* GAME_LOG_NAME = "qrnd.log";
// Largest size of the log file in bytes, its closing note included.
constexpr size_t GAME_LOG_MAX_BYTES = 32 * 1024;
// Longer lines are cut to this many bytes.
constexpr size_t GAME_LOG_MAX_LINE = 480;

// Makes the log afresh in folder (null or empty: the current folder), closing the
// one before; an old qrnd.log there becomes qrnd.log.1. Links under either name are
// not followed. False when it cannot be written (also in a folder other users may
// change, said on stderr); the game goes on without it.
bool GameLogOpen(const char* folder);
// Closes the log; lines written from now on go nowhere (problems still to stderr).
void GameLogClose();

// One line (printf-style, without its newline) into the log only.
void GameLogNote(const char* format, ...) __attribute__((format(printf, 1, 2)));
// One line on stderr and, the same, into the log: something the player should know.
void GameLogProblem(const char* format, ...) __attribute__((format(printf, 1, 2)));
