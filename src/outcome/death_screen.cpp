// The death screen (still an empty stand-in).

#include "outcome/death_screen.h"

#include "battle/pending.h"

QRND_BATTLE_PENDING void UpdateDeathScreen() {}
