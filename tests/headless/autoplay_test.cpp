// The runner's automatic player: its mission list, its aim, and the decisions it takes in
// the menus and in battle from the game's own state (on the recording backend).

#include "autoplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/battle_fixture.h"
#include "frontend/free_select.h"
#include "frontend/logo_title.h"
#include "frontend/story_select.h"

namespace {

// Missions are comma-separated: story takes three numbers below 6, 3 and 4, free three below 6, 12
// and 4, and tutorial none. Each refused item breaks one rule: a number at its limit, a field too
// few or too many, an empty list, a negative number. MissionName gives back the accepted text.
TEST(AutoplayMissions, ListsParseAndBadItemsAreRefused) {
    std::vector<AutoplayMission> m;
    std::string error;
    ASSERT_TRUE(ParseMissionList("story:5:2:3,free:4:11:0,tutorial", m, error)) << error;
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(MissionName(m[0]), "story:5:2:3");
    EXPECT_EQ(MissionName(m[1]), "free:4:11:0");
    EXPECT_EQ(MissionName(m[2]), "tutorial");
    for (const char* bad : {"story:6:0:0", "story:0:3:0", "free:6:0:0", "free:0:12:0", "free:0:0:4",
                            "story:0:0", "tutorial:1", "", "free:-1:0:0"}) {
        std::vector<AutoplayMission> none;
        EXPECT_FALSE(ParseMissionList(bad, none, error)) << bad;
    }
}

TEST(AutoplayMissions, WholeGameHasEveryStoryMissionLevelEveryMapCharacterAndTheTutorial) {
    std::vector<AutoplayMission> m;
    std::string error;
    ASSERT_TRUE(ParseMissionList("all", m, error));
    // All expands to 6 × 3 × 4 = 72 story missions, 6 × 12 = 72 free ones and the tutorial, 145 in
    // all, with the tutorial last.
    ASSERT_EQ(m.size(), 6u * 3u * 4u + 6u * 12u + 1u);
    bool story[6][3][4] = {}, free[6][12] = {}, freeLevel[4] = {};
    for (const AutoplayMission& x : m) {
        if (x.kind == MissionKind::STORY)
            story[x.chapter][x.side][x.level] = true;
        if (x.kind == MissionKind::FREE) {
            free[x.map][x.character] = true;
            // Free levels are only checked to appear somewhere in the list, not for every map and
            // character.
            freeLevel[x.level] = true;
        }
    }
    for (int c = 0; c < 6; ++c)
        for (int s = 0; s < 3; ++s)
            for (int l = 0; l < 4; ++l)
                EXPECT_TRUE(story[c][s][l]) << c << s << l;
    for (int map = 0; map < 6; ++map)
        for (int ch = 0; ch < 12; ++ch)
            EXPECT_TRUE(free[map][ch]) << map << " " << ch;
    for (bool seen : freeLevel)
        EXPECT_TRUE(seen);
    EXPECT_EQ(m.back().kind, MissionKind::TUTORIAL);
}

TEST(AutoplayAim, PointerOffsetIsTheAimOffsetOverTheSensitivity) {
    // The pointer goes from the first value towards the second by that distance over the
    // sensitivity: 100 + 100 / 0.5 = 300, and 100 + (50 − 100) / 2 = 75.
    EXPECT_EQ(PointerFor(100, 200, 1.0f), 200);
    EXPECT_EQ(PointerFor(100, 200, 0.5f), 300);
    EXPECT_EQ(PointerFor(100, 50, 2.0f), 75);
}

TEST(AutoplayAim, LeadsAMovingTargetSoTheShotMeetsIt) {
    // A target 100 px right moving up at 2 px a frame, shots at 20 px a frame: they meet
    // after t frames where |(100, -2t)| = 20t, t = 100 / sqrt(396) = 5.025.
    double x = 0, y = 0;
    // The fifth and sixth arguments are heading and speed: heading 0 moves the target up the
    // screen, so the meeting point is (100, −2t) with t ≈ 5.025, about y = −10.05.
    LeadTarget(0, 0, 100, 0, 0.0, 2.0, 20.0, x, y);
    EXPECT_NEAR(x, 100.0, 1e-9);
    EXPECT_NEAR(y, -2.0 * 100.0 / std::sqrt(396.0), 0.01);
    // Standing still: straight at it.
    LeadTarget(0, 0, 30, 40, 1.0, 0.0, 20.0, x, y);
    // With speed 0 the heading of 1.0 changes nothing.
    EXPECT_DOUBLE_EQ(x, 30.0);
    EXPECT_DOUBLE_EQ(y, 40.0);
}

class AutoplayDecisions : public BattleTest {
protected:
    // A loaded picture of the given size.
    static ImageHandle Picture(int w, int h) {
        // Naming the file after its size gives each size its own recorded image, with the size set
        // before the load.
        const std::string name = "autoplay_" + std::to_string(w) + "x" + std::to_string(h) + ".png";
        RecSetImageSize(name.c_str(), w, h);
        return LoadGraph(name.c_str());
    }
    // Each call restarts the player on a freshly parsed list, so a decision depends only on that
    // list and the game state set up before it.
    std::vector<ScriptEvent> Decide(const char* missions, int frame = 100) {
        std::vector<AutoplayMission> m;
        std::string error;
        EXPECT_TRUE(ParseMissionList(missions, m, error));
        player.Start(m);
        std::vector<ScriptEvent> out;
        player.Decide(frame, out);
        return out;
    }
    // Gives the first event of type t, with a < 0 matching any first field; the pointer dies with
    // the vector, so it is found again after each Decide.
    static const ScriptEvent* Find(const std::vector<ScriptEvent>& evs, ScriptEventType t,
                                   int a = -1) {
        for (const ScriptEvent& e : evs) {
            if (e.type == t && (a < 0 || e.a == a))
                return &e;
        }
        return nullptr;
    }
    Autoplayer player;
};

TEST_F(AutoplayDecisions, TitlePointsIntoTheButtonOfEachMissionKindAndClicksWhenHovered) {
    game.scene = SCENE_TITLE;
    // Free mode is unlocked so all three title buttons are present for the player to aim at.
    save.freeModeLocked = 0;
    assets.buttonTitleHitbox = Picture(200, 40);
    const struct {
        const char* mission;
        int button;
    } cases[] = {
        {"tutorial", TITLE_TUTORIAL}, {"story:0:0:0", TITLE_STORY}, {"free:0:0:0", TITLE_FREE}};
    for (const auto& c : cases) {
        titleState.titleHover = TITLE_NO_HOVER;
        std::vector<ScriptEvent> evs = Decide(c.mission);
        const ScriptEvent* p = Find(evs, ScriptEventType::POINTER);
        ASSERT_NE(p, nullptr) << c.mission;
        input.mouseX = p->a;
        input.mouseY = p->b;
        // The row of each button is looked up rather than assumed from its value.
        int row = -1;
        for (int r = 0; r < TitleRowCount(); ++r) {
            if (TitleRowButton(r) == c.button)
                row = r;
        }
        // Inside the hit box the title tests (strictly inside its edges).
        EXPECT_GT(input.mouseX, 43) << c.mission;
        EXPECT_LT(input.mouseX, 43 + 200) << c.mission;
        EXPECT_GT(input.mouseY, TitleRowY(row)) << c.mission;
        EXPECT_LT(input.mouseY, TitleRowY(row) + 40) << c.mission;
        // With the wanted button hovered, the next frame of the same mission presses the left
        // button; b = 1 marks the press.
        titleState.titleHover = c.button;
        std::vector<ScriptEvent> click;
        player.Decide(101, click);
        const ScriptEvent* b = Find(click, ScriptEventType::BUTTON, MOUSE_INPUT_LEFT);
        ASSERT_NE(b, nullptr) << c.mission;
        EXPECT_EQ(b->b, 1);
    }
}

TEST_F(AutoplayDecisions, SelectScreensClickTheAskedChapterMissionMapCharacterAndLevel) {
    assets.difficultyHitbox = Picture(400, 80);
    for (int c = 0; c < 6; ++c)
        assets.chapThumb[c] = Picture(150, 180);
    for (int k = 0; k < 6; ++k)
        assets.thumbMap[k] = Picture(160, 100);
    for (int k = 0; k < 12; ++k)
        assets.thumbCha[k] = Picture(80, 80);
    game.scene = SCENE_STORY_SELECT;
    storyPage = STORY_PAGE_CHAPTER;
    storySelect.chapterHover = CHAPTER_NO_HOVER;
    const ScriptEvent* p = nullptr;
    std::vector<ScriptEvent> evs = Decide("story:4:1:2");
    ASSERT_NE(p = Find(evs, ScriptEventType::POINTER), nullptr);
    EXPECT_GT(p->a, ChapterTileX(4));
    EXPECT_LT(p->a, ChapterTileX(4) + 150);
    EXPECT_GT(p->b, ChapterTileY(4));
    EXPECT_LT(p->b, ChapterTileY(4) + 180);

    storyPage = STORY_PAGE_DIFFICULTY;
    storySelect.difficultyHover = DIFFICULTY_NO_HOVER;
    evs = Decide("story:4:1:2");
    ASSERT_NE(p = Find(evs, ScriptEventType::POINTER), nullptr);
    // Difficulty rows stand 100 px apart from y = 230 and are 80 px tall, so level 2 lies between
    // 430 and 510.
    EXPECT_GT(p->b, 230 + 100 * 2);
    EXPECT_LT(p->b, 230 + 100 * 2 + 80);

    game.scene = SCENE_FREE_SELECT;
    freeSelect.freePage = FREE_PAGE_CHARACTER;
    freeSelect.characterHover = FREE_CHARACTER_COUNT;
    evs = Decide("free:3:9:1");
    ASSERT_NE(p = Find(evs, ScriptEventType::POINTER), nullptr);
    EXPECT_GT(p->a, CharacterTileX(9));
    EXPECT_LT(p->a, CharacterTileX(9) + 80);
    EXPECT_GT(p->b, CharacterTileY(9));
    EXPECT_LT(p->b, CharacterTileY(9) + 80);

    // A story mission asked while the free select shows: back out towards the title.
    evs = Decide("story:0:0:0");
    EXPECT_NE(Find(evs, ScriptEventType::BUTTON, MOUSE_INPUT_RIGHT), nullptr);
}

TEST_F(AutoplayDecisions, BattleAimsAheadOfTheNearestEnemyAndFires) {
    StartBattle(0);
    player.Start({});
    // Enemy 3 sits nearer the player than enemy 0 and is the one aimed at, though it comes later
    // in the table; heading PI moves it down the screen.
    EnemySlot& near = EnemyTable[3];
    near = EnemySlot{};
    near.active = true;
    near.x = 900.0;  // 260 px right of the player, moving down at 3 px a frame
    near.y = 360.0;
    near.angle = PI;
    near.speed = 3.0;
    EnemySlot& far = EnemyTable[0];
    far = EnemySlot{};
    far.active = true;
    far.x = 100.0;
    far.y = 100.0;
    std::vector<ScriptEvent> evs = Decide("tutorial");
    const ScriptEvent* p = Find(evs, ScriptEventType::POINTER);
    ASSERT_NE(p, nullptr);
    // Flight of about 13 frames: the aim sits ~40 px below the enemy, not on it.
    EXPECT_NEAR(p->a, 900, 1);
    // At 3 px a frame over about 13 frames the enemy falls some 40 px, so the aim lands between
    // 390 and 410 while x stays on 900.
    EXPECT_GT(p->b, 360 + 30);
    EXPECT_LT(p->b, 360 + 50);
    const ScriptEvent* b = Find(evs, ScriptEventType::BUTTON, MOUSE_INPUT_LEFT);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->b, 1);
}

TEST_F(AutoplayDecisions, BattleReloadsWhenSafeSwitchesWhenDryAndStepsAwayFromEnemies) {
    StartBattle(0);
    PlayerState& pl = battle.player;
    // Empty magazine, nothing close: reload.
    pl.magazine[0] = 0;
    // Each step keeps the changes before it: the magazine stays empty through the switch check,
    // and the empty reserve stays through the movement and skill checks.
    std::vector<ScriptEvent> evs = Decide("tutorial");
    EXPECT_NE(Find(evs, ScriptEventType::KEY, KEY_R), nullptr);
    // Empty and no reserve, the other slot loaded: switch to it.
    pl.reserve[0] = 0;
    evs = Decide("tutorial");
    const ScriptEvent* k = Find(evs, ScriptEventType::KEY, KEY_2);
    ASSERT_NE(k, nullptr);
    // b = 1 is the key going down.
    EXPECT_EQ(k->b, 1);
    // An enemy just left of the player: walk right (D), not left.
    EnemySlot& e = EnemyTable[0];
    e = EnemySlot{};
    e.active = true;
    e.x = pl.posX - 60.0;
    e.y = pl.posY;
    evs = Decide("tutorial");
    EXPECT_NE(Find(evs, ScriptEventType::KEY, KEY_D), nullptr);
    EXPECT_EQ(Find(evs, ScriptEventType::KEY, KEY_A), nullptr);
    // A full gauge starts the skill.
    battle.skillGauge = SKILL_GAUGE_MAX;
    evs = Decide("tutorial");
    EXPECT_NE(Find(evs, ScriptEventType::KEY, KEY_C), nullptr);
}

}  // namespace
