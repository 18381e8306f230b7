// The character skills (still empty stand-ins).

#include "battle/skills.h"

#include "battle/pending.h"

QRND_BATTLE_PENDING void UpdateSkill() {}
QRND_BATTLE_PENDING void UpdateBombs() {}
QRND_BATTLE_PENDING void UpdateSkillTrigger() {}
