// The shot hit test against a plain transcription of its rule: the segment test alone, at
// its edges, and the grouped hit loop of whole frames, on edge cases and random crowds.

#include <cmath>
#include <cstring>

#include "battle/combat_fixture.h"

namespace {

using ShotTest = CombatTest;

// ---- The segment test ------------------------------------------------------------

// The segment test written out plainly, step by step in the order the rule gives them, in
// single precision: the start, the end, the distance to the line, then the centre not
// behind the start and not beyond the end. The game's test and its grouped hit loop are
// both checked against this.
bool RuleSegmentHitsCircle(float x1, float y1, float x2, float y2, float cx, float cy, float r) {
    if ((x1 - cx) * (x1 - cx) + (y1 - cy) * (y1 - cy) <= r * r)
        return true;
    if ((x2 - cx) * (x2 - cx) + (y2 - cy) * (y2 - cy) <= r * r)
        return true;
    const float d = std::fabs((y1 * x2 - y2 * x1) + cx * (y2 - y1) + cy * (x1 - x2)) /
                    std::sqrt((x1 - x2) * (x1 - x2) + (y2 - y1) * (y2 - y1));
    if (!(d <= r))
        return false;
    if (!((x2 - x1) * (cx - x1) + (y2 - y1) * (cy - y1) > 0.0f))
        return false;
    if (!((x1 - x2) * (cx - x2) + (y1 - y2) * (cy - y2) > 0.0f))
        return false;
    return true;
}

struct SegmentCase {
    const char* name;
    float x1, y1, x2, y2, cx, cy, r;
    bool hits;
};

TEST(SegmentHitsCircleTest, Cases) {
    const SegmentCase cases[] = {
        {"tangent to the side", 0, 0, 20, 0, 10, 15, 15, true},
        {"just past the side", 0, 0, 20, 0, 10, 15.01f, 15, false},
        {"crossing the middle", 0, 0, 20, 0, 10, -3, 15, true},
        {"start point inside", 0, 0, 20, 0, -10, 5, 15, true},
        {"end point inside", 0, 0, 20, 0, 30, 5, 15, true},
        {"start exactly on the circle", 0, 0, 20, 0, -15, 0, 15, true},
        {"end exactly on the circle", 0, 0, 20, 0, 20, 15, 15, true},
        {"centre beyond the end, near the line", 0, 0, 20, 0, 40, 5, 15, false},
        {"centre behind the start, near the line", 0, 0, 20, 0, -20, 5, 15, false},
        {"diagonal move, centre beside it", 100, 100, 112, 84, 112, 98, 10, true},
        {"diagonal move, centre too far", 100, 100, 112, 84, 118, 104, 10, false},
        {"equal points, centre within r", 5, 5, 5, 5, 5, 19, 15, true},
        {"equal points, centre beyond r", 5, 5, 5, 5, 5, 21, 15, false},
        {"zero radius, centre on the segment", 0, 0, 20, 0, 10, 0, 0, true},
        {"zero radius, centre beside it", 0, 0, 20, 0, 10, 0.5f, 0, false},
        {"zero radius, centre on the start", 0, 0, 20, 0, 0, 0, 0, true},
    };
    for (const SegmentCase& c : cases) {
        EXPECT_EQ(SegmentHitsCircle(c.x1, c.y1, c.x2, c.y2, c.cx, c.cy, c.r), c.hits) << c.name;
        EXPECT_EQ(RuleSegmentHitsCircle(c.x1, c.y1, c.x2, c.y2, c.cx, c.cy, c.r), c.hits) << c.name;
    }
}

// ---- The shot loop against the plain double loop ------------------------------------

// The hit loop as the plain scan over every shot and every enemy slot with the plain
// segment test, kept here as the reference the game's faster loop must match hit for hit.
void PlainShotHits() {
    for (Shot& s : battle.shots) {
        if (!s.active)
            continue;
        for (EnemySlot& e : EnemyTable) {
            if (!e.active || e.hp <= 0 || e.stunTimer != 0 ||
                !RuleSegmentHitsCircle(float(s.prevX), float(s.prevY), float(s.x), float(s.y),
                                       float(e.x), float(e.y), 15.0f))
                continue;
            battle.hitMarkerTimer = 5;
            if (s.explosive) {
                SpawnExplosion(s.x, s.y, s.direction, s.damage, OWNER_PLAYER);
                s.active = false;
                break;
            }
            if (battle.skillActive && battle.player.skillType == SKILL_SLOWDOWN)
                e.hp -= s.damage;
            e.hp -= s.damage;
            RequestEffect(41);
            e.hitFlag = true;
            e.hitEffectAngle = e.angle + GetRand(360) * DEG_TO_RAD;
            if (e.hp <= 0)
                AwardKill(e);
            if (s.pierce == 0) {
                s.active = false;
            } else {
                s.pierce -= 1;
            }
            break;
        }
    }
}

// Random crowds of shots and enemies, close together so that many hits, kills, misses
// by a hair and stunned or dead enemies occur (every other round every enemy sits on the
// edge of some shot's reach): the game's loop and the plain loop leave the same world
// behind.
TEST_F(ShotTest, HitLoopMatchesThePlainDoubleLoopOnRandomCrowds) {
    uint32_t seed = 12345;
    auto next = [&seed](int n) {
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 8) % uint32_t(n + 1));
    };
    static BattleState startBattle, plainBattle;
    static EnemySlot startEnemies[ENEMY_SLOT_COUNT], plainEnemies[ENEMY_SLOT_COUNT];
    int totalHits = 0;
    int pairHits = 0;
    for (int round = 0; round < 80; ++round) {
        const int spread = 80 + next(400);
        for (int i = 0; i < SHOT_COUNT; ++i) {
            const double d = next(6283) / 1000.0;
            const double x = 400.0 + next(spread) + next(999) / 1000.0;
            const double y = 300.0 + next(spread) + next(999) / 1000.0;
            const bool fresh = next(4) == 0;
            PutShot(i, x, y, fresh ? x : x - std::sin(d) * 20.0, fresh ? y : y + std::cos(d) * 20.0,
                    d, 5 + next(60), next(3) == 0 ? next(2) : 0, next(8) == 0);
            battle.shots[i].active = next(10) != 0;
        }
        for (int i = 0; i < ENEMY_SLOT_COUNT; ++i) {
            EnemySlot& e = Enemy(i, next(28), 400.0 + next(spread) + next(99) / 100.0,
                                 300.0 + next(spread) + next(99) / 100.0, next(120) - 10);
            if (round % 2 == 1) {
                // On the edge of reach: 15 pixels, give or take a hair, from a point of
                // some shot's move (an end, or beside it).
                const Shot& s = battle.shots[next(SHOT_COUNT - 1)];
                const double t = next(4) / 4.0;
                // Beside the move square to it, or around an end in any direction.
                const double side = s.direction + (next(1) ? PI / 2 : -PI / 2);
                const double a = t > 0.0 && t < 1.0 ? side : next(6283) / 1000.0;
                const double reach = 15.0 + (next(2000) - 1000) * 1e-7;
                e.x = s.prevX + (s.x - s.prevX) * t + std::sin(a) * reach;
                e.y = s.prevY + (s.y - s.prevY) * t - std::cos(a) * reach;
            }
            e.stunTimer = next(5) == 0 ? 1 + next(3) : 0;
            e.active = next(12) != 0;
        }
        battle.skillActive = next(3) == 0;
        battle.score = battle.killCount = 0;
        ClearPool(battle.explosions);
        ClearPool(battle.timeBonusPopups);
        startBattle = battle;
        std::memcpy(startEnemies, EnemyTable, sizeof EnemyTable);

        // The game's single test agrees with the plain one on every shot and enemy.
        for (const Shot& s : battle.shots) {
            for (const EnemySlot& e : EnemyTable) {
                const float p[6] = {float(s.prevX), float(s.prevY), float(s.x),
                                    float(s.y),     float(e.x),     float(e.y)};
                const bool rule = RuleSegmentHitsCircle(p[0], p[1], p[2], p[3], p[4], p[5], 15.0f);
                ASSERT_EQ(SegmentHitsCircle(p[0], p[1], p[2], p[3], p[4], p[5], 15.0f), rule)
                    << round << ": " << p[0] << ", " << p[1] << " to " << p[2] << ", " << p[3]
                    << " against " << p[4] << ", " << p[5];
                pairHits += rule;
            }
        }

        SRand(round);
        PlainShotHits();
        plainBattle = battle;
        std::memcpy(plainEnemies, EnemyTable, sizeof EnemyTable);

        battle = startBattle;
        std::memcpy(EnemyTable, startEnemies, sizeof EnemyTable);
        // The chain and marker steps at the head of the routine are compared apart.
        battle.comboTimer = 5;
        battle.hitMarkerTimer = 3;
        startBattle.comboTimer = 5;
        SRand(round);
        UpdateShotHits();

        for (int i = 0; i < ENEMY_SLOT_COUNT; ++i) {
            ASSERT_EQ(EnemyTable[i].hp, plainEnemies[i].hp) << round << " enemy " << i;
            ASSERT_EQ(EnemyTable[i].hitFlag, plainEnemies[i].hitFlag) << round << " enemy " << i;
            ASSERT_EQ(EnemyTable[i].hitEffectAngle, plainEnemies[i].hitEffectAngle) << round;
            totalHits += EnemyTable[i].hp != startEnemies[i].hp;
        }
        for (int i = 0; i < SHOT_COUNT; ++i) {
            ASSERT_EQ(battle.shots[i].active, plainBattle.shots[i].active)
                << round << " shot " << i;
            ASSERT_EQ(battle.shots[i].pierce, plainBattle.shots[i].pierce)
                << round << " shot " << i;
        }
        for (int i = 0; i < EXPLOSION_COUNT; ++i) {
            ASSERT_EQ(battle.explosions[i].active, plainBattle.explosions[i].active) << round;
            ASSERT_EQ(battle.explosions[i].x, plainBattle.explosions[i].x) << round;
        }
        ASSERT_EQ(battle.killCount, plainBattle.killCount) << round;
        ASSERT_EQ(battle.score, plainBattle.score) << round;
        ASSERT_EQ(battle.combo, plainBattle.combo) << round;
    }
    EXPECT_GT(totalHits, 1000);  // the crowds were hit, not missed
    EXPECT_GT(pairHits, 10000);
}

// The edges of the segment test, each decided by the single test, by the plain one and by
// a whole pass of the shot hits with the enemy in each of the first five places of the
// frame's target list. The shot moved from (600, 400) to (620, 400) unless a row says
// otherwise; every enemy is a circle of 15.
TEST_F(ShotTest, SegmentEdgesHitAlikeInTheTestAndInTheFrame) {
    const float up = std::nextafter(415.0f, 1e9f), down = std::nextafter(415.0f, 0.0f);
    struct Edge {
        const char* name;
        float x1, y1, x2, y2, cx, cy;
        bool hits;
    };
    const Edge edges[] = {
        {"tangent above at 15", 600, 400, 620, 400, 610, 415, true},
        {"a float step inside the tangent", 600, 400, 620, 400, 610, down, true},
        {"a float step outside the tangent", 600, 400, 620, 400, 610, up, false},
        {"tangent below at 15", 600, 400, 620, 400, 610, 385, true},
        {"a float step outside below", 600, 400, 620, 400, 610, std::nextafter(385.0f, 0.0f),
         false},
        {"a float step inside below", 600, 400, 620, 400, 610, std::nextafter(385.0f, 1e9f), true},
        {"centre on the start", 600, 400, 620, 400, 600, 400, true},
        {"centre on the end", 600, 400, 620, 400, 620, 400, true},
        {"15 behind the start", 600, 400, 620, 400, 585, 400, true},
        {"a float step further behind", 600, 400, 620, 400, std::nextafter(585.0f, 0.0f), 400,
         false},
        {"15 past the end", 600, 400, 620, 400, 635, 400, true},
        {"a float step further past", 600, 400, 620, 400, std::nextafter(635.0f, 1e9f), 400, false},
        // On the tangent line: half a pixel before the start misses (outside its circle,
        // behind it), half a pixel after hits; the same at the end.
        {"just behind the start", 600, 400, 620, 400, 599.5f, 415, false},
        {"just after the start", 600, 400, 620, 400, 600.5f, 415, true},
        {"just before the end", 600, 400, 620, 400, 619.5f, 415, true},
        {"just past the end", 600, 400, 620, 400, 620.5f, 415, false},
        // One float step behind the start on the tangent line: the start's circle takes it,
        // the square of the step vanishing against 225 in single precision.
        {"a float step behind the start", 600, 400, 620, 400, std::nextafter(600.0f, 0.0f), 415,
         true},
        // Square to an end and outside its circle, the line's distance rounding to within
        // 15: the centre is neither after the start nor before the end, so no hit.
        {"square to the start, rounding inside", 300, 200, 302, 195, 313.927155f, 205.570862f,
         false},
        {"square to the end, rounding inside", 300, 200, 302, 195, 315.927155f, 200.570862f, false},
        // A shot on its first frame is a point: only its circle counts.
        {"zero length, on the circle", 600, 400, 600, 400, 600, 415, true},
        {"zero length, a float step outside", 600, 400, 600, 400, 600, up, false},
        {"zero length, on the point", 600, 400, 600, 400, 600, 400, true},
    };
    for (const Edge& c : edges) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RuleSegmentHitsCircle(c.x1, c.y1, c.x2, c.y2, c.cx, c.cy, 15.0f), c.hits);
        EXPECT_EQ(SegmentHitsCircle(c.x1, c.y1, c.x2, c.y2, c.cx, c.cy, 15.0f), c.hits);
        for (int place = 0; place < 5; ++place) {
            ClearEnemyTable();
            ClearPool(battle.shots);
            for (int i = 0; i < place; ++i)
                Enemy(i, 0, 50.0 + 40 * i, 50.0, 100);  // far from every row's shot
            Enemy(place, 0, c.cx, c.cy, 100);
            PutShot(0, c.x2, c.y2, c.x1, c.y1, 0.0);
            UpdateShotHits();
            EXPECT_EQ(EnemyTable[place].hp < 100, c.hits) << "place " << place;
            EXPECT_EQ(battle.shots[0].active, !c.hits) << "place " << place;
        }
    }
}

// Seven targets on one frame, five on the next: the enemies that were the sixth and
// seventh are now in hit stun, as is the one after them, and all three lie on the new
// shots' paths. The places the frame before filled must not be tested again.
TEST_F(ShotTest, StunnedEnemiesInPlacesTheFrameBeforeFilledAreNotHit) {
    for (int i = 0; i < 5; ++i)
        Enemy(i, 0, 100.0 + 60 * i, 100.0, 100);  // away from every shot
    Enemy(5, 0, 640.0, 300.0, 100);
    Enemy(6, 0, 640.0, 400.0, 100);
    Enemy(7, 0, 640.0, 500.0, 100).stunTimer = 2;
    // Frame one: seven targets; two fresh shots hit the sixth and the seventh.
    PutShot(0, 640.0, 300.0, 640.0, 300.0, 0.0);
    PutShot(1, 640.0, 400.0, 640.0, 400.0, 0.0);
    UpdateShotHits();
    ASSERT_EQ(EnemyTable[5].hp, 75);
    ASSERT_EQ(EnemyTable[6].hp, 75);
    ASSERT_FALSE(battle.shots[0].active);
    ASSERT_FALSE(battle.shots[1].active);
    StunHitEnemies();

    // Frame two: five targets; shots moving up through each stunned enemy's centre.
    for (int i = 0; i < 3; ++i)
        PutShot(2 + i, 640.0, 290.0 + 100 * i, 640.0, 310.0 + 100 * i, 0.0);
    UpdateShotHits();
    EXPECT_EQ(EnemyTable[5].hp, 75);
    EXPECT_EQ(EnemyTable[6].hp, 75);
    EXPECT_EQ(EnemyTable[7].hp, 100);
    EXPECT_FALSE(EnemyTable[7].hitFlag);
    for (int i = 2; i < 5; ++i)
        EXPECT_TRUE(battle.shots[i].active) << i;
    EXPECT_EQ(battle.hitMarkerTimer, 4);  // set to 5 by frame one, not again
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(EnemyTable[i].hp, 100) << i;
}

}  // namespace
