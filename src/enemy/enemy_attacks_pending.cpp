// Empty stand-ins for the attacks, drops and individual patterns until they land.

#include "battle/pending.h"
#include "enemy/enemy_patterns.h"

// Every function here has an empty body. A call reads none of its arguments, creates no attack,
// supply or minion record and requests no sound.
QRND_BATTLE_PENDING void SpawnEnemyAttack(ImageHandle, double, double, double, double, int, int,
                                          int, int) {}
QRND_BATTLE_PENDING void LaunchEnemyAttack(int, EnemyLaunch) {}
QRND_BATTLE_PENDING void DropSupply(double, double, double, EnemyTier) {}
// Each behaviour update from here down returns at once, so the enemy in the given slot does not
// change on that call.
QRND_BATTLE_PENDING void UpdateBehaviour3(int) {}
QRND_BATTLE_PENDING void UpdateBehaviour6(int) {}
QRND_BATTLE_PENDING void UpdateBehaviour7(int) {}
QRND_BATTLE_PENDING void UpdateBehaviour9(int) {}
QRND_BATTLE_PENDING void UpdateBehaviour11(int) {}
QRND_BATTLE_PENDING void UpdateBehaviour14(int) {}
QRND_BATTLE_PENDING void UpdateBehaviour18(int) {}
QRND_BATTLE_PENDING void UpdateBehaviour19(int) {}
QRND_BATTLE_PENDING void UpdateBehaviour23(int) {}
QRND_BATTLE_PENDING void UpdateBehaviour24(int) {}
QRND_BATTLE_PENDING void SummonMinions(int) {}
