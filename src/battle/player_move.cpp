// Player movement and aim.

#include "battle/player_move.h"

#include "app/input.h"
#include "battle/battle_state.h"
#include "battle/rewards.h"
#include "battle/weapons.h"
#include "maths/maths.h"

namespace {

constexpr double DIR_UP = 0.0;
constexpr double DIR_UP_RIGHT = 0.7853981633974483;
constexpr double DIR_RIGHT = 1.5707963267948966;
constexpr double DIR_DOWN_RIGHT = 2.356194490192345;
constexpr double DIR_DOWN = 3.141592653589793;
constexpr double DIR_DOWN_LEFT = 3.9269908169872414;
constexpr double DIR_LEFT = 4.71238898038469;
constexpr double DIR_UP_LEFT = 5.497787143782138;

bool Held(int code) {
    return input.keyState[code] != 0;
}

// The first rule that applies decides; opposing keys do not cancel (W beats S, D
// beats A). False when no movement key is held.
bool MoveDirection(double* direction) {
    if (Held(KEY_W)) {
        *direction = Held(KEY_A) ? DIR_UP_LEFT : Held(KEY_D) ? DIR_UP_RIGHT : DIR_UP;
    } else if (Held(KEY_D)) {
        *direction = Held(KEY_S) ? DIR_DOWN_RIGHT : DIR_RIGHT;
    } else if (Held(KEY_S)) {
        *direction = Held(KEY_A) ? DIR_DOWN_LEFT : DIR_DOWN;
    } else if (Held(KEY_A)) {
        *direction = DIR_LEFT;
    } else {
        return false;
    }
    return true;
}

}  // namespace

int PlayerMoveSpeed(bool skillActive, int skillType, bool shiftHeld) {
    if (skillActive) {
        switch (skillType) {
            case SKILL_SLOWDOWN:
                return shiftHeld ? 3 : 5;
            case SKILL_GUARD:
                return shiftHeld ? 1 : 2;
            case SKILL_HEAL:
                return 2;
            default:
                break;
        }
    }
    return shiftHeld ? 2 : 3;
}

void UpdatePlayerMove() {
    PlayerState& p = battle.player;
    p.moveSpeed = PlayerMoveSpeed(battle.skillActive, p.skillType, Held(KEY_LSHIFT));

    double d = 0.0;
    if (MoveDirection(&d)) {
        p.posX += maths::Sin(d) * p.moveSpeed;
        p.posY -= maths::Cos(d) * p.moveSpeed;
    }

    // The body (radius 15) stays inside the field, below the panel band.
    if (p.posX - PLAYER_RADIUS <= 0.0)
        p.posX = FIELD_LEFT;
    if (p.posX + PLAYER_RADIUS >= SCREEN_WIDTH)
        p.posX = FIELD_RIGHT;
    if (p.posY - PLAYER_RADIUS <= 70.0)
        p.posY = FIELD_TOP;
    if (p.posY + PLAYER_RADIUS >= SCREEN_HEIGHT)
        p.posY = FIELD_BOTTOM;

    p.facing = maths::Atan2(input.mouseY - p.posY, input.mouseX - p.posX) + PI / 2.0;

    // No firing, reloading or switching while the mission-start picture shows.
    if (battle.startCutIn == 0)
        UpdateWeapon();
    if (battle.killCount < battle.spawnBudget && battle.timeLeft > 0.0f)
        UpdateSupplyPickup();
}
