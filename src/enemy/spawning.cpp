// Enemy spawning (still an empty stand-in).

#include "enemy/spawning.h"

#include "battle/pending.h"

QRND_BATTLE_PENDING void UpdateSpawning() {}
