// The individual behaviour patterns (bosses, the tutorial boss, the signature enemies)
// stepped frame by frame on a fixture enemy and player, and the summon of minions.

#include <cmath>
#include <vector>

#include "enemy/enemy_fixture.h"
#include "support/alloc_counter.h"

namespace {

using Pattern = void (*)(int);

constexpr double DEG = 0.017453292519943295;

class IndividualPatternTest : public EnemyTest {
protected:
    // Steps the pattern of slot for the given frames; returns the frames (counted from 0)
    // on which it launched, and in launched the records it created, in order.
    std::vector<int> Run(Pattern p, int slot, int frames) {
        std::vector<int> at;
        for (int f = 0; f < frames; ++f) {
            const int before = LiveAttacks();
            p(slot);
            if (LiveAttacks() != before)
                at.push_back(f);
        }
        return at;
    }
    // Angle of attack record i relative to the given angle, with the centred jitter.
    double AttackAngle(int i) const { return battle.enemyAttacks[i].angle; }
    // An enemy straight below the player at distance d.
    EnemySlot& Below(int slot, int type, double d, double angle) {
        return Place(slot, type, PLAYER_X, PLAYER_Y + d, angle);
    }
};

// How each walking pattern moves in each band of distance: which chance it draws, whether
// it turns to the player, and the multiple of its speed it walks.
TEST_F(IndividualPatternTest, WalkingBandsDrawTurnAndMoveAsTheirPatternSays) {
    struct Band {
        const char* name;
        Pattern pattern;
        int type;
        double d;    // the player straight above, this far
        int chance;  // GetRand range of the turn chance; -1: turns every frame
        double k;    // multiple of the speed walked
    };
    const Band bands[] = {
        {"3 far", UpdateBehaviour3, 3, 600, 30, 1.0},
        {"3 middle", UpdateBehaviour3, 3, 300, 60, 1.5},
        {"6 far", UpdateBehaviour6, 6, 300, 160, double(0.8f)},
        {"6 near", UpdateBehaviour6, 6, 250, 11, 1.0},
        {"7 far", UpdateBehaviour7, 7, 251, -1, 1.0},
        {"7 near", UpdateBehaviour7, 7, 250, 11, 2.0},
        {"7 at 41", UpdateBehaviour7, 7, 41, 11, 2.0},
        {"9 far", UpdateBehaviour9, 9, 200, 8, double(0.8f)},
        {"9 near", UpdateBehaviour9, 9, 150, -1, 1.0},
        {"11 far", UpdateBehaviour11, 11, 300, -1, 1.0},
        {"11 near", UpdateBehaviour11, 11, 200, 14, double(0.7f)},
        {"14 far", UpdateBehaviour14, 14, 600, -1, 1.0},
        {"14 near", UpdateBehaviour14, 14, 300, -1, 2.0},
    };
    for (const Band& b : bands) {
        // Chance patterns: once with the chance missed (no turn), once with it hit.
        for (int answer : {1, 0}) {
            if (b.chance < 0 && answer == 1)
                continue;
            SCOPED_TRACE(::testing::Message() << b.name << ", chance answer " << answer);
            RecClearLogs();
            EnemySlot& e = Below(0, b.type, b.d, 1.0);
            RecQueueRand(answer);
            b.pattern(0);
            ASSERT_EQ(RecRandCallCount(), b.chance < 0 ? 0 : 1);
            if (b.chance >= 0) {
                EXPECT_EQ(RecRandCallMax(0), b.chance);
            }
            while (RecQueuedRandsLeft() > 0)
                GetRand(1);
            const bool turns = b.chance < 0 || answer == 0;
            const double angle = turns ? 0.0 : 1.0;  // the player is straight above
            const double step = b.k * ENEMY_TYPE_DATA[b.type].speed;
            EXPECT_NEAR(e.angle, angle, 1e-15);
            EXPECT_DOUBLE_EQ(e.x, PLAYER_X + std::sin(angle) * step);
            EXPECT_DOUBLE_EQ(e.y, PLAYER_Y + b.d - std::cos(angle) * step);
            EXPECT_EQ(LiveAttacks(), 0);
        }
    }
}

// Every radius of every individual pattern, exactly at the edge and one pixel beyond: a
// fresh enemy (T = 0) straight below the player and facing it takes one step. The band
// shows in how far it walks (a multiple of its speed, whichever way a chance turns it),
// what it launches and where it sets T. Behaviours 23 and 24 choose their walk on the
// distance at the start of the frame and their attack on the distance after the walk:
// from beyond 250 they walk 1.5 x 0.8 = 1.2 pixels straight at the player first.
TEST_F(IndividualPatternTest, EveryBandEdgeOfEveryIndividualPattern) {
    struct Edge {
        const char* name;
        Pattern pattern;
        int type;
        double d;      // the distance at the start of the frame
        double k;      // multiple of the speed walked
        double speed;  // the type's speed
        int launches;  // attack records created
        int timer;     // T after the step
    };
    const double k07 = double(0.7f), k08 = double(0.8f);
    const Edge edges[] = {
        {"3 beyond 500", UpdateBehaviour3, 3, 501, 1.0, 0.8, 0, 0},
        {"3 at 500", UpdateBehaviour3, 3, 500, 1.5, 0.8, 0, 60},
        {"3 beyond 240", UpdateBehaviour3, 3, 241, 1.5, 0.8, 0, 60},
        {"3 at 240", UpdateBehaviour3, 3, 240, 0.0, 0.8, 1, 220},
        {"6 beyond 250", UpdateBehaviour6, 6, 251, k08, 0.4, 0, 0},
        {"6 at 250", UpdateBehaviour6, 6, 250, 1.0, 0.4, 0, 0},
        {"6 beyond 50", UpdateBehaviour6, 6, 51, 1.0, 0.4, 0, 0},
        {"6 at 50", UpdateBehaviour6, 6, 50, 0.0, 0.4, 1, 100},
        {"7 beyond 250", UpdateBehaviour7, 7, 251, 1.0, 0.9, 0, 0},
        {"7 at 250", UpdateBehaviour7, 7, 250, 2.0, 0.9, 0, 0},
        {"7 beyond 40", UpdateBehaviour7, 7, 41, 2.0, 0.9, 0, 0},
        {"7 at 40", UpdateBehaviour7, 7, 40, 0.0, 0.9, 1, 240},
        {"9 beyond 150", UpdateBehaviour9, 9, 151, k08, 0.7, 0, 0},
        {"9 at 150", UpdateBehaviour9, 9, 150, 1.0, 0.7, 0, 0},
        {"9 beyond 60", UpdateBehaviour9, 9, 61, 1.0, 0.7, 0, 0},
        {"9 at 60", UpdateBehaviour9, 9, 60, 0.0, 0.7, 1, 50},
        {"11 beyond 250", UpdateBehaviour11, 11, 251, 1.0, 0.5, 0, 0},
        {"11 at 250", UpdateBehaviour11, 11, 250, k07, 0.5, 0, 0},
        {"11 beyond 160", UpdateBehaviour11, 11, 161, k07, 0.5, 0, 0},
        {"11 at 160 (summons)", UpdateBehaviour11, 11, 160, 0.0, 0.5, 0, 200},
        {"14 beyond 500", UpdateBehaviour14, 14, 501, 1.0, 0.6, 0, 0},
        {"14 at 500", UpdateBehaviour14, 14, 500, 2.0, 0.6, 0, 60},
        {"14 beyond 240", UpdateBehaviour14, 14, 241, 2.0, 0.6, 0, 60},
        {"14 at 240", UpdateBehaviour14, 14, 240, 0.0, 0.6, 1, 120},
        // Walk: beyond 250 fast, beyond 70 slow, else none; then the fan from 249.8,
        // 249.6, 70.6 and 70.
        {"23 walks beyond 250", UpdateBehaviour23, 23, 251, 1.5, 0.8, 3, 10},
        {"23 walks at 250", UpdateBehaviour23, 23, 250, 0.5, 0.8, 3, 10},
        {"23 walks beyond 70", UpdateBehaviour23, 23, 71, 0.5, 0.8, 3, 10},
        {"23 stands at 70", UpdateBehaviour23, 23, 70, 0.0, 0.8, 3, 10},
        // Attack after the walk: at 401 it only turns; at 400 and 251 it starts the cycle
        // with a rocket; at 250 it fans.
        {"23 attacks beyond 400", UpdateBehaviour23, 23, 402.2, 1.5, 0.8, 0, 0},
        {"23 attacks at 400", UpdateBehaviour23, 23, 401.2, 1.5, 0.8, 1, 120},
        {"23 attacks beyond 250", UpdateBehaviour23, 23, 252.2, 1.5, 0.8, 1, 120},
        {"23 attacks at 250", UpdateBehaviour23, 23, 251.2, 1.5, 0.8, 3, 10},
        {"24 walks beyond 250", UpdateBehaviour24, 28, 251, 1.5, 0.8, 3, 10},
        {"24 walks at 250", UpdateBehaviour24, 28, 250, 0.5, 0.8, 3, 10},
        {"24 walks beyond 70", UpdateBehaviour24, 28, 71, 0.5, 0.8, 3, 10},
        {"24 stands at 70", UpdateBehaviour24, 28, 70, 0.0, 0.8, 3, 10},
        {"24 attacks beyond 400", UpdateBehaviour24, 28, 402.2, 1.5, 0.8, 0, 0},
        {"24 attacks at 400", UpdateBehaviour24, 28, 401.2, 1.5, 0.8, 1, 120},
        {"24 attacks beyond 250", UpdateBehaviour24, 28, 252.2, 1.5, 0.8, 1, 120},
        {"24 attacks at 250", UpdateBehaviour24, 28, 251.2, 1.5, 0.8, 3, 10},
    };
    for (const Edge& c : edges) {
        SCOPED_TRACE(c.name);
        SetUp();
        EnemySlot& e = Below(0, c.type, c.d, 0.0);
        c.pattern(0);
        EXPECT_NEAR(std::hypot(e.x - PLAYER_X, e.y - (PLAYER_Y + c.d)), c.k * c.speed, 1e-9);
        EXPECT_EQ(LiveAttacks(), c.launches);
        EXPECT_EQ(e.actionTimer, c.timer);
    }
}

TEST_F(IndividualPatternTest, Behaviour3WaitsAfterClosingInThenFiresARocketEvery220Frames) {
    // Enters the 240-pixel radius from the middle band: the 60-frame wait runs first.
    EnemySlot& e = Below(0, 3, 241, 0.0);
    RecQueueRand(5);
    UpdateBehaviour3(0);
    EXPECT_EQ(e.actionTimer, 60);
    EXPECT_LT(e.y, PLAYER_Y + 240);
    const std::vector<int> launches = Run(UpdateBehaviour3, 0, 600);
    EXPECT_EQ(launches, (std::vector<int>{59, 279, 499}));  // frames 60, 280, 500 overall
    const EnemyAttack& rocket = battle.enemyAttacks[0];
    EXPECT_EQ(rocket.image, Picture(6));
    EXPECT_DOUBLE_EQ(rocket.speed, 5.0);
    EXPECT_EQ(rocket.power, 240);
    EXPECT_TRUE(sound.effectRequest[40]);

    // While counting down it keeps turning to a player who moves.
    battle.player.posX = PLAYER_X + 100;
    battle.player.posY = e.y;
    UpdateBehaviour3(0);
    EXPECT_NEAR(e.angle, PI / 2, 1e-12);
}

TEST_F(IndividualPatternTest, Behaviour6LaysANeedleFieldAndStands100Frames) {
    EnemySlot& e = Below(0, 6, 50, 2.0);
    UpdateBehaviour6(0);
    ASSERT_EQ(LiveAttacks(), 1);
    EXPECT_EQ(battle.enemyAttacks[0].image, Picture(5));
    EXPECT_NEAR(e.angle, 0.0, 1e-15);
    EXPECT_EQ(e.actionTimer, 100);
    EXPECT_TRUE(sound.effectRequest[44]);
    // Stands for 100 frames even with the player gone far away, drawing nothing.
    battle.player.posY = -1000;
    RecClearLogs();
    for (int f = 0; f < 100; ++f)
        UpdateBehaviour6(0);
    EXPECT_EQ(e.actionTimer, 0);
    EXPECT_DOUBLE_EQ(e.y, PLAYER_Y + 50);
    EXPECT_EQ(RecRandCallCount(), 0);
    UpdateBehaviour6(0);
    EXPECT_LT(e.y, PLAYER_Y + 50);
    // Back in range after standing: lays the next field.
    battle.player.posY = e.y - 10;
    UpdateBehaviour6(0);
    EXPECT_EQ(LiveAttacks(), 2);
}

TEST_F(IndividualPatternTest, CloseRangeStrikesKeepTheirCadence) {
    struct Cadence {
        const char* name;
        Pattern pattern;
        int type;
        double d;
        int picture, sound;
        int run;  // frames stepped
        std::vector<int> frames;
    };
    const Cadence cadences[] = {
        {"7 smashes every 240", UpdateBehaviour7, 7, 40, 10, 45, 481, {0, 240, 480}},
        {"9 swings every 50", UpdateBehaviour9, 9, 60, 9, 43, 201, {0, 50, 100, 150, 200}},
        {"6 lays every 101", UpdateBehaviour6, 6, 30, 5, 44, 203, {0, 101, 202}},
    };
    for (const Cadence& c : cadences) {
        SCOPED_TRACE(c.name);
        ClearPool(battle.enemyAttacks);
        ClearRequests();
        EnemySlot& e = Below(0, c.type, c.d, 1.0);
        EXPECT_EQ(Run(c.pattern, 0, c.run), c.frames);
        EXPECT_EQ(battle.enemyAttacks[0].image, Picture(c.picture));
        EXPECT_TRUE(sound.effectRequest[c.sound]);
        EXPECT_NEAR(e.angle, 0.0, 1e-15);  // turned to the player
        EXPECT_DOUBLE_EQ(e.y, PLAYER_Y + c.d);
    }
}

TEST_F(IndividualPatternTest, Behaviour14RushesInThenFiresRocketsEvery120Frames) {
    // In the band from 240 to 500 it rushes at double speed and keeps resetting T to 60.
    EnemySlot& e = Below(0, 14, 400, 1.0);
    UpdateBehaviour14(0);
    UpdateBehaviour14(0);
    EXPECT_EQ(e.actionTimer, 60);
    EXPECT_DOUBLE_EQ(e.y, PLAYER_Y + 400 - 2 * 1.2);
    // Entering the 240-pixel radius: first rocket 60 frames later, then every 120.
    Below(0, 14, 240.5, 0.0);
    UpdateBehaviour14(0);
    EXPECT_EQ(e.actionTimer, 60);
    EXPECT_EQ(Run(UpdateBehaviour14, 0, 400), (std::vector<int>{59, 179, 299}));
    const EnemyAttack& rocket = battle.enemyAttacks[0];
    EXPECT_EQ(rocket.image, Picture(6));
    EXPECT_DOUBLE_EQ(rocket.speed, 4.0);
    EXPECT_EQ(rocket.lifetime, 60);
}

TEST_F(IndividualPatternTest, Behaviour18WalksStraightAndFiresToBothSides) {
    EnemySlot& e = Below(0, 18, 300, 1.0);
    std::vector<int> frames;
    std::vector<double> sides;  // launch angle minus the enemy's angle
    for (int f = 0; f < 202; ++f) {
        if (f == 5)
            battle.player.posX = 0.0;  // the enemy does not follow within a cycle
        const int before = LiveAttacks();
        UpdateBehaviour18(0);
        if (LiveAttacks() != before) {
            frames.push_back(f);
            sides.push_back(battle.enemyAttacks[before].angle - e.angle);
        }
        if (f < 201) {
            EXPECT_NEAR(e.angle, 0.0, 1e-15);  // aimed at the player once, at frame 0
        }
    }
    // T = 200, 170, 160, ..., 10, 0, then 200 again on the very next frame.
    EXPECT_EQ(frames, (std::vector<int>{0, 30, 40, 70, 80, 110, 120, 150, 160, 190, 200, 201}));
    for (size_t i = 0; i < sides.size(); ++i) {
        const bool right = frames[i] % 40 == 0 || frames[i] == 201;
        EXPECT_NEAR(sides[i], right ? 45 * DEG : -45 * DEG, 1.6 * DEG) << frames[i];
    }
    EXPECT_NE(e.angle, 0.0);  // turned again at frame 201, to the moved player
    EXPECT_DOUBLE_EQ(e.x, PLAYER_X + std::sin(e.angle) * 1.2);
}

TEST_F(IndividualPatternTest, Behaviour18RightArrowIsSilentLeftArrowSounds) {
    Below(0, 18, 300, 1.0);
    UpdateBehaviour18(0);  // T = 200: right
    EXPECT_TRUE(sound.effectRequest[0]);
    EXPECT_FALSE(sound.effectRequest[36]);
    ClearRequests();
    Run(UpdateBehaviour18, 0, 30);  // T = 170: left
    EXPECT_FALSE(sound.effectRequest[0]);
    EXPECT_TRUE(sound.effectRequest[36]);
}

TEST_F(IndividualPatternTest, Behaviour19TurnsOnlyAtT180AndSpraysEvery10Frames) {
    // The player is behind the boss, which runs away from it.
    EnemySlot& e = Below(0, 19, 300, PI);
    std::vector<int> frames;
    std::vector<double> sides;
    std::vector<double> turns;  // frames on which the angle changed
    double angle = e.angle;
    for (int f = 0; f < 230; ++f) {
        const double y = e.y, x = e.x;
        const int before = LiveAttacks();
        UpdateBehaviour19(0);
        if (LiveAttacks() != before) {
            frames.push_back(f);
            sides.push_back(battle.enemyAttacks[before].angle - e.angle);
        }
        if (e.angle != angle)
            turns.push_back(f);
        angle = e.angle;
        // 2.88 pixels per frame: the single-precision 1.2 times the speed 2.4.
        EXPECT_NEAR(std::hypot(e.x - x, e.y - y), double(1.2f) * 2.4, 1e-12);
    }
    // Fresh: T = 0 becomes 200; it aims 20 frames into each 200-frame cycle, never else.
    EXPECT_EQ(turns, (std::vector<double>{20, 220}));
    ASSERT_EQ(frames.size(), 23u);
    for (size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i], int(10 * i));
        EXPECT_NEAR(sides[i], i % 2 == 0 ? 30 * DEG : -30 * DEG, 1.6 * DEG) << frames[i];
    }
    EXPECT_EQ(battle.enemyAttacks[0].image, Picture(3));
    EXPECT_TRUE(sound.effectRequest[0]);
    EXPECT_TRUE(sound.effectRequest[36]);
}

// ---- Behaviours 23 and 24: the fan bosses ----------------------------------------

struct FanBoss {
    const char* name;
    Pattern pattern;
    int type;
    int midPicture, midSpeed, midLifetime, midRadius, midSound;
    int fanPicture, fanPower;  // fan arrows of an enemy of attack power 240
    int fanRadius, fanSound;
};
const FanBoss FAN_BOSSES[] = {
    {"23: rockets, half-power fan", UpdateBehaviour23, 23, 6, 4, 100, 20, 40, 3, 120, 10, 36},
    {"24: arrows, full-power fan", UpdateBehaviour24, 28, 3, 3, 500, 10, 36, 2, 240, 8, 34},
};

TEST_F(IndividualPatternTest, FanBossesVolleyToBothSidesAtMidRange) {
    for (const FanBoss& b : FAN_BOSSES) {
        SCOPED_TRACE(b.name);
        ClearPool(battle.enemyAttacks);
        ClearRequests();
        battle.player.posX = PLAYER_X;
        EnemySlot& e = Below(0, b.type, 395, 0.0);
        e.attackPower = 240;
        std::vector<int> frames;
        for (int f = 0; f < 121; ++f) {
            if (f == 1)
                battle.player.posX = PLAYER_X + 30;  // aim is kept for the whole cycle
            const int before = LiveAttacks();
            b.pattern(0);
            if (LiveAttacks() != before)
                frames.push_back(f);
            if (f < 120) {
                EXPECT_NEAR(e.angle, 0.0, 1e-15);
                // Walks in at 1.5 x its speed without turning.
                EXPECT_NEAR(e.y, PLAYER_Y + 395 - 1.2 * (f + 1), 1e-9);
            }
        }
        // Six launches per 120-frame cycle, right then left, the next cycle aimed anew.
        EXPECT_EQ(frames, (std::vector<int>{0, 20, 40, 60, 80, 100, 120}));
        for (int i = 0; i < 6; ++i) {
            const EnemyAttack& a = battle.enemyAttacks[i];
            EXPECT_NEAR(a.angle, i % 2 == 0 ? 45 * DEG : -45 * DEG, 1.6 * DEG) << i;
            EXPECT_EQ(a.image, Picture(b.midPicture));
            EXPECT_DOUBLE_EQ(a.speed, b.midSpeed);
            EXPECT_EQ(a.lifetime, b.midLifetime);
            EXPECT_EQ(a.hitRadius, b.midRadius);
            EXPECT_EQ(a.power, 240);
        }
        EXPECT_GT(e.angle, 0.1);  // turned to the moved player at the new cycle
        EXPECT_TRUE(sound.effectRequest[b.midSound]);
    }
}

TEST_F(IndividualPatternTest, FanBossesFireAFanOfThreeEvery10FramesAtCloseRange) {
    for (const FanBoss& b : FAN_BOSSES) {
        SCOPED_TRACE(b.name);
        ClearPool(battle.enemyAttacks);
        ClearRequests();
        EnemySlot& e = Below(0, b.type, 200, 0.0);
        e.attackPower = 240;
        EXPECT_EQ(Run(b.pattern, 0, 21), (std::vector<int>{0, 10, 20}));
        ASSERT_EQ(LiveAttacks(), 9);
        // Each step within 250 walks 0.5 x the speed straight on.
        EXPECT_NEAR(e.y, PLAYER_Y + 200 - 21 * 0.4, 1e-9);
        const double offsets[3] = {10 * DEG, 0.0, -10 * DEG};
        for (int i = 0; i < 9; ++i) {
            const EnemyAttack& a = battle.enemyAttacks[i];
            EXPECT_NEAR(a.angle, offsets[i % 3], 1.6 * DEG) << i;
            EXPECT_EQ(a.image, Picture(b.fanPicture));
            EXPECT_EQ(a.power, b.fanPower);
            EXPECT_EQ(a.hitRadius, b.fanRadius);
        }
        EXPECT_TRUE(sound.effectRequest[b.fanSound]);
    }
}

TEST_F(IndividualPatternTest, FanBossesMoveOnTheDistanceBeforeAndAttackOnTheDistanceAfter) {
    for (const FanBoss& b : FAN_BOSSES) {
        SCOPED_TRACE(b.name);
        // From 250.5 it walks in 1.2 pixels and is then close enough for the fan.
        ClearPool(battle.enemyAttacks);
        EnemySlot& e = Below(0, b.type, 250.5, 0.0);
        b.pattern(0);
        EXPECT_DOUBLE_EQ(e.y, PLAYER_Y + 250.5 - 1.5 * 0.8);
        EXPECT_EQ(LiveAttacks(), 3);
        EXPECT_EQ(e.actionTimer, 10);

        // Beyond 400: walks on without turning, then turns to the player; no launch.
        ClearPool(battle.enemyAttacks);
        Below(0, b.type, 500, 1.0);
        b.pattern(0);
        const double x = PLAYER_X + std::sin(1.0) * 1.5 * 0.8;
        const double y = PLAYER_Y + 500 - std::cos(1.0) * 1.5 * 0.8;
        EXPECT_NEAR(e.x, x, 1e-9);
        EXPECT_NEAR(e.y, y, 1e-9);
        EXPECT_NEAR(e.angle, AngleToPlayer(x, y), 1e-9);
        EXPECT_EQ(LiveAttacks(), 0);
        EXPECT_EQ(e.actionTimer, 0);

        // Within 70: turns to the player without moving, and fans.
        ClearPool(battle.enemyAttacks);
        Below(0, b.type, 70, 1.0);
        b.pattern(0);
        EXPECT_DOUBLE_EQ(e.x, PLAYER_X);
        EXPECT_DOUBLE_EQ(e.y, PLAYER_Y + 70);
        EXPECT_NEAR(e.angle, 0.0, 1e-15);
        EXPECT_EQ(LiveAttacks(), 3);
    }
}

TEST_F(IndividualPatternTest, TutorialBossArrowsAreHarmless) {
    Below(0, 28, 200, 0.0);
    Below(1, 28, 300, 0.0);
    Run(UpdateBehaviour24, 0, 30);
    Run(UpdateBehaviour24, 1, 30);
    EXPECT_GT(LiveAttacks(), 6);
    for (const EnemyAttack& a : battle.enemyAttacks)
        EXPECT_EQ(a.power, 0);
}

// ---- Behaviour 11 and the summon of minions ----------------------------------------

class SummonTest : public IndividualPatternTest {
protected:
    // Leaves junk in every free slot, as enemies that lived and died there would.
    void DirtyFreeSlots() {
        for (EnemySlot& e : EnemyTable) {
            if (e.active)
                continue;
            e.tier = ENEMY_TIER_BOSS;
            e.rangeOffset = 7;
            e.hitFlag = true;
            e.stunTimer = 3;
            e.actionTimer = 99;
            e.hp = -5;
            e.behaviour = 23;
        }
    }
    void ExpectMinion(int slot, double x, double y, double angle) {
        SCOPED_TRACE(slot);
        const EnemySlot& m = EnemyTable[slot];
        EXPECT_TRUE(m.active);
        EXPECT_TRUE(IsMinion(m));
        EXPECT_EQ(m.image, 1000 + MINION_TYPE);
        EXPECT_DOUBLE_EQ(m.speed, 0.6);
        EXPECT_EQ(m.attackPower, 120);
        EXPECT_EQ(m.score, 10);
        EXPECT_EQ(m.behaviour, 8);
        EXPECT_EQ(m.hp, 16);  // never scaled by the level
        EXPECT_EQ(m.tier, ENEMY_TIER_MEDIUM);
        EXPECT_EQ(m.rangeOffset, 100);
        EXPECT_FALSE(m.hitFlag);
        EXPECT_EQ(m.stunTimer, 0);
        EXPECT_EQ(m.actionTimer, 0);
        EXPECT_DOUBLE_EQ(m.x, x);
        EXPECT_DOUBLE_EQ(m.y, y);
        EXPECT_NEAR(m.angle, angle, 1e-12);
    }
};

TEST_F(SummonTest, BossWithinReachSummonsTenMinionsEvery201Frames) {
    battle.difficultyLevel = 3;
    DirtyFreeSlots();
    EnemySlot& boss = Below(0, 11, 160, 1.0);
    const int angles[10] = {0, 90, 360, 45, 1, 2, 3, 180, 270, 359};
    for (int a : angles)
        RecQueueRand(a);
    UpdateBehaviour11(0);
    EXPECT_EQ(boss.actionTimer, 200);
    EXPECT_TRUE(sound.effectRequest[47]);
    ASSERT_EQ(RecRandCallCount(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(RecRandCallMax(i), 360);
        ExpectMinion(1 + i, PLAYER_X, PLAYER_Y + 160, angles[i] * DEG);
    }
    EXPECT_FALSE(EnemyTable[11].active);
    EXPECT_DOUBLE_EQ(boss.angle, 1.0);  // the boss itself does not turn or move

    // Stands through the 200 frames, then summons again.
    ClearRequests();
    battle.player.posY = -2000;
    for (int f = 0; f < 200; ++f)
        UpdateBehaviour11(0);
    EXPECT_EQ(CountActive(EnemyTable), 11);
    EXPECT_DOUBLE_EQ(boss.y, PLAYER_Y + 160);
    EXPECT_FALSE(sound.effectRequest[47]);
    battle.player.posY = boss.y - 100;
    UpdateBehaviour11(0);
    EXPECT_EQ(CountActive(EnemyTable), 21);
    EXPECT_TRUE(sound.effectRequest[47]);
}

TEST_F(SummonTest, SummonTakesOnlyFreeSlotsAndNeverReplacesALiveEnemy) {
    // 250 of 256 slots live, with the free ones spread out and the boss among the live.
    const int freeSlots[6] = {0, 3, 77, 128, 254, 255};
    for (int s = 0; s < ENEMY_SLOT_COUNT; ++s)
        Place(s, s % 24, 10.0 + s, 20.0 + s, 0.5);
    for (int s : freeSlots)
        EnemyTable[s].active = false;
    DirtyFreeSlots();
    Below(100, 11, 100, 0.0);
    EnemySlot before[ENEMY_SLOT_COUNT];
    std::memcpy(before, EnemyTable, sizeof before);

    UpdateBehaviour11(100);
    EXPECT_EQ(RecRandCallCount(), 6);
    EXPECT_EQ(CountActive(EnemyTable), ENEMY_SLOT_COUNT);
    for (int s = 0; s < ENEMY_SLOT_COUNT; ++s) {
        const bool wasFree = !before[s].active;
        if (wasFree) {
            EXPECT_TRUE(IsMinion(EnemyTable[s])) << s;
            EXPECT_EQ(EnemyTable[s].tier, ENEMY_TIER_MEDIUM) << s;
        } else if (s != 100) {
            EXPECT_EQ(std::memcmp(&EnemyTable[s], &before[s], sizeof(EnemySlot)), 0) << s;
        }
    }

    // Table full: the boss still resets its timer and calls, and nothing changes.
    EnemyTable[100].actionTimer = 0;
    std::memcpy(before, EnemyTable, sizeof before);
    RecClearLogs();
    ClearRequests();
    UpdateBehaviour11(100);
    EXPECT_EQ(EnemyTable[100].actionTimer, 200);
    EXPECT_TRUE(sound.effectRequest[47]);
    EXPECT_EQ(RecRandCallCount(), 0);
    before[100].actionTimer = 200;
    EXPECT_EQ(std::memcmp(EnemyTable, before, sizeof before), 0);
}

TEST_F(SummonTest, MinionsFillFreeSlotsBelowAndAboveTheBoss) {
    Place(5, 11, 300.0, 400.0);
    for (int s = 6; s < 9; ++s)
        Place(s, 8, 0.0, 0.0);
    SummonMinions(5);
    const int expected[10] = {0, 1, 2, 3, 4, 9, 10, 11, 12, 13};
    for (int s : expected)
        EXPECT_TRUE(IsMinion(EnemyTable[s])) << s;
    EXPECT_EQ(EnemyTable[5].image, 1000 + 11);
    EXPECT_EQ(CountActive(EnemyTable), 14);
    EXPECT_DOUBLE_EQ(EnemyTable[13].x, 300.0);
    EXPECT_DOUBLE_EQ(EnemyTable[13].y, 400.0);
}

// ---- No allocation -----------------------------------------------------------------

TEST_F(IndividualPatternTest, EveryIndividualPatternRunsWithoutAllocating) {
    struct Live {
        int type;
        Pattern pattern;
    };
    const Live live[] = {
        {3, UpdateBehaviour3},   {6, UpdateBehaviour6},   {7, UpdateBehaviour7},
        {9, UpdateBehaviour9},   {11, UpdateBehaviour11}, {14, UpdateBehaviour14},
        {18, UpdateBehaviour18}, {19, UpdateBehaviour19}, {23, UpdateBehaviour23},
        {28, UpdateBehaviour24},
    };
    constexpr int N = sizeof live / sizeof live[0];
    // Three of each, at distances from point blank to far outside the screen.
    for (int i = 0; i < 3 * N; ++i)
        Place(i, live[i % N].type, PLAYER_X + 30.0 * (i - 15), PLAYER_Y + 25.0 * i, 0.1 * i);
    SRand(3);
    bool poolFilled = false;
    AllocCounterStart();
    for (int frame = 0; frame < 1500; ++frame) {
        // The player circles, so every band of every pattern is met.
        battle.player.posX = PLAYER_X + 300.0 * std::sin(frame * 0.01);
        battle.player.posY = PLAYER_Y + 200.0 * std::cos(frame * 0.013);
        for (int i = 0; i < 3 * N; ++i)
            live[i % N].pattern(i);
        poolFilled |= LiveAttacks() == ENEMY_ATTACK_COUNT;
        if (frame % 400 == 399)
            ClearPool(battle.enemyAttacks);  // runs both with room and with a full pool
    }
    const size_t allocations = AllocCounterStop();
    EXPECT_EQ(allocations, 0u);
    EXPECT_GT(CountActive(EnemyTable), 3 * N);  // minions were summoned
    EXPECT_TRUE(poolFilled);
}

}  // namespace
