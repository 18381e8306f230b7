// Shots, enemy attacks, hits in both directions and explosions.

#include "battle/projectiles.h"

#include "app/assets.h"
#include "app/sound.h"
#include "battle/rewards.h"
#include "enemy/enemy_table.h"
#include "maths/maths.h"
#include "platform/platform.h"

namespace {

constexpr int SE_SHOT_HITS_ENEMY = 41;  // hitat.ogg

constexpr double SHOT_SPEED = 20.0;
constexpr float SHOT_HIT_RADIUS = 15.0f;  // every enemy is this circle for shots
constexpr int HIT_MARKER_FRAMES = 5;

// Attacks may leave the screen by 200 pixels before they end.
constexpr double ATTACK_LEFT = -200.0;
constexpr double ATTACK_RIGHT = 1480.0;
constexpr double ATTACK_TOP = -200.0;
constexpr double ATTACK_BOTTOM = 920.0;

// Pictures of the attack sheet that also tell the attack's kind.
constexpr int ATTACK_BOW1 = 2;
constexpr int ATTACK_BOW2 = 3;
constexpr int ATTACK_GAS = 4;
constexpr int ATTACK_ROCKET = 6;

constexpr int DAMAGE_FRAMES = 30;  // a hit's damage is spread over this many frames

constexpr int EXPLOSION_SCORCH_AGE = 8;
constexpr int EXPLOSION_BLAST_AGE = 10;
constexpr int EXPLOSION_END_AGE = 30;
constexpr int BLAST_RADIUS = 65;
constexpr double ENEMY_BLAST_SHARE = -0.05;  // enemy blasts cost enemies 5 %
constexpr int SCORCH_LIFE = 855;

bool IsRocket(const EnemyAttack& a) {
    return a.image == assets.attackImage[ATTACK_ROCKET];
}

// Bolts, gas and rockets end when they hit; bites, needles and smashes stay.
bool EndsOnHit(const EnemyAttack& a) {
    return a.image == assets.attackImage[ATTACK_BOW1] ||
           a.image == assets.attackImage[ATTACK_BOW2] ||
           a.image == assets.attackImage[ATTACK_GAS] || IsRocket(a);
}

bool GuardRunning() {
    return battle.skillActive && battle.player.skillType == SKILL_GUARD;
}

// The player starts taking a hit of the given power, spread over the next 30 frames.
// The guard skill makes it cost nothing and keeps the chain.
void StartPlayerHit(int power) {
    PlayerState& p = battle.player;
    p.damageTicks = 1;
    if (GuardRunning()) {
        p.damagePerTick = 0.0f;
        RequestEffect(SE_GLASS);
    } else {
        battle.comboTimer = 0;
        p.damagePerTick = float(power / DAMAGE_FRAMES);
        RequestEffect(SE_DAMAGE);
    }
}

// A segment of the hit test with the terms that depend on its two ends worked out once:
// tested against many circles it computes exactly the values of the full test, in the
// same order, and SegmentHitsCircle itself is this test.
struct Segment {
    float x1, y1, x2, y2;
    float lineTerm;      // y1 x2 - y2 x1
    float dy, dx;        // y2 - y1, x1 - x2
    float length;        // distance between the ends
    float fwdX, fwdY;    // x2 - x1, y2 - y1
    float backX, backY;  // x1 - x2, y1 - y2
};

Segment MakeSegment(float x1, float y1, float x2, float y2) {
    Segment g;
    g.x1 = x1;
    g.y1 = y1;
    g.x2 = x2;
    g.y2 = y2;
    g.lineTerm = y1 * x2 - y2 * x1;
    g.dy = y2 - y1;
    g.dx = x1 - x2;
    g.length = maths::Sqrt(g.dx * g.dx + g.dy * g.dy);
    g.fwdX = x2 - x1;
    g.fwdY = y2 - y1;
    g.backX = x1 - x2;
    g.backY = y1 - y2;
    return g;
}

// The five steps of the test. Steps 4 and 5 (the centre between the ends) run before
// step 3 (the distance to the line, which costs a division); all three must hold, so
// the order changes no answer. Two equal ends fail steps 4 and 5, as the undefined
// distance fails step 3.
bool SegmentHits(const Segment& g, float cx, float cy, float r) {
    const float rr = r * r;
    if ((g.x1 - cx) * (g.x1 - cx) + (g.y1 - cy) * (g.y1 - cy) <= rr)
        return true;
    if ((g.x2 - cx) * (g.x2 - cx) + (g.y2 - cy) * (g.y2 - cy) <= rr)
        return true;
    if (!(g.fwdX * (cx - g.x1) + g.fwdY * (cy - g.y1) > 0.0f))
        return false;
    if (!(g.backX * (cx - g.x2) + g.backY * (cy - g.y2) > 0.0f))
        return false;
    const float d = maths::Fabs(g.lineTerm + cx * g.dy + cy * g.dx) / g.length;
    return d <= r;
}

// The enemies a shot may hit this frame, gathered once per frame in slot order with
// their centres in single precision: live, not dead yet and not in hit stun. Hit points
// fall while the shots are tested, so they are read again at the test itself. Four
// lanes are tested at once; each lane computes exactly what SegmentHits computes (the
// same single-precision operations in the same order), so the answers are the same.
constexpr int LANES = 4;
typedef float FloatLanes __attribute__((vector_size(4 * LANES)));
typedef int32_t IntLanes __attribute__((vector_size(4 * LANES)));

struct ShotTargets {
    FloatLanes x[ENEMY_SLOT_COUNT / LANES];
    FloatLanes y[ENEMY_SLOT_COUNT / LANES];
    int slot[ENEMY_SLOT_COUNT];
    int count;
};
ShotTargets targets;

// Far beyond any reach: lanes past the last target never hit.
constexpr float NO_TARGET = 1.0e9f;

void GatherShotTargets() {
    int n = 0;
    for (int i = 0; i < ENEMY_SLOT_COUNT; ++i) {
        const EnemySlot& e = EnemyTable[i];
        if (!e.active || e.hp <= 0 || e.stunTimer != 0)
            continue;
        targets.x[n / LANES][n % LANES] = float(e.x);
        targets.y[n / LANES][n % LANES] = float(e.y);
        targets.slot[n] = i;
        ++n;
    }
    targets.count = n;
    for (int k = n; k % LANES != 0; ++k) {
        targets.x[k / LANES][k % LANES] = NO_TARGET;
        targets.y[k / LANES][k % LANES] = NO_TARGET;
    }
}

// The first target (in slot order) the shot's last move passed through, or -1. Groups
// whose centres all lie farther than the radius plus a pixel outside the box around the
// segment can pass none of the test's steps and are skipped before the full test.
int FirstShotTarget(const Shot& s) {
    const Segment g = MakeSegment(float(s.prevX), float(s.prevY), float(s.x), float(s.y));
    const float r = SHOT_HIT_RADIUS, rr = r * r;
    const float reach = r + 1.0f;
    const float left = maths::Fmin(g.x1, g.x2) - reach, right = maths::Fmax(g.x1, g.x2) + reach;
    const float top = maths::Fmin(g.y1, g.y2) - reach, bottom = maths::Fmax(g.y1, g.y2) + reach;
    const int groups = (targets.count + LANES - 1) / LANES;
    for (int k = 0; k < groups; ++k) {
        const FloatLanes cx = targets.x[k], cy = targets.y[k];
        const IntLanes near = (cx >= left) & (cx <= right) & (cy >= top) & (cy <= bottom);
        if (!(near[0] | near[1] | near[2] | near[3]))
            continue;
        const FloatLanes ax = g.x1 - cx, ay = g.y1 - cy, bx = g.x2 - cx, by = g.y2 - cy;
        const IntLanes atStart = ax * ax + ay * ay <= rr;
        const IntLanes atEnd = bx * bx + by * by <= rr;
        const IntLanes afterStart = g.fwdX * (cx - g.x1) + g.fwdY * (cy - g.y1) > 0.0f;
        const IntLanes beforeEnd = g.backX * (cx - g.x2) + g.backY * (cy - g.y2) > 0.0f;
        const FloatLanes cross = g.lineTerm + cx * g.dy + cy * g.dx;
        const FloatLanes d = (cross < 0.0f ? -cross : cross) / g.length;
        const IntLanes hit = atStart | atEnd | (afterStart & beforeEnd & (d <= r));
        for (int lane = 0; lane < LANES; ++lane) {
            if (!hit[lane])
                continue;
            const int slot = targets.slot[k * LANES + lane];
            if (EnemyTable[slot].hp > 0)
                return slot;
        }
    }
    return -1;
}

void UpdateChainTimer() {
    if (battle.comboTimer > 0) {
        battle.comboTimer -= 1;
        // The chain cannot run out while the skill runs.
        if (battle.skillActive)
            battle.comboTimer = COMBO_WINDOW;
    } else {
        battle.comboTimer = 0;
        battle.combo = 0.0f;
    }
}

void UpdateHitMarker() {
    if (battle.hitMarkerTimer == 0) {
        battle.hitMarkerVisible = false;
    } else {
        battle.hitMarkerTimer -= 1;
        battle.hitMarkerVisible = true;
    }
}

// A non-explosive shot hits enemy e; slow motion makes it count twice.
void ShotHitsEnemy(const Shot& s, EnemySlot& e) {
    if (battle.skillActive && battle.player.skillType == SKILL_SLOWDOWN)
        e.hp -= s.damage;
    e.hp -= s.damage;
    RequestEffect(SE_SHOT_HITS_ENEMY);
    e.hitFlag = true;
    e.hitEffectAngle = e.angle + GetRand(360) * DEG_TO_RAD;
    if (e.hp <= 0)
        AwardKill(e);
}

// An enemy blast: the player first, then 5 % to the enemies around, whose deaths give
// no credit but hand their places back to the spawn schedule.
void EnemyBlast(const Explosion& x) {
    const PlayerState& p = battle.player;
    if (p.damageTicks == 0 && WithinRange(BLAST_RADIUS, p.posX, p.posY, x.x, x.y))
        StartPlayerHit(x.damage);
    for (EnemySlot& e : EnemyTable) {
        if (!e.active || e.hp <= 0 || !WithinRange(BLAST_RADIUS, e.x, e.y, x.x, x.y))
            continue;
        e.hp = int32_t(e.hp + x.damage * ENEMY_BLAST_SHARE);
        if (e.hp <= 0) {
            if (e.tier >= 0 && e.tier < ENEMY_TIER_COUNT)
                battle.tierSpawned[e.tier] -= 1;
            battle.spawnCounter -= 1;
        }
    }
}

// A player blast: the full damage to every enemy around, stunned or not.
void PlayerBlast(const Explosion& x) {
    for (EnemySlot& e : EnemyTable) {
        if (!e.active || e.hp <= 0 || !WithinRange(BLAST_RADIUS, e.x, e.y, x.x, x.y))
            continue;
        e.hp -= x.damage;
        if (e.hp <= 0)
            AwardKill(e);
    }
}

}  // namespace

bool SegmentHitsCircle(float x1, float y1, float x2, float y2, float cx, float cy, float r) {
    return SegmentHits(MakeSegment(x1, y1, x2, y2), cx, cy, r);
}

bool WithinRange(int r, double x1, double y1, double x2, double y2) {
    const double dx = x1 - x2, dy = y1 - y2;
    // The distance is at least the larger of the two offsets: far points skip hypot.
    if (maths::Fabs(dx) > r + 1.0 || maths::Fabs(dy) > r + 1.0)
        return false;
    return maths::Hypot(dx, dy) <= r;
}

void SpawnExplosion(double x, double y, double angle, int damage, ExplosionOwner owner) {
    Explosion* e = TakeFreeRecord(battle.explosions);
    if (e == nullptr)
        return;
    e->x = x;
    e->y = y;
    e->angle = angle;
    e->damage = damage;
    e->age = 0;
    e->owner = owner;
    RequestEffect(SE_EXPLOSION);
}

void SpawnScorch(double x, double y, double angle) {
    Scorch* s = TakeFreeRecord(battle.scorches);
    if (s == nullptr)
        return;
    s->x = int(x);
    s->y = int(y);
    s->angle = angle + GetRand(179) * DEG_TO_RAD;
    s->life = SCORCH_LIFE;
}

void UpdateEnemyAttacks() {
    for (EnemyAttack& a : battle.enemyAttacks) {
        if (!a.active)
            continue;
        a.x += maths::Sin(a.angle) * a.speed;
        a.y -= maths::Cos(a.angle) * a.speed;
        a.lifetime -= 1;
        if (a.lifetime <= 0 || a.x > ATTACK_RIGHT || a.x < ATTACK_LEFT || a.y > ATTACK_BOTTOM ||
            a.y < ATTACK_TOP) {
            if (IsRocket(a))
                SpawnExplosion(a.x, a.y, a.angle, a.power, OWNER_ENEMY);
            a.active = false;
        }
    }
}

void UpdateShotHits() {
    UpdateChainTimer();
    UpdateHitMarker();
    GatherShotTargets();
    for (Shot& s : battle.shots) {
        if (!s.active)
            continue;
        const int slot = FirstShotTarget(s);
        if (slot < 0)
            continue;
        battle.hitMarkerTimer = HIT_MARKER_FRAMES;
        if (s.explosive) {
            // The blast does the work, ten frames later.
            SpawnExplosion(s.x, s.y, s.direction, s.damage, OWNER_PLAYER);
            s.active = false;
            continue;
        }
        ShotHitsEnemy(s, EnemyTable[slot]);
        if (s.pierce == 0) {
            s.active = false;
        } else {
            s.pierce -= 1;
        }
    }
}

void UpdateShots() {
    for (Shot& s : battle.shots) {
        if (!s.active)
            continue;
        s.prevX = s.x;
        s.prevY = s.y;
        s.x += maths::Sin(s.direction) * SHOT_SPEED;
        s.y -= maths::Cos(s.direction) * SHOT_SPEED;
        if (s.x > SCREEN_WIDTH || s.x < 0.0 || s.y > SCREEN_HEIGHT || s.y < 0.0)
            s.active = false;
    }
}

void UpdatePlayerHits() {
    PlayerState& p = battle.player;
    // No new hit is taken while one is being applied.
    if (p.damageTicks != 0) {
        if (p.damageTicks > DAMAGE_FRAMES) {
            p.damageTicks = 0;
        } else {
            p.health -= p.damagePerTick;
            p.damageTicks += 1;
        }
        return;
    }

    EnemyAttack* hit = nullptr;
    for (EnemyAttack& a : battle.enemyAttacks) {
        if (a.active && maths::Hypot(p.posX - a.x, p.posY - a.y) <= a.hitRadius) {
            hit = &a;
            break;
        }
    }
    if (hit == nullptr)
        return;

    if (IsRocket(*hit)) {
        // A rocket hurts only through its blast.
        SpawnExplosion(hit->x, hit->y, hit->angle, hit->power, OWNER_ENEMY);
    } else if (battle.gameMode == GAME_MODE_TUTORIAL) {
        p.damageTicks = 1;
        battle.comboTimer = 0;
        p.damagePerTick = 0.0f;
        RequestEffect(SE_GLASS);
    } else {
        StartPlayerHit(hit->power);
    }
    if (EndsOnHit(*hit))
        hit->active = false;
}

void UpdateExplosions() {
    for (Explosion& x : battle.explosions) {
        if (!x.active)
            continue;
        x.age += 1;
        if (x.age == EXPLOSION_SCORCH_AGE)
            SpawnScorch(x.x, x.y, x.angle);
        if (x.age == EXPLOSION_END_AGE) {
            x.active = false;
            continue;
        }
        if (x.age == EXPLOSION_BLAST_AGE) {
            if (x.owner == OWNER_ENEMY) {
                EnemyBlast(x);
            } else {
                PlayerBlast(x);
            }
        }
    }
}
