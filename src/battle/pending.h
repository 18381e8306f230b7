#pragma once
// Marks a routine of the battle that is still an empty stand-in: a weak definition, so
// the real routine replaces it at link time wherever it is written.
#define QRND_BATTLE_PENDING __attribute__((weak))
