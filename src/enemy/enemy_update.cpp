// The enemy walk and the movement primitives every behaviour pattern shares.

#include "enemy/enemy_update.h"

#include <cmath>

#include "battle/battle_state.h"
#include "battle/pending.h"
#include "enemy/enemy_patterns.h"

QRND_BATTLE_PENDING void UpdateEnemies() {}

void FacePlayer(int slot) {
    EnemySlot& e = EnemyTable[slot];
    e.angle = std::atan2(battle.player.posY - e.y, battle.player.posX - e.x) + PI / 2;
}

void MoveForward(int slot, double k) {
    EnemySlot& e = EnemyTable[slot];
    e.x += std::sin(e.angle) * k * e.speed;
    e.y -= std::cos(e.angle) * k * e.speed;
}

void AddBloodStain(double x, double y, double angle) {
    BloodStain* b = TakeFreeRecord(battle.bloodStains);
    if (b == nullptr)
        return;
    b->x = int(x);
    b->y = int(y);
    b->life = 855;
    b->angle = angle + GetRand(179) * DEG_TO_RAD;
}
