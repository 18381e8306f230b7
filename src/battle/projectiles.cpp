// Shots, enemy attacks, hits and explosions (still empty stand-ins).

#include "battle/projectiles.h"

#include "battle/pending.h"

QRND_BATTLE_PENDING void UpdateEnemyAttacks() {}
QRND_BATTLE_PENDING void UpdateShotHits() {}
QRND_BATTLE_PENDING void UpdateShots() {}
QRND_BATTLE_PENDING void UpdatePlayerHits() {}
QRND_BATTLE_PENDING void UpdateExplosions() {}
