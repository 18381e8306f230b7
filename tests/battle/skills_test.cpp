// The skill trigger and cut-in, the four skills' timing and effects, the air strike's
// bombs, and the skill ending with the battle it belongs to.

#include "battle/combat_fixture.h"

namespace {

class SkillTest : public CombatTest {
protected:
    // A frame of the world with the skill running, without input or the enemy walk.
    void SkillFrame() {
        ClearRequests();
        UpdateSkill();
        UpdateBombs();
        UpdateExplosions();
    }
    void PressC() {
        Key(KEY_C, true);
        BattleFrame();
        Key(KEY_C, false);
    }
    // Frames the skill runs from its first frame until the gauge is spent.
    int RunSkillToTheEnd() {
        battle.skillActive = true;
        int frames = 0;
        while (battle.skillActive && frames < 2000) {
            SkillFrame();
            ++frames;
        }
        return frames;
    }
};

TEST_F(SkillTest, CStartsTheCutInOnlyWithAFullGauge) {
    battle.skillGauge = 599.9f;
    PressC();
    EXPECT_EQ(battle.skillCutIn, 0);
    EXPECT_FALSE(Requested(SE_GLASS));

    BattleFrame();  // C up again
    battle.skillGauge = 600.0f;
    PressC();
    EXPECT_EQ(battle.skillCutIn, 1);
    EXPECT_TRUE(Requested(SE_GLASS));
    EXPECT_EQ(battle.skillCutInCounter, 251);
    EXPECT_EQ(battle.skillCutInAlpha, 5);
    EXPECT_EQ(battle.skillGauge, 600.0f);  // spent only while the skill runs
}

// The press frame is the cut-in's first: in over 51 frames, held to the 120th, out from
// the 121st, over on the 172nd; the world, the clock and the chain stand still meanwhile.
TEST_F(SkillTest, CutInTimelineFreezesTheWorld) {
    battle.comboTimer = 100;
    PressC();
    const float clock = battle.timeLeft;
    PutShot(0, 300.0, 300.0, 300.0, 300.0, 0.0);
    const struct {
        int frame, alpha;
    } marks[] = {{2, 10}, {51, 255}, {52, 255}, {120, 255}, {121, 250}, {171, 0}};
    int m = 0;
    for (int frame = 2; frame <= 171; ++frame) {
        if (frame == 60)
            Key(KEY_C, true);  // pressed during the cut-in: nothing
        if (frame == 61)
            Key(KEY_C, false);
        BattleFrame();
        if (m < 6 && marks[m].frame == frame) {
            EXPECT_EQ(battle.skillCutInAlpha, marks[m].alpha) << frame;
            ++m;
        }
        ASSERT_EQ(battle.skillCutIn, 1) << frame;
    }
    EXPECT_EQ(battle.skillCutInCounter, 250 + 171);
    EXPECT_FALSE(battle.skillActive);
    EXPECT_EQ(battle.timeLeft, clock);
    EXPECT_EQ(battle.comboTimer, 99);  // counted on the press frame only
    EXPECT_EQ(battle.shots[0].y, 300.0);

    BattleFrame();  // the 172nd
    EXPECT_EQ(battle.skillCutIn, 0);
    EXPECT_TRUE(battle.skillActive);
    EXPECT_EQ(battle.skillGauge, 600.0f);

    BattleFrame();  // the skill's first frame: the world runs, the clock does not
    EXPECT_EQ(battle.timeLeft, clock);
    EXPECT_LT(battle.shots[0].y, 300.0);
    EXPECT_EQ(battle.comboTimer, COMBO_WINDOW);
    EXPECT_NEAR(battle.skillGauge, 598.8f, 1e-4);
    EXPECT_TRUE(Requested(SE_GLASS));
    EXPECT_TRUE(Requested(SE_HEARTBEAT));

    // C while the skill runs starts nothing.
    PressC();
    EXPECT_EQ(battle.skillCutIn, 0);
}

// Every type drains the full gauge in about the frames its rate gives, and ends with
// the end sound and the heartbeat stopped.
TEST_F(SkillTest, EachSkillLastsAsLongAsItsDrainAllows) {
    const struct {
        int type, frames;
    } cases[] = {
        {SKILL_SLOWDOWN, 500}, {SKILL_GUARD, 480}, {SKILL_HEAL, 200}, {SKILL_AIRSTRIKE, 180}};
    for (const auto& c : cases) {
        P().skillType = c.type;
        battle.skillGauge = 600.0f;
        battle.skillWasActive = false;
        ClearPool(battle.bombs);
        const int frames = RunSkillToTheEnd();
        EXPECT_NEAR(frames, c.frames, 1) << c.type;
        EXPECT_EQ(battle.skillGauge, 0.0f);
        EXPECT_TRUE(Requested(SE_REGLASS)) << c.type;
        EXPECT_EQ(sound.stopHeartbeat, 1) << c.type;
        EXPECT_FALSE(battle.skillWasActive);
        sound.stopHeartbeat = 0;
    }
}

TEST_F(SkillTest, GaugeLimits) {
    battle.skillGauge = 650.0f;
    UpdateSkill();
    EXPECT_EQ(battle.skillGauge, 600.0f);
    battle.skillGauge = -3.0f;
    battle.skillActive = true;
    battle.skillWasActive = true;
    UpdateSkill();
    EXPECT_EQ(battle.skillGauge, 0.0f);
    EXPECT_FALSE(battle.skillActive);
    // A new battle starts ready.
    StartBattle(2);
    EXPECT_EQ(battle.skillGauge, 600.0f);
    EXPECT_FALSE(battle.skillActive);
    EXPECT_EQ(battle.skillCutIn, 0);
}

TEST_F(SkillTest, HealAddsSixPerFrameUpToTheMaximum) {
    P().skillType = SKILL_HEAL;
    battle.skillActive = true;
    P().health = 600.0f;
    UpdateSkill();
    EXPECT_EQ(P().health, 606.0f);
    P().health = 1199.0f;
    UpdateSkill();
    EXPECT_EQ(P().health, 1205.0f);
    UpdateSkill();
    EXPECT_EQ(P().health, 1200.0f);
}

// The guard keeps both magazines full from the reserves and ends reloads at once.
TEST_F(SkillTest, GuardRefillsBothMagazinesEveryFrame) {
    StartBattle(4);  // guard; weapons 5 and 12
    battle.spawnCounter = battle.spawnBudget;
    battle.skillActive = true;
    P().magazine[1] = 2;
    P().reloading[1] = true;
    P().reloadTimer[1] = 200;
    P().lastShotTime = 0;
    const int reserve0 = P().reserve[0];
    Buttons(true, false);
    for (int i = 0; i < 10; ++i) {
        BattleFrame();
        EXPECT_GE(P().magazine[0], 49);  // full, less a round fired after the refill
        EXPECT_EQ(P().magazine[1], 8);
        EXPECT_FALSE(P().reloading[1]);
    }
    EXPECT_LT(P().reserve[0], reserve0);  // the rounds fired came from the reserve
}

// The air strike places 35 bombs on its first frame; bomb k explodes 300 + 6k frames
// later, and its blast on its tenth frame takes 300 from the enemies around it.
TEST_F(SkillTest, AirStrikeBombsFallOneEverySixFrames) {
    P().skillType = SKILL_AIRSTRIKE;
    battle.skillActive = true;
    SkillFrame();
    ASSERT_EQ(CountActive(battle.bombs), 35);
    EXPECT_TRUE(Requested(SE_HIT));  // the first target is marked at once
    for (int k = 0; k < 35; ++k) {
        const Bomb& b = battle.bombs[k];
        EXPECT_EQ(b.delay, 299 + 6 * k) << k;
        EXPECT_EQ(b.owner, OWNER_PLAYER);
        EXPECT_EQ((b.x - 40) % 56, 0) << b.x;
        EXPECT_TRUE(b.x >= 40 && b.x <= 1160) << b.x;
        EXPECT_EQ((b.y - 110) % 28, 0) << b.y;
        EXPECT_TRUE(b.y >= 110 && b.y <= 670) << b.y;
    }
    const Bomb first = battle.bombs[0];
    EnemySlot& e = Enemy(0, 3, first.x, first.y, 1000);
    P().posX = first.x;
    P().posY = first.y;

    int explosionsBefore = 0;
    for (int frame = 1; frame <= 300 + 6 * 34; ++frame) {
        SkillFrame();
        if (frame == 150) {
            EXPECT_TRUE(Requested(40));
        }
        int made = 0;
        for (const Explosion& x : battle.explosions)
            made += x.active && x.age == 1;
        const bool due = frame >= 300 && (frame - 300) % 6 == 0;
        EXPECT_EQ(made, due ? 1 : 0) << frame;
        if (due) {
            EXPECT_TRUE(Requested(SE_EXPLOSION)) << frame;
            ++explosionsBefore;
        }
        if (frame == 308) {
            EXPECT_EQ(e.hp, 1000);
        }
        if (frame == 309) {
            EXPECT_LE(e.hp, 700);
        }
    }
    EXPECT_EQ(explosionsBefore, 35);
    EXPECT_EQ(CountActive(battle.bombs), 0);
    EXPECT_EQ(P().damageTicks, 0);  // the player's own bombs never hurt the player
    EXPECT_EQ(P().health, 1200.0f);
}

// A second air strike adds 35 new bombs; the ones still pending keep their delays.
TEST_F(SkillTest, SecondAirStrikeAddsItsOwnBombs) {
    P().skillType = SKILL_AIRSTRIKE;
    battle.skillActive = true;
    SkillFrame();
    for (int i = 0; i < 250; ++i)
        SkillFrame();
    ASSERT_FALSE(battle.skillActive);
    ASSERT_EQ(CountActive(battle.bombs), 35);
    EXPECT_EQ(battle.bombs[34].delay, 299 + 6 * 34 - 250);
    battle.skillGauge = 600.0f;
    battle.skillActive = true;
    SkillFrame();
    EXPECT_EQ(CountActive(battle.bombs), 70);
    EXPECT_EQ(battle.bombs[34].delay, 299 + 6 * 34 - 251);
    EXPECT_EQ(battle.bombs[35].delay, 299);
}

TEST_F(SkillTest, BombWithTheExplosionPoolFullGoesSilently) {
    for (Explosion& x : battle.explosions)
        x = Explosion{true, 0.0, 0.0, 0.0, 0, 15, OWNER_PLAYER};
    battle.bombs[0] = Bomb{true, 600, 300, 0, 0.0, OWNER_PLAYER};
    UpdateBombs();
    EXPECT_FALSE(battle.bombs[0].active);
    EXPECT_FALSE(Requested(SE_EXPLOSION));
}

// After the time is up the cut-in still plays and the skill is set, but nothing drains.
TEST_F(SkillTest, SkillAfterTimeUpStartsButDoesNotDrain) {
    battle.timeLeft = 0.0f;
    PressC();
    BattleFrames(171);
    EXPECT_TRUE(battle.skillActive);
    BattleFrames(20);
    EXPECT_EQ(battle.skillGauge, 600.0f);
}

// Leaving the battle with a skill running ends it: the title and menus run at the normal
// frame period again, and the heartbeat stops.
TEST_F(SkillTest, BackToTitleFromThePauseMenuEndsTheSkill) {
    battle.skillActive = true;  // slow motion
    battle.skillWasActive = true;
    ASSERT_EQ(FramePeriodMs(), FRAME_PERIOD_SLOW_MS);
    game.paused = 1;
    Aim(100, 130);  // the back-to-title button
    input.leftDown = 1;
    input.leftDownPrev = 0;
    DrawPauseMenu();
    EXPECT_EQ(game.scene, SCENE_TITLE);
    EXPECT_FALSE(battle.skillActive);
    EXPECT_FALSE(battle.skillWasActive);
    EXPECT_EQ(sound.stopHeartbeat, 1);
    EXPECT_EQ(FramePeriodMs(), FRAME_PERIOD_MS);

    // A cut-in in progress is dropped the same way.
    battle.skillCutIn = 1;
    game.scene = SCENE_BATTLE;
    DrawPauseMenu();
    EXPECT_EQ(battle.skillCutIn, 0);
}

// The results or the death screen handing over from inside the battle frame.
TEST_F(SkillTest, BattleFrameThatHandsOverEndsTheSkill) {
    battle.skillActive = true;
    battle.missionOver = true;
    game.scene = SCENE_FREE_SELECT;  // as the results leave a free battle
    UpdateBattle();
    EXPECT_FALSE(battle.skillActive);
    EXPECT_EQ(FramePeriodMs(), FRAME_PERIOD_MS);

    // Those screens end a running skill themselves, but not a cut-in: C pressed on the
    // frame the mission ends or the player dies starts one that is still set when they
    // hand over, and the battle frame ends it then.
    struct Ending {
        const char* name;
        bool dies;     // the player dies on the C frame; else the time-up picture completes
        int leaveKey;  // the key that leaves the screen
        int scene;     // where it leads
    };
    for (const Ending c : {Ending{"results", false, KEY_SPACE, SCENE_FREE_SELECT},
                           Ending{"death screen", true, KEY_ENTER, SCENE_TITLE}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.dies) {
            P().health = 1.0f;  // the hit being taken costs 4 on this frame
            P().damageTicks = 1;
            P().damagePerTick = 4.0f;
        } else {
            battle.timeLeft = 0.0f;
            battle.cutAlpha = 255;
        }
        PressC();
        ASSERT_EQ(battle.skillCutIn, 1);
        ASSERT_EQ(c.dies, P().health <= 0.0f);
        ASSERT_EQ(!c.dies, battle.missionOver);
        int frames = 0;
        while (game.scene == SCENE_BATTLE && frames < 1000) {
            Key(c.leaveKey, frames % 2 == 0);
            BattleFrame();
            ++frames;
            if (game.scene == SCENE_BATTLE) {
                ASSERT_EQ(battle.skillCutIn, 1);  // untouched while the screen shows
            }
        }
        EXPECT_EQ(game.scene, c.scene);
        EXPECT_EQ(battle.skillCutIn, 0);
        EXPECT_FALSE(battle.skillActive);
        EXPECT_FALSE(battle.skillWasActive);
        EXPECT_EQ(FramePeriodMs(), FRAME_PERIOD_MS);
    }
}

// A battle abandoned from the pause menu while its skill runs leaves nothing behind: the
// next battle's first frame does not sound the skill's end.
TEST_F(SkillTest, BattleAfterOneAbandonedDuringTheSkillStartsWithoutTheSkillEndSound) {
    battle.skillActive = true;
    BattleFrames(3);
    ASSERT_TRUE(battle.skillWasActive);
    game.paused = 1;
    Aim(100, 130);  // the back-to-title button
    input.leftDown = 1;
    input.leftDownPrev = 0;
    DrawPauseMenu();
    ASSERT_EQ(game.scene, SCENE_TITLE);

    game.paused = 0;
    StartBattle(2);
    BattleFrame();
    EXPECT_FALSE(Requested(SE_REGLASS));
    EXPECT_FALSE(battle.skillActive);
}

}  // namespace
