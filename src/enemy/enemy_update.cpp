// The enemy walk and the movement primitives every behaviour pattern shares.

#include "enemy/enemy_update.h"

#include "app/sound.h"
#include "battle/battle_state.h"
#include "enemy/enemy_patterns.h"
#include "enemy/enemy_patterns_common.h"
#include "maths/maths.h"

namespace {

constexpr int DEATH_SOUND = 38;  // wet.ogg
// A hit freezes the enemy until its stun count passes this.
constexpr int HIT_STUN_FRAMES = 4;

// One frame of the enemy's behaviour pattern.
void RunBehaviour(int slot) {
    switch (EnemyTable[slot].behaviour) {
        case 0:
        case 12:
        case 16:
        case 20:
        case 21:
            UpdateTimedVolley(slot);
            break;
        case 2:
        case 13:
        case 17:
            UpdateStandAndShoot(slot);
            break;
        case 1:
        case 5:
        case 8:
            UpdateLungeAndStrike(slot);
            break;
        case 4:
        case 10:
            UpdateDashAndStrike(slot);
            break;
        case 15:
        case 22:
            UpdateCharge(slot);
            break;
        case 3:
            UpdateBehaviour3(slot);
            break;
        case 6:
            UpdateBehaviour6(slot);
            break;
        case 7:
            UpdateBehaviour7(slot);
            break;
        case 9:
            UpdateBehaviour9(slot);
            break;
        case 11:
            UpdateBehaviour11(slot);
            break;
        case 14:
            UpdateBehaviour14(slot);
            break;
        case 18:
            UpdateBehaviour18(slot);
            break;
        case 19:
            UpdateBehaviour19(slot);
            break;
        case 23:
            UpdateBehaviour23(slot);
            break;
        case 24:
            UpdateBehaviour24(slot);
            break;
        default:
            break;
    }
}

// The enemy leaves the table, a stain and (unless a minion) its supply.
void KillEnemy(EnemySlot& e) {
    e.active = false;
    RequestEffect(DEATH_SOUND);
    AddBloodStain(e.x, e.y, e.angle);
    if (!IsMinion(e))
        DropSupply(e.x, e.y, e.angle, e.tier);
}

}  // namespace

void UpdateEnemies() {
    // Every slot once, in index order; a minion summoned into a higher slot during the
    // walk acts when the walk reaches it.
    for (int i = 0; i < ENEMY_SLOT_COUNT; ++i) {
        EnemySlot& e = EnemyTable[i];
        if (!e.active)
            continue;
        if (e.hp <= 0) {
            KillEnemy(e);
            continue;
        }
        if (e.hitFlag)
            e.stunTimer += 1;
        if (e.stunTimer == 0) {
            RunBehaviour(i);
        } else if (e.stunTimer > HIT_STUN_FRAMES) {
            e.hitFlag = false;
            e.stunTimer = 0;
        }
    }
}

void FacePlayer(int slot) {
    EnemySlot& e = EnemyTable[slot];
    e.angle = maths::Atan2(battle.player.posY - e.y, battle.player.posX - e.x) + PI / 2;
}

void MoveForward(int slot, double k) {
    EnemySlot& e = EnemyTable[slot];
    e.x += maths::Sin(e.angle) * k * e.speed;
    e.y -= maths::Cos(e.angle) * k * e.speed;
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
