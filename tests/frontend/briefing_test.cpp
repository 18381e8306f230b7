// The story's text pages: chapter text, then the mission's briefing, then the battle with
// the story's set-up values; after the results the closing text over the field, then the
// story select's chapter page. Turned only by fresh Space presses on a fully shown page.

#include "frontend/story_fixture.h"
#include "support/alloc_counter.h"

namespace {

class BriefingTest : public StoryTest {
protected:
    // Leaves the story select on its difficulty page as a confirm does.
    void Briefing(int chapter, int character, int level) {
        storySelect.storyChapter = chapter;
        storySelect.missionCharacter = character;
        storySelect.storyDifficulty = level;
        briefing.briefingPage = 0;
        ShowScene(SCENE_STORY_BRIEFING, 0);
    }
    void SpaceFrame() { KeyFrame(KEY_SPACE); }
    // Runs the page's fade-in: 51 frames from black.
    void FadeIn() {
        Frames(50);
        ASSERT_NE(game.sceneFade, 255);
        Frame();
        ASSERT_EQ(game.sceneFade, 255);
    }
};

TEST_F(BriefingTest, ChapterTextThenBriefingThenTheBattle) {
    Briefing(2, 5, 3);  // chapter 2, mission b
    // Space during the fade-in turns nothing.
    for (int k = 1; k <= 50; ++k) {
        if (k % 2) {
            SpaceFrame();
        } else {
            Frame();
        }
        ASSERT_EQ(briefing.briefingPage, 0) << k;
    }
    Frame();
    ASSERT_EQ(game.sceneFade, 255);
    const int bg = RecFindDraw(assets.aaBb[2]);  // aa_bb_03.png
    const int text = RecFindDraw(assets.chapterText[2]);
    ASSERT_GE(bg, 0);
    EXPECT_LT(bg, text);
    EXPECT_EQ(RecDrawAt(text).x, 0.0f);
    EXPECT_EQ(RecDrawAt(text).y, 0.0f);
    EXPECT_EQ(RecCountDrawsOf(assets.sight02), 0);  // no cursor on these pages
    EXPECT_EQ(RecCountDrawsOf(assets.buttonCommon[3]), 0);

    // A click or right click does nothing; Space turns the page.
    ClickFrame();
    RecSetButtons(MOUSE_INPUT_RIGHT);
    Frame();
    RecSetButtons(0);
    EXPECT_EQ(briefing.briefingPage, 0);
    EXPECT_EQ(game.scene, SCENE_STORY_BRIEFING);
    SpaceFrame();
    EXPECT_EQ(briefing.briefingPage, 1);
    EXPECT_EQ(game.sceneFade, 0);

    // Holding Space through the fade-in turns no further page.
    RecSetKey(KEY_SPACE, true);
    FadeIn();
    Frames(5);
    RecSetKey(KEY_SPACE, false);
    EXPECT_EQ(game.scene, SCENE_STORY_BRIEFING);
    EXPECT_EQ(RecCountDrawsOf(assets.chapterText[2]), 0);
    // "2-b-a.png": chapter 2, mission b, before.
    EXPECT_EQ(DrawOf(assets.missionText[6 * 2 + 2 * 1 + 0]).x, 0.0f);
    EXPECT_STREQ(RecImagePath(assets.missionText[6 * 2 + 2 * 1 + 0]),
                 "data/Image/sys/mission/txt/2-b-a.png");
    EXPECT_LT(RecFindDraw(assets.aaBb[2]), RecFindDraw(assets.missionText[14]));

    Frame();
    SpaceFrame();
    EXPECT_EQ(game.scene, SCENE_BATTLE);
    EXPECT_EQ(game.sceneFade, 0);
    EXPECT_EQ(battle.battleMap, 2);
    EXPECT_EQ(battle.battleCharacter, 5);
    EXPECT_EQ(battle.difficultyLevel, 3);
    EXPECT_EQ(battle.gameMode, 0);
    EXPECT_EQ(battle.storyMission, 7);
    EXPECT_FLOAT_EQ(battle.timeLeft, 120.0f);
    EXPECT_EQ(battle.spawnBudget, 200);
}

TEST_F(BriefingTest, TheMissionIsTheChapterSideItsCharacterPlays) {
    struct Case {
        int chapter, character, mission;
    };
    // Character 8 plays four missions, 5 and 7 two each.
    const Case cases[] = {
        {0, 0, 0}, {0, 1, 1},  {0, 8, 2},  {1, 5, 5},  {2, 5, 7},   {2, 6, 8},
        {3, 6, 9}, {3, 8, 11}, {4, 8, 12}, {4, 7, 14}, {5, 10, 15}, {5, 8, 17},
    };
    for (const Case& c : cases) {
        storySelect.storyChapter = c.chapter;
        storySelect.missionCharacter = c.character;
        EXPECT_EQ(BriefingMission(), c.mission) << c.chapter << " " << c.character;
    }
}

TEST_F(BriefingTest, ClosingTextOverTheFieldReturnsToTheChapterPage) {
    struct Case {
        int chapter, character, map;
        const char* field;
        const char* text;
    };
    const Case cases[] = {
        {0, 8, 0, "m_a_01.png", "0-c-b.png"},
        {5, 11, 5, "m_a_06.png", "5-b-b.png"},
        {3, 6, 6, "m_a_00.png", "3-a-b.png"},
    };
    for (const Case& c : cases) {
        SetUp();
        storySelect.storyChapter = c.chapter;
        storySelect.missionCharacter = c.character;
        battle.battleMap = c.map;
        storyPage = 2;
        ShowScene(SCENE_STORY_DEBRIEFING, 0);
        SpaceFrame();
        Frames(49);
        Frame();
        ASSERT_EQ(game.scene, SCENE_STORY_DEBRIEFING);
        const int field = RecFindDraw(RecFindImage(c.field));
        const int text = RecFindDraw(RecFindImage(c.text));
        ASSERT_GE(field, 0) << c.field;
        ASSERT_GE(text, 0) << c.text;
        EXPECT_LT(field, text);
        EXPECT_EQ(RecDrawAt(field).x, 0.0f);
        EXPECT_EQ(RecDrawAt(text).y, 0.0f);
        EXPECT_EQ(RecDrawAt(text).trans, TRUE);
        EXPECT_EQ(RecCountDrawsOf(assets.sight02), 0);
        SpaceFrame();
        EXPECT_EQ(game.scene, SCENE_STORY_SELECT);
        EXPECT_EQ(game.sceneFade, 0);
        EXPECT_EQ(storyPage, 0);
    }
}

TEST_F(BriefingTest, AfterTheClosingTextTheStorySelectAnnouncesTheUnlock) {
    // Mission a of chapter 0 has just been cleared by the results.
    storySelect.storyChapter = 0;
    storySelect.missionCharacter = 0;
    battle.battleMap = 0;
    save.storyMissionUncleared[0] = 0;
    ShowScene(SCENE_STORY_DEBRIEFING, 0);
    FadeIn();
    SpaceFrame();
    ASSERT_EQ(game.scene, SCENE_STORY_SELECT);
    Frames(50);
    EXPECT_EQ(storySelect.noticeActive, 0);
    Frame();
    EXPECT_EQ(storySelect.noticeActive, 1);
    EXPECT_EQ(storySelect.noticeImage, assets.informUnlockChap);
    EXPECT_EQ(save.chapterLocked[1], 0);
}

TEST_F(BriefingTest, PageFramesAllocateNothing) {
    Briefing(1, 4, 0);
    Frames(2);
    AllocCounterStart();
    for (int i = 0; i < 60; ++i)
        RunFrame();
    game.scene = SCENE_STORY_DEBRIEFING;
    for (int i = 0; i < 10; ++i)
        RunFrame();
    EXPECT_EQ(AllocCounterStop(), 0u);
}

}  // namespace
