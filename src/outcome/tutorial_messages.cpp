// Tutorial messages (still empty stand-ins).

#include "outcome/tutorial_messages.h"

#include "battle/pending.h"

QRND_BATTLE_PENDING void StartTutorialMessages() {}
QRND_BATTLE_PENDING void UpdateTutorialMessages() {}
QRND_BATTLE_PENDING void DrawTutorialMessage() {}
