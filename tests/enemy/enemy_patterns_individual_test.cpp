// The individual behaviour patterns (bosses, the tutorial boss, the signature enemies)
// stepped frame by frame on a fixture enemy and player, and the summon of minions.

#include <vector>

#include "enemy/enemy_fixture.h"
#include "support/alloc_counter.h"

namespace {

using Pattern = void (*)(int);

constexpr double DEG = 0.017453292519943295;

class PatternTest : public EnemyTest {
protected:
    // Steps the pattern of slot for the given frames; returns the frames (counted from 0)
    // on which it launched, and in launched the records it created, in order.
    std::vector<int> Run(Pattern p, int slot, int frames) {
        std::vector<int> at;
        for (int f = 0; f < frames; ++f) {
            const int before = Attacks();
            p(slot);
            if (Attacks() != before)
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
TEST_F(PatternTest, WalkingBandsDrawTurnAndMoveAsTheirPatternSays) {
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
            EXPECT_EQ(Attacks(), 0);
        }
    }
}

TEST_F(PatternTest, Behaviour3WaitsAfterClosingInThenFiresARocketEvery220Frames) {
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

TEST_F(PatternTest, Behaviour6LaysANeedleFieldAndStands100Frames) {
    EnemySlot& e = Below(0, 6, 50, 2.0);
    UpdateBehaviour6(0);
    ASSERT_EQ(Attacks(), 1);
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
    EXPECT_EQ(Attacks(), 2);
}

TEST_F(PatternTest, CloseRangeStrikesKeepTheirCadence) {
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

TEST_F(PatternTest, Behaviour14RushesInThenFiresRocketsEvery120Frames) {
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

TEST_F(PatternTest, Behaviour18WalksStraightAndFiresToBothSides) {
    EnemySlot& e = Below(0, 18, 300, 1.0);
    std::vector<int> frames;
    std::vector<double> sides;  // launch angle minus the enemy's angle
    for (int f = 0; f < 202; ++f) {
        if (f == 5)
            battle.player.posX = 0.0;  // the enemy does not follow within a cycle
        const int before = Attacks();
        UpdateBehaviour18(0);
        if (Attacks() != before) {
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

TEST_F(PatternTest, Behaviour18RightArrowIsSilentLeftArrowSounds) {
    Below(0, 18, 300, 1.0);
    UpdateBehaviour18(0);  // T = 200: right
    EXPECT_TRUE(sound.effectRequest[0]);
    EXPECT_FALSE(sound.effectRequest[36]);
    ClearRequests();
    Run(UpdateBehaviour18, 0, 30);  // T = 170: left
    EXPECT_FALSE(sound.effectRequest[0]);
    EXPECT_TRUE(sound.effectRequest[36]);
}

TEST_F(PatternTest, Behaviour19TurnsOnlyAtT180AndSpraysEvery10Frames) {
    // The player is behind the boss, which runs away from it.
    EnemySlot& e = Below(0, 19, 300, PI);
    std::vector<int> frames;
    std::vector<double> sides;
    std::vector<double> turns;  // frames on which the angle changed
    double angle = e.angle;
    for (int f = 0; f < 230; ++f) {
        const double y = e.y, x = e.x;
        const int before = Attacks();
        UpdateBehaviour19(0);
        if (Attacks() != before) {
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

}  // namespace
