// Kill rewards and supplies (still empty stand-ins).

#include "battle/rewards.h"

#include "battle/pending.h"

QRND_BATTLE_PENDING void UpdateTimeBonusPopups() {}
QRND_BATTLE_PENDING void UpdateSupplyPickup() {}
