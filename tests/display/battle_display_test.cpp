// The battle frame's drawing checked on the recording backend: order, positions,
// cells, opacities, and the display's own timing (ageing, the mission pictures).

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <vector>

#include "app/game_state.h"
#include "app/input.h"
#include "app/save_data.h"
#include "battle/battle_state.h"
#include "display/battle_display.h"
#include "enemy/enemy_table.h"
#include "support/alloc_counter.h"
#include "support/asset_handles.h"

namespace {

// One recorded draw, reduced to what the tests compare. blend holds the blend parameter, or 256
// when the draw had no blend mode, so an opaque draw reads as 256.
struct Drawn {
    int handle;
    float x, y;
    int blend;
};

// Every test starts from a zeroed battle, enemy table and input. Distinct picture handles let each
// draw be found by its handle alone. The player holds weapon 15, a rifle, in slot 0 and weapon 10,
// a handgun, in slot 1.
class DisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        RecReset();
        FillAssetsWithDistinctImages();
        std::memset(&battle, 0, sizeof battle);
        std::memset(EnemyTable, 0, sizeof EnemyTable);
        std::memset(&input, 0, sizeof input);
        // The scene starts fully shown, so the closing test can watch it fall to 0 when a mission
        // ends.
        game.sceneFade = FADE_SHOWN;
        InitWeaponTable();
        battle.player.slotWeapon[0] = 15;
        battle.player.slotWeapon[1] = 10;
        battle.player.currentWeapon = 15;
        battle.player.skillType = SKILL_AIRSTRIKE;
        battle.player.health = HEALTH_MAX;
        // With 25 to spawn, no kills and 90 seconds left, neither completion nor time-up holds, so
        // DrawBattle starts no closing picture.
        battle.spawnBudget = 25;
        battle.timeLeft = 90.0f;
        battle.combo = 0;
        input.mouseX = 640;
        input.mouseY = 400;
    }

    // Every draw of one of the given handles, in order.
    std::vector<Drawn> DrawsOf(std::initializer_list<int> handles) {
        std::vector<Drawn> out;
        for (int i = 0; i < RecDrawCount(); ++i) {
            const RecDraw& d = RecDrawAt(i);
            for (int h : handles) {
                if (d.handle == h) {
                    out.push_back({d.handle, d.x, d.y, d.blendMode ? d.blendParam : 256});
                    break;
                }
            }
        }
        return out;
    }
    // Lets a ten-picture digit sheet be passed whole; a draw of any of its digits is kept.
    std::vector<Drawn> DrawsOf(const ImageHandle (&sheet)[10]) {
        return DrawsOf({sheet[0], sheet[1], sheet[2], sheet[3], sheet[4], sheet[5], sheet[6],
                        sheet[7], sheet[8], sheet[9]});
    }
};

// Each picture must first appear after the previous one: the map under the player, the player
// under the crosshair, and the start picture, drawn because startCutIn is set, last.
TEST_F(DisplayTest, LayersInTheirOrder) {
    battle.startCutIn = 1;
    battle.cutAlpha = 200;
    DrawBattle();
    const int order[] = {assets.mapBackground[0], assets.playerSprite[0], assets.sight03,
                         assets.gameT, assets.startCut};
    int last = -1;
    for (int h : order) {
        const int at = RecFindDraw(h);
        ASSERT_GT(at, last) << h;
        last = at;
    }
}

// The score's seven digits, 1 to 7, start at x 140 and step by 27, with no leading zeros drawn.
// Enemies left are the budget minus kills, 125 - 20 = 105, drawn as 1, 0, 5 with the last digit at
// x 673.
TEST_F(DisplayTest, DigitLayouts) {
    battle.score = 1234567;
    battle.killCount = 20;
    battle.spawnBudget = 125;  // 105 left
    battle.timeLeft = 125.678f;
    DrawBattle();
    auto score = DrawsOf(assets.number27x47);
    ASSERT_EQ(score.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(score[i].handle, assets.number27x47[i + 1]);
        EXPECT_EQ(score[i].x, 140 + 27 * i);
        EXPECT_EQ(score[i].y, 11);
    }
    auto left = DrawsOf(assets.number10x16);
    ASSERT_EQ(left.size(), 3u);
    EXPECT_EQ(left[0].handle, assets.number10x16[1]);
    EXPECT_EQ(left[1].handle, assets.number10x16[0]);
    EXPECT_EQ(left[2].handle, assets.number10x16[5]);
    EXPECT_EQ(left[2].x, 673);
}

// Minutes, tens and seconds in full size, then tenths and hundredths at half size. Ten
// minutes or more has no minutes digit: the timer shows 9:59.99 instead.
TEST_F(DisplayTest, TimerDigits) {
    // Traced: 125.678 s is 2 minutes and 5.678 seconds, drawn as 2, 0, 5, 6, 7, so the hundredths
    // are cut off rather than rounded. 90 s is 1:30.00, and 600 s or more shows 9:59.99.
    const struct {
        float time;
        int digits[5];
    } cases[] = {
        {125.678f, {2, 0, 5, 6, 7}}, {90.0f, {1, 3, 0, 0, 0}},  {0.0f, {0, 0, 0, 0, 0}},
        {600.0f, {9, 5, 9, 9, 9}},   {612.5f, {9, 5, 9, 9, 9}},
    };
    const float xs[5] = {568, 614, 646, 680, 696};
    const float ys[5] = {7, 7, 7, 35, 35};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        RecClearLogs();
        battle.timeLeft = c.time;
        // Only the timer is drawn, so the log holds exactly its five digits in order.
        DrawTimer();
        ASSERT_EQ(RecDrawCount(), 5);
        for (int i = 0; i < 5; ++i) {
            const RecDraw& d = RecDrawAt(i);
            EXPECT_EQ(d.handle, assets.number32x56[c.digits[i]]) << i;
            EXPECT_EQ(d.x, xs[i]) << i;
            EXPECT_EQ(d.y, ys[i]) << i;
            EXPECT_EQ(d.scale, i < 3 ? 1.0 : 0.5) << i;
        }
    }
}

// Which slot's weapon and ammunition goes in which block, digit by digit.
TEST_F(DisplayTest, WeaponPanelBlocks) {
    PlayerState& p = battle.player;
    p.slotWeapon[0] = 15;  // a rifle: the SR icon
    p.slotWeapon[1] = 10;  // a handgun: the HG icon
    p.currentSlot = 1;
    p.currentWeapon = 10;
    p.magazine[0] = 7;
    p.reserve[0] = 4567;
    p.magazine[1] = 23;
    p.reserve[1] = 89;
    p.reloading[0] = true;
    const auto& r = assets.number11x17;
    const auto& m = assets.number15x29;
    struct Draw {
        int handle;
        float x, y;
    };
    // Each draw of the other slot's block lies 275 pixels right of the matching draw in the
    // in-hand block: 755 to 1030, 833 to 1108, 911 to 1186. Only the block in hand gets
    // thumbEquip. Reserve is drawn zero-padded to four digits and the magazine to three, so 89
    // shows as 0089 and 7 as 007.
    const Draw inHand[] = {
        // The block of the slot in hand: slot 1, weapon 10.
        {assets.guns[10], 755, 10},
        {assets.itemHg, 811, 11},
        {assets.thumbEquip, 737, 10},
        {r[0], 833, 10},
        {r[0], 844, 10},
        {r[8], 856, 10},
        {r[9], 867, 10},
        {m[0], 911, 32},
        {m[2], 926, 32},
        {m[3], 941, 32},
        // The other block: slot 0, weapon 15.
        {assets.guns[15], 1030, 10},
        {assets.itemSr, 1086, 11},
        {r[4], 1108, 10},
        {r[5], 1119, 10},
        {r[6], 1131, 10},
        {r[7], 1142, 10},
        {m[0], 1186, 32},
        {m[0], 1201, 32},
        {m[7], 1216, 32},
        // Slot 0 reloads in the background: its mark is over the other block.
        {assets.reloading, 1160, 10},
    };
    DrawWeaponPanel();
    // The count check catches any extra or missing draw before the draws are compared one by one.
    ASSERT_EQ(RecDrawCount(), int(std::size(inHand)));
    for (int i = 0; i < RecDrawCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(RecDrawAt(i).handle, inHand[i].handle);
        EXPECT_EQ(RecDrawAt(i).x, inHand[i].x);
        EXPECT_EQ(RecDrawAt(i).y, inHand[i].y);
    }

    // Slot 0 in hand, empty and reloading: its marks are over the first block.
    RecClearLogs();
    // Swapping slots moves slot 0's draws into the in-hand block: its gun moves to 755 and its
    // reloading mark from 1160 to 885, again 275 apart.
    p.currentSlot = 0;
    p.currentWeapon = 15;
    p.magazine[0] = 0;
    p.reserve[0] = 0;
    DrawWeaponPanel();
    const int empty = RecFindDraw(assets.empty);
    ASSERT_GE(empty, 0);
    EXPECT_EQ(RecDrawAt(empty).x, 792);
    EXPECT_EQ(RecDrawAt(empty).y, 37);
    // Only slot 0 is empty; slot 1 still holds 23 rounds, so there is one empty mark.
    EXPECT_EQ(RecCountDrawsOf(assets.empty), 1);
    const int reloading = RecFindDraw(assets.reloading);
    ASSERT_GE(reloading, 0);
    EXPECT_EQ(RecDrawAt(reloading).x, 885);
    EXPECT_EQ(RecDrawAt(reloading).y, 10);
    EXPECT_EQ(RecDrawAt(RecFindDraw(assets.guns[15])).x, 755);
}

// Shots turn about their point (8, 8); cases show their kind's picture at their opacity;
// the laser runs from the muzzle, 27 pixels ahead of the player, to the crosshair.
TEST_F(DisplayTest, ShotsCasesAndLaserWhereTheyAre) {
    InitColors();
    // The laser's start shows x 500.9 cut to 500. Facing PI puts the muzzle 27 below y 300, at
    // 327.
    battle.player.posX = 500.9;
    battle.player.posY = 300.0;
    battle.player.facing = PI;  // facing down
    battle.shots[4] = Shot{true, assets.shotImage[3], 300.5, 200.25, 290, 190, 0.7, 0, false, 10};
    battle.shellCases[1] = ShellCase{true, 400.9, 500.2, 200, 0.0, 1.1, SHELL_CASE};
    battle.shellCases[2] = ShellCase{true, 410.0, 510.7, 100, 0.0, 2.2, SHELL_BUCKSHOT};
    DrawBattle();

    // The shot reaches the recorder at its exact float position and turns about 8, 8. The cases
    // below come out truncated: 400.9, 500.2 become 400, 500, and 410.0, 510.7 become 410, 510.
    const int shot = RecFindDraw(assets.shotImage[3]);
    ASSERT_GE(shot, 0);
    const RecDraw& s = RecDrawAt(shot);
    EXPECT_EQ(s.op, REC_DRAW_ROTA2);
    EXPECT_EQ(s.x, 300.5f);
    EXPECT_EQ(s.y, 200.25f);
    EXPECT_EQ(s.cx, 8.0f);
    EXPECT_EQ(s.cy, 8.0f);
    EXPECT_EQ(s.angle, 0.7);
    EXPECT_EQ(s.scale, 1.0);

    // A case's kind picks its picture, caseA for SHELL_CASE and caseB for SHELL_BUCKSHOT, and its
    // opacity becomes the alpha blend parameter.
    const struct {
        int picture;
        float x, y;
        double spin;
        int opacity;
    } cases[] = {{assets.caseA, 400, 500, 1.1, 200}, {assets.caseB, 410, 510, 2.2, 100}};
    for (const auto& c : cases) {
        ASSERT_EQ(RecCountDrawsOf(c.picture), 1) << c.picture;
        const RecDraw& d = RecDrawAt(RecFindDraw(c.picture));
        EXPECT_EQ(d.op, REC_DRAW_ROTA);
        EXPECT_EQ(d.x, c.x);
        EXPECT_EQ(d.y, c.y);
        EXPECT_EQ(d.angle, c.spin);
        EXPECT_EQ(d.blendMode, DX_BLENDMODE_ALPHA);
        EXPECT_EQ(d.blendParam, c.opacity);
    }

    // The last line drawn is taken. A line record holds its start in x, y and its end in cx, cy,
    // here the pointer at 640, 400.
    int line = -1;
    for (int i = 0; i < RecDrawCount(); ++i)
        if (RecDrawAt(i).op == REC_DRAW_LINE)
            line = i;
    ASSERT_GE(line, 0);
    const RecDraw& l = RecDrawAt(line);
    EXPECT_EQ(l.x, 500);
    EXPECT_EQ(l.y, 327);
    EXPECT_EQ(l.cx, 640);
    EXPECT_EQ(l.cy, 400);
    EXPECT_EQ(l.color, GetColor(255, 0, 0));
    EXPECT_EQ(l.w, 1);
}

// Digits are right-aligned at x 400 and step 20 to the left. The sheet changes at 10, 50 and 100,
// and a combo of 1 draws no table at all. The table's opacity follows comboTimer, which is 100
// here.
TEST_F(DisplayTest, ComboCounterSheetsAndDigits) {
    struct Case {
        float combo;
        int sheet;
        std::vector<float> xs;
    } cases[] = {{1, -1, {}},
                 {2, 0, {400}},
                 {10, 1, {380, 400}},
                 {50, 2, {380, 400}},
                 {100, 3, {360, 380, 400}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.combo);
        RecClearLogs();
        battle.combo = c.combo;
        battle.comboTimer = 100;
        DrawBattle();
        const int table = RecFindDraw(assets.comboTable);
        if (c.sheet < 0) {
            EXPECT_EQ(table, -1);
            continue;
        }
        ASSERT_GE(table, 0);
        EXPECT_EQ(RecDrawAt(table).blendParam, 100);
        auto digits = DrawsOf(assets.number20x42[c.sheet]);
        ASSERT_EQ(digits.size(), c.xs.size());
        for (size_t i = 0; i < c.xs.size(); ++i)
            EXPECT_EQ(digits[i].x, c.xs[i]);
    }
}

// Health 1200 draws its strip from source row 0 at y 96. A skill gauge of 300 starts its source at
// row 300 and is drawn at y 394.
TEST_F(DisplayTest, GaugesDrawTheLowestRowsOfTheirStrips) {
    battle.player.health = 1200;
    battle.skillGauge = 300;
    DrawBattle();
    const RecDraw& health = RecDrawAt(RecFindDraw(assets.gaugeHealthA));
    EXPECT_EQ(health.op, REC_DRAW_RECT);
    EXPECT_EQ(health.x, 1241);
    EXPECT_EQ(health.y, 96);
    EXPECT_EQ(health.srcY, 0);
    const RecDraw& skill = RecDrawAt(RecFindDraw(assets.gaugeSkillA));
    EXPECT_EQ(skill.x, 12);
    EXPECT_EQ(skill.y, 394);
    EXPECT_EQ(skill.srcY, 300);
    EXPECT_EQ(RecCountDrawsOf(assets.skillBar1[SKILL_AIRSTRIKE - 1]), 1);

    // A full gauge is ready: the second strip and bar.
    RecClearLogs();
    // At 600 the gauge counts as full: the B strip and the second bar are each drawn once.
    battle.skillGauge = 600;
    DrawBattle();
    EXPECT_EQ(RecCountDrawsOf(assets.gaugeSkillB), 1);
    EXPECT_EQ(RecCountDrawsOf(assets.skillBar2[SKILL_AIRSTRIKE - 1]), 1);
}

// Every piece sits at y 172, 28 above the enemy's y of 200, at any level. Six hit points leave
// only the centre piece, and 0 draws none.
TEST_F(DisplayTest, EnemyHitPointBarByLevel) {
    struct Case {
        int level, hp;
        int pieces;  // centre piece + 2 per step
    } cases[] = {
        {0, 35, 1 + 2 * 10},  // v = 70
        {1, 70, 1 + 2 * 10},
        {2, 105, 1 + 2 * 10},  // 105 - 35
        {3, 140, 1 + 2 * 10},  // 140 - 70
        {1, 6, 1},             // still the centre piece
        {1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " " << c.hp);
        RecClearLogs();
        battle.difficultyLevel = c.level;
        // The slot is rebuilt for each case so nothing carries over from the case before.
        EnemyTable[3] = EnemySlot{};
        EnemyTable[3].active = true;
        EnemyTable[3].x = 300.7;
        EnemyTable[3].y = 200;
        EnemyTable[3].hp = c.hp;
        DrawEnemyHpBar(3);
        auto pieces = DrawsOf({assets.enemyHpBar});
        EXPECT_EQ(int(pieces.size()), c.pieces);
        for (const Drawn& d : pieces)
            EXPECT_EQ(d.y, 172);
    }
}

TEST_F(DisplayTest, AmmoGaugeColumns) {
    PlayerState& p = battle.player;
    p.currentSlot = 0;
    // At 17 rounds to a column, 34 fill two columns. The right gauge's last bullet is row 16 of
    // column 1, 32 pixels above the base y 414, since rows are 2 pixels apart.
    p.magazine[0] = 35;  // three columns on the left
    p.magazine[1] = 34;  // two full columns on the right
    DrawAmmoGauges();
    auto bullets = DrawsOf({assets.bullet});
    ASSERT_EQ(bullets.size(), 69u);
    // Right gauge first (the other slot): column 1 ends with row 16.
    EXPECT_EQ(bullets[33].x, 640 + 20 + 2);
    EXPECT_EQ(bullets[33].y, 400 + 14 - 32);
    // Left gauge: the 35th round starts a third column.
    EXPECT_EQ(bullets[34 + 34].x, 640 - 26 - 6);
    EXPECT_EQ(bullets[34 + 34].y, 400 + 14);

    // Both empty with no reserve: 36 rows of the empty bar on each side.
    RecClearLogs();
    p.magazine[0] = p.magazine[1] = 0;
    p.reserve[0] = p.reserve[1] = 0;
    DrawAmmoGauges();
    // With no rounds and no reserve, each side draws the full 36 rows of the empty bar, and the
    // weapon panel shows an empty mark for both slots.
    EXPECT_EQ(RecCountDrawsOf(assets.reloadingBar3), 72);
    RecClearLogs();
    DrawWeaponPanel();
    EXPECT_EQ(RecCountDrawsOf(assets.empty), 2);

    // Reloading halfway: 18 rows, the skill colour while a skill runs.
    RecClearLogs();
    p.reloading[0] = true;
    // Weapon 15 reloads in 198 frames, so a timer of 99 is half done and gives 18 of the 36 rows.
    p.reloadTimer[0] = WeaponTable[15].reloadFrames / 2;
    battle.skillActive = true;
    DrawAmmoGauges();
    EXPECT_EQ(RecCountDrawsOf(assets.reloadingBar4), 18);
    EXPECT_EQ(DrawsOf({assets.reloadingBar4})[0].x, 640 - 24);
}

// The overlay appears from 600 health down and thickens as health falls: 600 gives 42, 300 gives
// 148, 0 gives 255, and at 601 nothing is drawn.
TEST_F(DisplayTest, LowHealthOverlayThresholds) {
    struct Case {
        float health;
        int opacity;  // -1: not drawn
    } cases[] = {{601, -1}, {600, 42}, {300, 148}, {0, 255}};
    save.dNoiseEnabled = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        RecClearLogs();
        battle.player.health = c.health;
        DrawBattle();
        auto d = DrawsOf({assets.blackScreen});
        if (c.opacity < 0) {
            EXPECT_TRUE(d.empty());
        } else {
            ASSERT_EQ(d.size(), 1u);
            EXPECT_EQ(d[0].blend, c.opacity);
        }
    }
    // The noise version scrolls one row a frame and wraps after 720.
    save.dNoiseEnabled = 1;
    // Starting at 719, the two frames straddle the wrap: the first overlay lands at y 0 and the
    // next at -720, shifted left by up to 50 pixels.
    battle.noiseScroll = 719;
    battle.player.health = 100;
    RecClearLogs();
    DrawBattle();
    DrawBattle();
    auto noise = DrawsOf({assets.blackScreenNoise});
    ASSERT_EQ(noise.size(), 2u);
    EXPECT_EQ(noise[0].y, 0);
    EXPECT_EQ(noise[1].y, -720);
    EXPECT_LE(noise[1].x, 0);
    EXPECT_GE(noise[1].x, -50);
}

// Each frame with damageTicks set raises the opacity by 37. Frame 7 asks for 7 × 37 = 259, which
// is recorded as 255, and frame 8 is drawn with no blend mode.
TEST_F(DisplayTest, DamageOverlayFlashesInAndOutOverSevenFrames) {
    battle.player.damageTicks = 1;
    std::vector<int> opacities;
    for (int i = 0; i < 8; ++i) {
        RecClearLogs();
        DrawBattle();
        auto d = DrawsOf({assets.damEff});
        ASSERT_EQ(d.size(), 1u);
        opacities.push_back(d[0].blend);
    }
    EXPECT_EQ(opacities.front(), 37);
    EXPECT_EQ(opacities[6], 259 > 255 ? 255 : 259);  // clamped by the platform
    EXPECT_EQ(opacities[7], 256);                    // then drawn opaque
    // With damageTicks at 0, the overlay fades to 0 over seven frames. The 20-frame cap stops a
    // stuck fade from looping forever.
    battle.player.damageTicks = 0;
    int frames = 0;
    while (battle.damageOverlayAlpha > 0 && frames < 20) {
        DrawBattle();
        ++frames;
    }
    EXPECT_EQ(frames, 7);
}

// The start picture's alpha falls by one a frame from 255: 255 frames bring it to 0, and the 256th
// frame ends the cut-in.
TEST_F(DisplayTest, StartPictureFadesOut) {
    battle.startCutIn = 1;
    battle.cutAlpha = 255;
    int frames = 0;
    while (battle.startCutIn == 1 && frames < 400) {
        DrawBattle();
        ++frames;
    }
    EXPECT_EQ(frames, 256);
    EXPECT_EQ(battle.cutAlpha, 0);
}

// A closing picture fades in over 255 frames, then the mission is over with the screen
// cut to black. Only a completed tutorial counts as level 2; time-up never does.
TEST_F(DisplayTest, ClosingPictureThenMissionOver) {
    const struct {
        const char* name;
        int gameMode;
        bool complete, timeUp;
        int level;
    } cases[] = {
        {"tutorial completed", GAME_MODE_TUTORIAL, true, false, 2},
        {"free mission completed", GAME_MODE_FREE, true, false, 0},
        {"tutorial time-up", GAME_MODE_TUTORIAL, false, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp is called again so each case starts from the fixture's fresh state within one
        // test.
        SetUp();
        battle.gameMode = c.gameMode;
        // Kills equal to the budget mean completion, and one fewer does not; no time left means
        // time-up.
        battle.killCount = c.complete ? battle.spawnBudget : battle.spawnBudget - 1;
        battle.timeLeft = c.timeUp ? 0.0f : 30.0f;
        int frames = 0, completeDraws = 0, timeUpDraws = 0;
        while (!battle.missionOver && frames < 400) {
            RecClearLogs();
            DrawBattle();
            completeDraws += RecCountDrawsOf(assets.completeCut);
            timeUpDraws += RecCountDrawsOf(assets.timeup);
            ++frames;
        }
        // Each case takes 256 frames, draws its picture 255 times and leaves the scene fade at 0.
        EXPECT_EQ(frames, 256);
        EXPECT_EQ(game.sceneFade, 0);
        EXPECT_EQ(battle.difficultyLevel, c.level);
        EXPECT_EQ(completeDraws, c.complete ? 255 : 0);
        EXPECT_EQ(timeUpDraws, c.timeUp ? 255 : 0);
    }
}

// Both conditions in one frame raise cutAlpha by 2 rather than 1, and both pictures are drawn.
TEST_F(DisplayTest, TimeUpAndCompletionTogetherRiseByTwo) {
    battle.killCount = battle.spawnBudget;
    battle.timeLeft = 0;
    DrawBattle();
    EXPECT_EQ(battle.cutAlpha, 2);
    EXPECT_EQ(RecCountDrawsOf(assets.completeCut), 1);
    EXPECT_EQ(RecCountDrawsOf(assets.timeup), 1);
}

// Life counts down one a frame. The stain at 0 reaches -1, is still active, and goes on the next
// frame. The supply starting at 1 lasts one frame longer and goes on the third.
TEST_F(DisplayTest, GroundMarksAgeAndExpire) {
    battle.bloodStains[2] = BloodStain{true, 10, 20, 0, 0.5};
    battle.supplies[0] = SupplyItem{true, 50, 60, 1, assets.itemDrop[0], SUPPLY_H, 0.0};
    DrawBattle();
    EXPECT_EQ(battle.bloodStains[2].life, -1);
    EXPECT_TRUE(battle.bloodStains[2].active);
    EXPECT_EQ(battle.supplies[0].life, 0);
    DrawBattle();
    EXPECT_FALSE(battle.bloodStains[2].active);
    DrawBattle();
    EXPECT_FALSE(battle.supplies[0].active);
}

// Scale falls from 1.0 to 0.85 over three frames. Then the list's second picture starts again at
// 1.0, the third follows two frames later and grows past 1.3. The flash ends after its twelfth
// draw, so 13 frames give 12 draws.
TEST_F(DisplayTest, MuzzleFlashShrinksJumpsGrowsAndEnds) {
    battle.muzzleFlashes[0] = MuzzleFlash{true, 0, 1.0f, {1, 6, 11}};
    std::vector<double> scales;
    std::vector<int> handles;
    for (int i = 0; i < 13; ++i) {
        RecClearLogs();
        DrawBattle();
        for (int k = 0; k < RecDrawCount(); ++k) {
            const RecDraw& d = RecDrawAt(k);
            // The flash is picked out by its rotation centre 25, 75, since its handle changes from
            // picture to picture.
            if (d.op == REC_DRAW_ROTA2 && d.cx == 25 && d.cy == 75) {
                scales.push_back(d.scale);
                handles.push_back(d.handle);
            }
        }
    }
    ASSERT_EQ(scales.size(), 12u);
    EXPECT_FLOAT_EQ(scales[0], 1.0);
    EXPECT_NEAR(scales[3], 0.85, 1e-6);
    EXPECT_EQ(scales[4], 1.0);
    EXPECT_EQ(handles[4], assets.muzzleflash[6]);
    EXPECT_EQ(handles[6], assets.muzzleflash[11]);
    EXPECT_GT(scales[11], 1.3);
    EXPECT_FALSE(battle.muzzleFlashes[0].active);
}

// The marker is drawn from a delay of 300 down, not at 301. After 21 drawn frames its angle has
// turned to π/4.
TEST_F(DisplayTest, AirStrikeMarkerFromDelayThreeHundred) {
    battle.bombs[0] = Bomb{true, 100, 200, 301, 0.0, OWNER_PLAYER};
    DrawBattle();
    EXPECT_EQ(RecCountDrawsOf(assets.lockonTag[19]), 0);
    battle.bombs[0].delay = 300;
    DrawBattle();
    EXPECT_EQ(RecCountDrawsOf(assets.lockonTag[19]), 1);
    for (int i = 0; i < 20; ++i)
        DrawBattle();
    EXPECT_DOUBLE_EQ(battle.bombs[0].markerAngle, 0.7853981633974483);
}

// Each case picks one of 20 marks by weapon and by the fire and hit markers: indices below 10 come
// from crossHairA and the rest from crossHairB. The sight is drawn once in every case.
TEST_F(DisplayTest, CrosshairMarkByClassAndMarkers) {
    struct Case {
        int weapon;
        bool fired, hit;
        int entry;
    } cases[] = {{0, false, false, 0},
                 {9, true, false, 6},
                 {16, false, true, 12},
                 {11, true, true, 18},
                 {14, false, false, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon);
        RecClearLogs();
        battle.player.currentWeapon = c.weapon;
        battle.fireMarkerVisible = c.fired;
        battle.hitMarkerVisible = c.hit;
        DrawCrosshair();
        const int mark =
            c.entry < 10 ? assets.crossHairA[c.entry] : assets.crossHairB[c.entry - 10];
        EXPECT_EQ(RecCountDrawsOf(mark), 1);
        EXPECT_EQ(RecCountDrawsOf(assets.sight03), 1);
    }
}

// Every shot, enemy slot and blood stain is active, with stain lives far beyond the eleven frames,
// and the combo has three digits. The first frame runs before counting starts, so only the
// repeated frames must allocate nothing.
TEST_F(DisplayTest, BusyFrameAllocatesNothing) {
    for (auto& s : battle.shots)
        s = Shot{true, assets.shotImage[0], 100, 100, 90, 90, 0.3, 0, false, 10};
    for (auto& e : EnemyTable) {
        e.active = true;
        e.hp = 100;
        e.image = assets.enemySprite[0];
    }
    for (auto& s : battle.bloodStains)
        s = BloodStain{true, 5, 5, 855, 0.0};
    battle.player.health = 100;
    battle.combo = 120;
    battle.comboTimer = 200;
    DrawBattle();
    AllocCounterStart();
    for (int i = 0; i < 10; ++i) {
        RecClearLogs();
        DrawBattle();
    }
    EXPECT_EQ(AllocCounterStop(), 0u);
}

}  // namespace
