// Ejected cases.

#include "battle/shell_cases.h"

#include "maths/maths.h"
#include "platform/platform.h"

namespace {

constexpr double EJECT_DISTANCE = 20.0;
constexpr double EJECT_ANGLE = 1.9198621771937625;  // 110 degrees right of the aim
constexpr double CASE_SPEED = 3.0;
constexpr double CASE_SPIN = 0.6108652381980153;  // 35 degrees per frame
constexpr int CASE_LIFE = 435;
// A case's life starts at 435 plus a small random extra; it moves only on the frames where its
// life is still at least 428 (eight frames at a life of 435), then lies still until its life runs
// out.
constexpr int CASE_FLIGHT_END = 428;  // a case flies while its life is at least this
constexpr int EJECTION_DELAY = 35;

}  // namespace

void SpawnShellCase(ShellKind kind) {
    ShellCase* c = TakeFreeRecord(battle.shellCases);
    if (c == nullptr)
        return;
    const PlayerState& p = battle.player;
    c->x = p.posX + maths::Sin(p.facing) * EJECT_DISTANCE;
    c->y = p.posY - maths::Cos(p.facing) * EJECT_DISTANCE;
    // The case leaves 110 degrees clockwise of the aim, less a random whole number of degrees from
    // GetRand(40), so ejections scatter backwards from that side.
    c->direction = p.facing + EJECT_ANGLE - GetRand(40) * DEG_TO_RAD;
    c->spin = GetRand(360) * DEG_TO_RAD;
    c->life = CASE_LIFE + GetRand(5);
    c->kind = kind;
}

void AddPendingEjection() {
    for (int i = 0; i < PENDING_EJECTION_COUNT; ++i) {
        // An entry counts as free whenever it is not 1; with every entry waiting, the request is
        // dropped without a trace.
        if (battle.pendingEjection[i] != 1) {
            battle.pendingEjection[i] = 1;
            return;
        }
    }
}

void UpdatePendingEjections(ShellKind kind) {
    for (int i = 0; i < PENDING_EJECTION_COUNT; ++i) {
        if (battle.pendingEjection[i]) {
            battle.ejectionDelay[i] += 1;
            // The counter only grows while its entry waits and is zeroed on calls where the entry
            // is idle, so a queued ejection spawns its case on the 36th counted frame.
            if (battle.ejectionDelay[i] > EJECTION_DELAY) {
                battle.pendingEjection[i] = 0;
                SpawnShellCase(kind);
            }
        } else {
            battle.ejectionDelay[i] = 0;
        }
    }
}

void UpdateShellCases() {
    for (ShellCase& c : battle.shellCases) {
        if (!c.active)
            continue;
        // Life is checked before the move, so a case whose life reached 0 on the last frame is
        // freed here, one frame later.
        if (c.life <= 0) {
            c.active = false;
            continue;
        }
        if (c.life >= CASE_FLIGHT_END) {
            c.x += maths::Sin(c.direction) * CASE_SPEED;
            c.y -= maths::Cos(c.direction) * CASE_SPEED;
            c.spin += CASE_SPIN;
        }
        c.life -= 1;
    }
}
