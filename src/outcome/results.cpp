// The results screen (still an empty stand-in).

#include "outcome/results.h"

#include "battle/pending.h"

QRND_BATTLE_PENDING void UpdateResults() {}
