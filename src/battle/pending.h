#pragma once
// Marks a routine of the battle that is still an empty stand-in: a weak definition, so
// the real routine replaces it at link time wherever it is written.
// The Windows linker does not resolve weak definitions across object files, so there
// the stand-in is an ordinary definition (a real routine written beside it fails the
// link, which says its stand-in line is due for removal).
#ifdef _WIN32
#define QRND_BATTLE_PENDING
#else
#define QRND_BATTLE_PENDING __attribute__((weak))
#endif
