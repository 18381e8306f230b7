// The enemy walk (still an empty stand-in).

#include "enemy/enemy_update.h"

#include "battle/pending.h"

QRND_BATTLE_PENDING void UpdateEnemies() {}
