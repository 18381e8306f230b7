// The five shared pattern templates, stepped one frame at a time on one enemy with the
// player at the screen centre (640, 360).

#include <cmath>
#include <vector>

#include "enemy/enemy_fixture.h"
#include "enemy/enemy_update.h"

namespace {

constexpr double UP = 0.0;        // facing the player from straight below
constexpr double RIGHT = PI / 2;  // facing right, away from the player's line
constexpr int NONE = -1;          // no random draw expected

// One frame of one enemy: where it starts, what GetRand answers, where it ends.
struct Step {
    const char* what;
    int type;
    double x, y, angle;
    int timer;
    std::vector<int> rands;
    double ex, ey, eangle;
    int etimer;
    int launches;
    int firstDrawMax;       // the range of the frame's first draw, or NONE (jitter only)
    int rangeOffset = 100;  // template A's extra close range, 100 at spawn
};

class TemplatePatternTest : public EnemyTest {
protected:
    void RunSteps(const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            SCOPED_TRACE(s.what);
            SetUp();
            EnemySlot& e = Place(3, s.type, s.x, s.y, s.angle);
            e.actionTimer = s.timer;
            e.rangeOffset = s.rangeOffset;
            for (int v : s.rands)
                RecQueueRand(v);
            UpdateEnemies();
            EXPECT_NEAR(e.x, s.ex, 1e-9);
            EXPECT_NEAR(e.y, s.ey, 1e-9);
            EXPECT_NEAR(e.angle, s.eangle, 1e-9);
            EXPECT_EQ(e.actionTimer, s.etimer);
            EXPECT_EQ(LiveAttacks(), s.launches);
            EXPECT_EQ(RecQueuedRandsLeft(), 0);
            // Checked without stopping, so that every failing row of a table is reported.
            if (s.firstDrawMax == NONE) {
                // Only the aim jitter of a launch, if any.
                EXPECT_EQ(RecRandCallCount(), s.launches);
                for (int i = 0; i < s.launches && i < RecRandCallCount(); ++i)
                    EXPECT_EQ(RecRandCallMax(i), 3000);
            } else {
                EXPECT_GE(RecRandCallCount(), 1);
                if (RecRandCallCount() >= 1) {
                    EXPECT_EQ(RecRandCallMax(0), s.firstDrawMax);
                }
            }
        }
    }
};

// Template A: the cycle roll, the far walk with its rare re-roll of the range, the near
// walk, and standing at the player.
TEST_F(TemplatePatternTest, TimedVolleyStep) {
    RunSteps({
        // The cycle: ((GetRand(400) + B) x 60) / 100, B = 500, 300, 400, 400, 300.
        {"b0 shortest cycle", 0, 640, 760, 1.0, 0, {0}, 640, 760, 1.0, 300, 0, 400},
        {"b0 longest cycle", 0, 640, 760, 1.0, 0, {400}, 640, 760, 1.0, 540, 0, 400},
        {"b12 cycle", 12, 640, 760, 1.0, 0, {0}, 640, 760, 1.0, 180, 0, 400},
        {"b12 longest", 12, 640, 760, 1.0, 0, {400}, 640, 760, 1.0, 420, 0, 400},
        {"b16 cycle", 16, 640, 760, 1.0, 0, {400}, 640, 760, 1.0, 480, 0, 400},
        {"b20 cycle", 20, 640, 760, 1.0, 0, {0}, 640, 760, 1.0, 240, 0, 400},
        {"b21 cycle", 21, 640, 760, 1.0, 0, {7}, 640, 760, 1.0, 184, 0, 400},
        // Beyond rangeOffset + 100 = 200: 1.5 x 0.6 along its angle, 1 in 181 turns.
        {"far walk", 0, 640, 760, UP, 200, {1}, 640, 759.1, UP, 199, 0, 180},
        {"far walk re-rolls", 0, 640, 760, 1.0, 200, {0, 37}, 640, 759.1, UP, 199, 0, 180},
        // Within 200 but beyond 20: 1.0 x 0.6, turning 1 in 31.
        {"near walk", 0, 640, 460, RIGHT, 200, {1}, 640.6, 460, RIGHT, 199, 0, 30},
        {"near walk turns", 0, 640, 460, RIGHT, 200, {0}, 640, 459.4, UP, 199, 0, 30},
        // Within 20: turns to the player and stays.
        {"at the player", 0, 640, 380, 1.0, 200, {}, 640, 380, UP, 199, 0, NONE},
        // T reaching 89 (aiming) and 60 (firing), standing still.
        {"aims", 20, 640, 560, 1.0, 90, {}, 640, 560, UP, 89, 0, NONE},
        {"fires", 20, 640, 560, 1.0, 61, {}, 640, 560, UP, 60, 1, NONE},
        {"stands", 20, 640, 560, 1.0, 50, {}, 640, 560, 1.0, 49, 0, NONE},
    });
}

// Template A's two radii for every behaviour: the close range (rangeOffset + 100, so 200
// at spawn) and the 20 pixels at which it stops, each exactly at the edge and one pixel
// beyond. The walks keep the angle (the chance is missed); within 20 it only turns.
TEST_F(TemplatePatternTest, TimedVolleyBandEdges) {
    RunSteps({
        {"b0 beyond close range", 0, 640, 561, RIGHT, 200, {1}, 640.9, 561, RIGHT, 199, 0, 180},
        {"b0 at close range", 0, 640, 560, RIGHT, 200, {1}, 640.6, 560, RIGHT, 199, 0, 30},
        {"b0 beyond 20", 0, 640, 381, RIGHT, 200, {1}, 640.6, 381, RIGHT, 199, 0, 30},
        {"b0 at 20", 0, 640, 380, RIGHT, 200, {}, 640, 380, UP, 199, 0, NONE},
        {"b12 beyond close range", 12, 640, 561, RIGHT, 200, {1}, 640.6, 561, RIGHT, 199, 0, 180},
        {"b12 at close range", 12, 640, 560, RIGHT, 200, {1}, 640.4, 560, RIGHT, 199, 0, 30},
        {"b12 beyond 20", 12, 640, 381, RIGHT, 200, {1}, 640.4, 381, RIGHT, 199, 0, 30},
        {"b12 at 20", 12, 640, 380, RIGHT, 200, {}, 640, 380, UP, 199, 0, NONE},
        {"b16 beyond close range", 16, 640, 561, RIGHT, 200, {1}, 640.6, 561, RIGHT, 199, 0, 180},
        {"b16 at close range", 16, 640, 560, RIGHT, 200, {1}, 640.4, 560, RIGHT, 199, 0, 30},
        {"b16 beyond 20", 16, 640, 381, RIGHT, 200, {1}, 640.4, 381, RIGHT, 199, 0, 30},
        {"b16 at 20", 16, 640, 380, RIGHT, 200, {}, 640, 380, UP, 199, 0, NONE},
        {"b20 beyond close range", 20, 640, 561, RIGHT, 200, {1}, 640.9, 561, RIGHT, 199, 0, 180},
        {"b20 at close range", 20, 640, 560, RIGHT, 200, {1}, 640.6, 560, RIGHT, 199, 0, 30},
        {"b20 beyond 20", 20, 640, 381, RIGHT, 200, {1}, 640.6, 381, RIGHT, 199, 0, 30},
        {"b20 at 20", 20, 640, 380, RIGHT, 200, {}, 640, 380, UP, 199, 0, NONE},
        {"b21 beyond close range", 21, 640, 561, RIGHT, 200, {1}, 640.9, 561, RIGHT, 199, 0, 180},
        {"b21 at close range", 21, 640, 560, RIGHT, 200, {1}, 640.6, 560, RIGHT, 199, 0, 30},
        {"b21 beyond 20", 21, 640, 381, RIGHT, 200, {1}, 640.6, 381, RIGHT, 199, 0, 30},
        {"b21 at 20", 21, 640, 380, RIGHT, 200, {}, 640, 380, UP, 199, 0, NONE},
        // A re-rolled close range moves the edge: rangeOffset 37 puts it at 137.
        {"b0 beyond 137", 0, 640, 498, RIGHT, 200, {1}, 640.9, 498, RIGHT, 199, 0, 180, 37},
        {"b0 at 137", 0, 640, 497, RIGHT, 200, {1}, 640.6, 497, RIGHT, 199, 0, 30, 37},
    });
    // A re-roll of the range also sets the new close range.
    SetUp();
    EnemySlot& e = Place(0, 0, 640, 760, 1.0);
    e.actionTimer = 200;
    QueueRands({0, 37});
    UpdateEnemies();
    EXPECT_EQ(e.rangeOffset, 37);
}

TEST_F(TemplatePatternTest, TimedVolleyStandsFromNinetyAndFiresOncePerCycle) {
    EnemySlot& e = Place(0, 0, 640, 560, UP);
    e.actionTimer = 92;
    QueueRands({1});  // the walk of the first frame (T 91) does not turn
    UpdateEnemies();
    EXPECT_NEAR(e.y, 559.4, 1e-9);
    const double x = e.x, y = e.y;
    std::vector<int> fired;
    for (int frame = 1; frame <= 90; ++frame) {
        const int before = LiveAttacks();
        UpdateEnemies();
        if (LiveAttacks() != before)
            fired.push_back(e.actionTimer);
        ASSERT_EQ(e.x, x);
        ASSERT_EQ(e.y, y);
    }
    EXPECT_EQ(fired, std::vector<int>{60});
    EXPECT_EQ(e.actionTimer, 1);
    UpdateEnemies();  // T reaches 0 and rolls the next cycle at once
    EXPECT_GE(e.actionTimer, 300);
    EXPECT_LE(e.actionTimer, 540);
}

// Template B: Far and Near of each behaviour, exactly at the edge and one pixel beyond.
TEST_F(TemplatePatternTest, StandAndShootStep) {
    RunSteps({
        {"b2 cooling", 2, 640, 860, 1.0, 5, {}, 640, 860, UP, 4, 0, NONE},
        {"b2 beyond far", 2, 640, 861, 1.0, 0, {}, 640, 860.1, UP, 0, 0, NONE},
        {"b2 a pixel beyond far", 2, 640, 761, 1.0, 0, {}, 640, 760.1, UP, 0, 0, NONE},
        {"b2 at far", 2, 640, 760, 1.0, 0, {}, 640, 759.4, UP, 0, 0, NONE},
        {"b2 beyond near", 2, 640, 591, 1.0, 0, {}, 640, 590.4, UP, 0, 0, NONE},
        {"b2 at near", 2, 640, 590, 1.0, 0, {}, 640, 590, UP, 20, 1, NONE},
        {"b13 beyond far", 13, 640, 861, 1.0, 0, {}, 640, 859.95, UP, 0, 0, NONE},
        {"b13 at far", 13, 640, 860, 1.0, 0, {}, 640, 859.3, UP, 0, 0, NONE},
        {"b13 beyond near", 13, 640, 561, 1.0, 0, {}, 640, 560.3, UP, 0, 0, NONE},
        {"b13 at near", 13, 640, 560, 1.0, 0, {}, 640, 560, UP, 20, 1, NONE},
        {"b17 beyond far", 17, 640, 861, 1.0, 0, {}, 640, 860.1, UP, 0, 0, NONE},
        {"b17 at far", 17, 640, 860, 1.0, 0, {}, 640, 859.4, UP, 0, 0, NONE},
        {"b17 beyond near", 17, 640, 611, 1.0, 0, {}, 640, 610.4, UP, 0, 0, NONE},
        {"b17 at near", 17, 640, 610, 1.0, 0, {}, 640, 610, UP, 20, 1, NONE},
    });
}

TEST_F(TemplatePatternTest, StandAndShootFiresEveryTwentyOneFramesEvenWithAFullAttackPool) {
    EnemySlot& e = Place(0, 2, 640, 500, 1.0);
    std::vector<int> firedOn;
    for (int frame = 1; frame <= 63; ++frame) {
        const int before = LiveAttacks();
        UpdateEnemies();
        if (LiveAttacks() != before)
            firedOn.push_back(frame);
        EXPECT_DOUBLE_EQ(e.angle, UP);
    }
    EXPECT_EQ(firedOn, (std::vector<int>{1, 22, 43}));

    for (EnemyAttack& a : battle.enemyAttacks)
        a.active = true;
    e.actionTimer = 0;
    UpdateEnemies();
    EXPECT_EQ(e.actionTimer, 20);
}

// Template C: the lunge keeps the direction; Reach and Strike are inclusive.
TEST_F(TemplatePatternTest, LungeAndStrikeStep) {
    const double lunge1 = 1.5 * 2.799999952316284;  // type 1: speed 1.5, single-precision 2.8
    RunSteps({
        {"b8 beyond reach", 8, 640, 431, RIGHT, 0, {1}, 640.3, 431, RIGHT, 0, 0, 60},
        {"b8 beyond reach turns", 8, 640, 431, RIGHT, 0, {0}, 640, 430.7, UP, 0, 0, 60},
        {"b8 lunges at reach", 8, 640, 430, RIGHT, 5, {}, 642.4, 430, RIGHT, 4, 0, NONE},
        {"b8 lunges", 8, 640, 376, RIGHT, 0, {}, 642.4, 376, RIGHT, 0, 0, NONE},
        {"b8 strikes at strike", 8, 640, 375, RIGHT, 0, {}, 640, 375, RIGHT, 80, 1, NONE},
        {"b8 waits", 8, 640, 370, RIGHT, 2, {}, 640, 370, RIGHT, 1, 0, NONE},
        {"b8 strikes as T ends", 8, 640, 370, RIGHT, 1, {}, 640, 370, RIGHT, 80, 1, NONE},
        {"b1 beyond reach", 1, 640, 481, RIGHT, 0, {1}, 641.5, 481, RIGHT, 0, 0, 3},
        {"b1 lunges at reach", 1, 640, 480, RIGHT, 0, {}, 640 + lunge1, 480, RIGHT, 0, 0, NONE},
        {"b1 beyond strike", 1, 640, 381, RIGHT, 0, {}, 640 + lunge1, 381, RIGHT, 0, 0, NONE},
        {"b1 strikes", 1, 640, 380, RIGHT, 0, {}, 640, 380, RIGHT, 120, 1, NONE},
        {"b5 beyond reach", 5, 640, 461, RIGHT, 0, {1}, 641.2, 461, RIGHT, 0, 0, 10},
        {"b5 lunges at reach", 5, 640, 460, RIGHT, 0, {}, 644.8, 460, RIGHT, 0, 0, NONE},
        {"b5 beyond strike", 5, 640, 376, RIGHT, 0, {}, 644.8, 376, RIGHT, 0, 0, NONE},
        {"b5 strikes", 5, 640, 375, RIGHT, 0, {}, 640, 375, RIGHT, 60, 1, NONE},
    });
}

// Template D: turns and dashes inside Reach.
TEST_F(TemplatePatternTest, DashAndStrikeStep) {
    RunSteps({
        {"b4 beyond reach", 4, 640, 511, RIGHT, 0, {1}, 640.5, 511, RIGHT, 0, 0, 120},
        {"b4 beyond reach turns", 4, 640, 511, RIGHT, 0, {0}, 640, 510.5, UP, 0, 0, 120},
        {"b4 dashes at reach", 4, 640, 510, RIGHT, 0, {}, 640, 508.75, UP, 0, 0, NONE},
        {"b4 beyond strike", 4, 640, 381, RIGHT, 0, {}, 640, 379.75, UP, 0, 0, NONE},
        {"b4 strikes at strike", 4, 640, 380, RIGHT, 0, {}, 640, 380, RIGHT, 60, 1, NONE},
        {"b10 beyond reach", 10, 640, 661, RIGHT, 0, {1}, 640.4, 661, RIGHT, 0, 0, 120},
        {"b10 dashes at reach", 10, 640, 660, RIGHT, 0, {}, 640, 659, UP, 0, 0, NONE},
        {"b10 dashes", 10, 640, 511, RIGHT, 0, {}, 640, 510, UP, 0, 0, NONE},
        {"b10 strikes at strike", 10, 640, 510, RIGHT, 0, {}, 640, 510, RIGHT, 180, 1, NONE},
    });
}

// Template E: the charge keeps the direction; 180 frames of wandering after a strike.
TEST_F(TemplatePatternTest, ChargeStep) {
    RunSteps({
        {"b15 recovering", 15, 640, 460, RIGHT, 3, {1}, 641.2, 460, RIGHT, 2, 0, 10},
        {"b15 recovering turns", 15, 640, 460, RIGHT, 3, {0}, 640, 458.8, UP, 2, 0, 10},
        {"b15 beyond reach", 15, 640, 641, RIGHT, 0, {1}, 641.2, 641, RIGHT, 0, 0, 12},
        {"b15 charges at reach", 15, 640, 640, RIGHT, 0, {}, 648.4, 640, RIGHT, 0, 0, NONE},
        {"b15 beyond strike", 15, 640, 411, RIGHT, 0, {}, 648.4, 411, RIGHT, 0, 0, NONE},
        {"b15 strikes at strike", 15, 640, 410, RIGHT, 0, {}, 640, 410, RIGHT, 180, 1, NONE},
        {"b22 charges at reach", 22, 640, 610, RIGHT, 0, {}, 644.2, 610, RIGHT, 0, 0, NONE},
        {"b22 beyond reach", 22, 640, 611, RIGHT, 0, {1}, 641.2, 611, RIGHT, 0, 0, 12},
        {"b22 beyond strike", 22, 640, 416, RIGHT, 0, {}, 644.2, 416, RIGHT, 0, 0, NONE},
        {"b22 strikes at strike", 22, 640, 415, RIGHT, 0, {}, 640, 415, RIGHT, 180, 1, NONE},
    });
}

TEST_F(TemplatePatternTest, CloseStrikersStrikeEveryCooldown) {
    struct Case {
        int type, cooldown;
    };
    for (const Case c : {Case{8, 80}, Case{1, 120}, Case{5, 60}, Case{4, 60}, Case{10, 180}}) {
        SetUp();
        SCOPED_TRACE(c.type);
        Place(0, c.type, 640, 365, RIGHT);
        std::vector<int> struckOn;
        for (int frame = 1; frame <= 2 * c.cooldown + 1; ++frame) {
            const int before = LiveAttacks();
            UpdateEnemies();
            if (LiveAttacks() != before)
                struckOn.push_back(frame);
        }
        EXPECT_EQ(struckOn, (std::vector<int>{1, 1 + c.cooldown, 1 + 2 * c.cooldown}));
    }
}

}  // namespace
