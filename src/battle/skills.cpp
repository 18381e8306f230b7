// The character skills: trigger and cut-in, gauge drain and effects, air-strike bombs.

#include "battle/skills.h"

#include "app/input.h"
#include "app/sound.h"
#include "battle/battle_state.h"
#include "battle/pool.h"
#include "battle/projectiles.h"
#include "platform/platform.h"

namespace {

constexpr int SE_ROCKET = 40;  // rocket.ogg: a bomb is on its way

// Gauge drain per frame by skill type (1..4); a full gauge lasts about 500, 480, 200
// and 180 frames.
constexpr double SKILL_DRAIN[5] = {0.0, 1.2, 1.25, 3.0, 3.333};

constexpr float HEAL_PER_FRAME = 6.0f;

constexpr int CUT_IN_START_X = 250;   // the cut-in picture's x on its first frame
constexpr int CUT_IN_FADE_OUT = 370;  // counter value from which the cut-in fades out
constexpr int CUT_IN_FADE_STEP = 5;
constexpr int OPAQUE = 255;

constexpr int AIRSTRIKE_BOMBS = 35;
constexpr int BOMB_FIRST_DELAY = 300;
constexpr int BOMB_SPACING = 6;
constexpr int BOMB_MARK_DELAY = 300;     // the target is marked
constexpr int BOMB_INBOUND_DELAY = 150;  // the bomb is heard on its way
constexpr int BOMB_DAMAGE = 300;

double SkillDrain(int type) {
    return type >= SKILL_SLOWDOWN && type <= SKILL_AIRSTRIKE ? SKILL_DRAIN[type] : 0.0;
}

// The battle music starts again whenever it has stopped.
void KeepBattleMusic() {
    const int track = battle.battleMusicTrack;
    sound.musicRequest[track] = CheckSoundMem(sound.musicSlot[track]) == 1 ? 0 : 1;
}

}  // namespace

void UpdateSkill() {
    PlayerState& p = battle.player;
    if (battle.skillActive) {
        battle.skillGauge -= SkillDrain(p.skillType);
        if (p.skillType == SKILL_HEAL) {
            // May pass the maximum by less than one step for a frame.
            if (p.health < HEALTH_MAX) {
                p.health += HEAL_PER_FRAME;
            } else {
                p.health = HEALTH_MAX;
            }
        }
        if (p.skillType == SKILL_AIRSTRIKE && !battle.skillWasActive) {
            for (int k = 0; k < AIRSTRIKE_BOMBS; ++k)
                SpawnBomb(BOMB_FIRST_DELAY + BOMB_SPACING * k);
        }
    }

    if (battle.skillGauge >= SKILL_GAUGE_MAX) {
        battle.skillGauge = SKILL_GAUGE_MAX;
    } else if (battle.skillGauge <= 0.0f) {
        battle.skillGauge = 0.0f;
        battle.skillActive = false;
    }

    KeepBattleMusic();

    if (battle.skillActive && !battle.skillWasActive) {
        RequestEffect(SE_GLASS);
        RequestEffect(SE_HEARTBEAT);
    }
    if (!battle.skillActive && battle.skillWasActive) {
        RequestEffect(SE_REGLASS);
        sound.stopHeartbeat = 1;
    }
    battle.skillWasActive = battle.skillActive;
}

void SpawnBomb(int delay) {
    Bomb* b = TakeFreeRecord(battle.bombs);
    if (b == nullptr)
        return;
    b->delay = delay;
    b->owner = OWNER_PLAYER;
    b->markerAngle = 0.0;
    // A random point of a 21 x 21 grid over the field.
    b->x = 40 + 56 * GetRand(20);
    b->y = 110 + 28 * GetRand(20);
}

void UpdateBombs() {
    for (Bomb& b : battle.bombs) {
        if (!b.active)
            continue;
        if (b.delay == BOMB_MARK_DELAY)
            RequestEffect(SE_HIT);
        if (b.delay == BOMB_INBOUND_DELAY)
            RequestEffect(SE_ROCKET);
        if (b.delay != 0) {
            b.delay -= 1;
        } else {
            const double angle = GetRand(360) * DEG_TO_RAD;
            SpawnExplosion(b.x, b.y, angle, BOMB_DAMAGE, ExplosionOwner(b.owner));
            b.active = false;
        }
    }
}

void UpdateSkillTrigger() {
    if (battle.skillCutIn == 0) {
        if (battle.skillActive || battle.skillGauge < SKILL_GAUGE_MAX || !KeyPressed(KEY_C))
            return;
        battle.skillCutIn = 1;
        RequestEffect(SE_GLASS);
        battle.skillCutInCounter = CUT_IN_START_X;
        battle.skillCutInAlpha = 0;
    }

    // Fade in, hold, fade out; the skill starts when the picture has gone.
    if (battle.skillCutInCounter < CUT_IN_FADE_OUT) {
        battle.skillCutInAlpha += CUT_IN_FADE_STEP;
    } else {
        battle.skillCutInAlpha -= CUT_IN_FADE_STEP;
    }
    battle.skillCutInCounter += 1;
    if (battle.skillCutInAlpha >= OPAQUE) {
        battle.skillCutInAlpha = OPAQUE;
    } else if (battle.skillCutInAlpha < 0) {
        battle.skillActive = true;
        battle.skillCutIn = 0;
    }
}

void ClearSkillState() {
    if (battle.skillActive)
        sound.stopHeartbeat = 1;
    battle.skillActive = false;
    battle.skillWasActive = false;
    battle.skillCutIn = 0;
}
