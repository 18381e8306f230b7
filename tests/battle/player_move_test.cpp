// Player movement: direction rules, speeds, field edges and the aim.

#include <cmath>

#include "battle/battle_fixture.h"
#include "battle/player_move.h"

namespace {

class PlayerMoveTest : public BattleTest {
protected:
    // Every case starts from a battle with character 0, where the player walks 3 pixels a frame
    // when no skill is running.
    void SetUp() override {
        BattleTest::SetUp();
        StartBattle(0);
    }
    // Clearing the recorded keys first keeps keys from an earlier case from leaking in. Only the
    // move update runs between the frame's start and end, so no weapon, enemy or clock logic
    // touches the position.
    void Move(std::initializer_list<int> keys) {
        RecClearKeys();
        for (int k : keys)
            Key(k, true);
        BeginFrame();
        UpdatePlayerMove();
        EndFrame();
    }
};

// Opposing keys do not cancel: W beats S, D beats A, W+A+D goes up-left.
TEST_F(PlayerMoveTest, DirectionPriority) {
    // A diagonal step puts 3·√0.5 ≈ 2.1213 on each axis, so its length is 3, the same as a
    // straight step.
    const double s = 3.0 * std::sqrt(0.5);
    const struct {
        const char* name;
        std::initializer_list<int> keys;
        double dx, dy;
    } cases[] = {
        {"W", {KEY_W}, 0, -3},
        {"S", {KEY_S}, 0, 3},
        {"A", {KEY_A}, -3, 0},
        {"D", {KEY_D}, 3, 0},
        {"W+S", {KEY_W, KEY_S}, 0, -3},
        {"A+D", {KEY_A, KEY_D}, 3, 0},
        {"W+A", {KEY_W, KEY_A}, -s, -s},
        {"W+D", {KEY_W, KEY_D}, s, -s},
        {"S+D", {KEY_S, KEY_D}, s, s},
        {"S+A", {KEY_S, KEY_A}, -s, s},
        {"W+A+D", {KEY_W, KEY_A, KEY_D}, -s, -s},
        {"S+A+D", {KEY_S, KEY_A, KEY_D}, s, s},
        {"all four", {KEY_W, KEY_A, KEY_S, KEY_D}, -s, -s},
        {"none", {}, 0, 0},
    };
    // The position is reset before each case because Move changes it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        P().posX = 640.0;
        P().posY = 360.0;
        Move(c.keys);
        EXPECT_NEAR(P().posX, 640.0 + c.dx, 1e-9);
        EXPECT_NEAR(P().posY, 360.0 + c.dy, 1e-9);
    }
}

// Each row gives the speed walking with D held and the speed with Shift held too, for the given
// skill and whether it is active.
TEST_F(PlayerMoveTest, SpeedBySkillAndShift) {
    const struct {
        bool active;
        int skill, walk, sneak;
    } cases[] = {
        {false, SKILL_SLOWDOWN, 3, 2}, {false, SKILL_GUARD, 3, 2}, {true, SKILL_SLOWDOWN, 5, 3},
        {true, SKILL_GUARD, 2, 1},     {true, SKILL_HEAL, 2, 2},   {true, SKILL_AIRSTRIKE, 3, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skill + 10 * c.active);
        battle.skillActive = c.active;
        P().skillType = c.skill;
        P().posX = 640.0;
        Move({KEY_D});
        EXPECT_EQ(P().moveSpeed, c.walk);
        // The second Move starts from where the first ended, so the expected x adds both steps.
        // For example, 640 + 5 + 3 = 648 with the slow-motion skill running.
        EXPECT_EQ(P().posX, 640.0 + c.walk);
        Move({KEY_D, KEY_LSHIFT});
        EXPECT_EQ(P().moveSpeed, c.sneak);
        EXPECT_EQ(P().posX, 640.0 + c.walk + c.sneak);
    }
}

// The body stays inside x 15..1265 and y 85..705. For example, 16 − 3 = 13 is pulled back up to
// 15, while 90 − 3 = 87 stays, being inside the edge.
TEST_F(PlayerMoveTest, FieldEdgesClampTheBody) {
    const struct {
        const char* name;
        double x, y;
        int key;
        double ex, ey;
    } cases[] = {
        {"left from 16", 16, 360, KEY_A, 15, 360},
        {"left at 15", 15, 360, KEY_A, 15, 360},
        {"standing at 15", 15, 360, 0, 15, 360},
        {"right from 1264", 1264, 360, KEY_D, 1265, 360},
        {"top from 86", 640, 86, KEY_W, 640, 85},
        {"top from 90", 640, 90, KEY_W, 640, 87},
        {"bottom from 704", 640, 704, KEY_S, 640, 705},
        {"bottom from 700", 640, 700, KEY_S, 640, 703},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        P().posX = c.x;
        P().posY = c.y;
        // A key of 0 marks the standing case, so no key is pressed instead of passing 0 as a key
        // code.
        if (c.key) {
            Move({c.key});
        } else {
            Move({});
        }
        EXPECT_EQ(P().posX, c.ex);
        EXPECT_EQ(P().posY, c.ey);
    }
}

TEST_F(PlayerMoveTest, FacesTheCrosshairFromTheClampedPosition) {
    const struct {
        int mx, my;
        double facing;
    } cases[] = {
        {640, 100, 0.0},        {900, 360, PI / 2}, {640, 600, PI},
        {300, 360, 3 * PI / 2}, {640, 360, PI / 2},  // on the centre: atan2(0, 0) + pi/2
    };
    for (const auto& c : cases) {
        P().posX = 640.0;
        P().posY = 360.0;
        Aim(c.mx, c.my);
        Move({});
        EXPECT_NEAR(P().facing, c.facing, 1e-12) << c.mx << "," << c.my;
    }
    // Aimed from where the clamp left the player, not from where it walked.
    P().posX = 16.0;
    P().posY = 360.0;
    Aim(15, 100);
    // The walk would take x to 13, to the right of nothing below the aim. The clamp puts x back at
    // 15, directly under the aim point (15, 100), so the facing is exactly 0 (straight up).
    Move({KEY_A});
    EXPECT_NEAR(P().facing, 0.0, 1e-12);
}

}  // namespace
