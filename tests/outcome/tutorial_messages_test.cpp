// The tutorial's messages: their schedule, the 40-byte line wrapping and where the
// lines stand, the countdown bar, and the forced completion that leads through the
// results back to the title.

#include <algorithm>
#include <cstring>
#include <string>

#include "outcome/outcome_fixture.h"

namespace {

class TutorialTest : public OutcomeTest {
protected:
    void SetUp() override {
        OutcomeTest::SetUp();
        game.sceneFade = 0;
    }
    // One frame of the messages as the battle frame runs them.
    void MessageFrame() {
        RecClearLogs();
        UpdateTutorialMessages();
        DrawTutorialMessage();
    }
    // The message lines drawn this frame, as (y, text).
    static std::vector<std::pair<int, std::string>> Lines() {
        std::vector<std::pair<int, std::string>> out;
        for (int i = 0; i < RecDrawCount(); ++i) {
            const RecDraw& d = RecDrawAt(i);
            if (d.op == REC_DRAW_STRING) {
                EXPECT_EQ(d.x, 376);
                EXPECT_EQ(d.handle, assets.tutorialFont);
                EXPECT_EQ(d.color, game.colorWhite);
                EXPECT_EQ(d.edgeColor, game.colorBlack);
                out.push_back({int(d.y), d.text});
            }
        }
        return out;
    }
    // The columns of the bar drawn this frame, left to right, each at y 710.
    static std::vector<int> BarColumns() {
        std::vector<int> xs;
        for (int i = 0; i < RecDrawCount(); ++i) {
            const RecDraw& d = RecDrawAt(i);
            if (d.handle == assets.lsBar) {
                EXPECT_EQ(d.y, 710);
                EXPECT_EQ(d.trans, TRUE);
                xs.push_back(int(d.x));
            }
        }
        std::sort(xs.begin(), xs.end());
        return xs;
    }
    static std::string Piece(int message, int line) {
        int length = 0;
        const char* text = TutorialMessageText(message, &length);
        return std::string(text + 40 * line, 40);
    }
};

// Clock values and byte lengths of the fourteen messages.
TEST_F(TutorialTest, ScheduleAndLengths) {
    const int clocks[TUTORIAL_MESSAGE_COUNT] = {0,    360,  720,  1080, 1440, 1800, 2160,
                                                2520, 2880, 3240, 3600, 3960, 4320, 4680};
    const int bytes[TUTORIAL_MESSAGE_COUNT] = {80,  40, 80,  40,  80, 80,  160,
                                               120, 40, 120, 160, 80, 120, 40};
    for (int i = 0; i < TUTORIAL_MESSAGE_COUNT; ++i) {
        int length = 0;
        TutorialMessageText(i, &length);
        EXPECT_EQ(TutorialMessageClock(i), clocks[i]) << i;
        EXPECT_EQ(length, bytes[i]) << i;
    }

    StartTutorialMessages();
    EXPECT_EQ(tutorial.messageIndex, 0);
    EXPECT_EQ(tutorial.tutorialClock, 0);
    // Frame k of the tutorial sees the clock at k - 1 and shows the message of the
    // last clock value reached.
    int shown = 0;
    for (int frame = 1; frame <= 5039; ++frame) {
        UpdateTutorialMessages();
        if (shown + 1 < TUTORIAL_MESSAGE_COUNT && frame - 1 == clocks[shown + 1])
            ++shown;
        ASSERT_EQ(tutorial.messageIndex, shown) << frame;
        ASSERT_EQ(tutorial.tutorialClock, frame) << frame;
    }
    EXPECT_EQ(shown, 13);
    EXPECT_EQ(tutorial.messageLines, 1);
    EXPECT_EQ(tutorial.messageRest, 0);
    EXPECT_EQ(tutorial.messageY, 655);
}

// No full-width character (two bytes, lead byte 0x81..0x9F or 0xE0..0xFC) is cut by a
// line end.
TEST_F(TutorialTest, LineEndsNeverCutACharacter) {
    for (int i = 0; i < TUTORIAL_MESSAGE_COUNT; ++i) {
        int length = 0;
        const auto* text = reinterpret_cast<const unsigned char*>(TutorialMessageText(i, &length));
        ASSERT_EQ(length % 40, 0) << i;
        for (int at = 0; at < length;) {
            const unsigned char c = text[at];
            const bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
            if (lead) {
                EXPECT_NE((at + 1) % 40, 0) << "message " << i << " byte " << at;
            }
            at += lead ? 2 : 1;
        }
    }
    // The first line of the start text and the last message, byte for byte:
    // "チュートリアルモードへようこそ。　　　　", "　　　　チュートリアルを終了します。　　"
    EXPECT_EQ(Piece(0, 0),
              "\x83\x60\x83\x85\x81\x5b\x83\x67\x83\x8a\x83\x41\x83\x8b\x83\x82\x81\x5b\x83\x68"
              "\x82\xd6\x82\xe6\x82\xa4\x82\xb1\x82\xbb\x81\x42\x81\x40\x81\x40\x81\x40\x81\x40");
    EXPECT_EQ(Piece(13, 0),
              "\x81\x40\x81\x40\x81\x40\x81\x40\x83\x60\x83\x85\x81\x5b\x83\x67\x83\x8a\x83\x41"
              "\x83\x8b\x82\xf0\x8f\x49\x97\xb9\x82\xb5\x82\xdc\x82\xb7\x81\x42\x81\x40\x81\x40");
}

// Two lines at 655 and 680, one line at 655, four lines from 605, three from 630.
TEST_F(TutorialTest, LinesStandAboveTheBottom) {
    StartTutorialMessages();
    MessageFrame();
    using L = std::vector<std::pair<int, std::string>>;
    EXPECT_EQ(Lines(), (L{{655, Piece(0, 0)}, {680, Piece(0, 1)}}));

    struct Case {
        int message;
        std::vector<int> ys;
    } cases[] = {{1, {655}}, {6, {605, 630, 655, 680}}, {7, {630, 655, 680}}, {13, {655}}};
    for (const Case& c : cases) {
        tutorial.tutorialClock = TutorialMessageClock(c.message);
        MessageFrame();
        const L lines = Lines();
        ASSERT_EQ(lines.size(), c.ys.size()) << c.message;
        for (size_t k = 0; k < lines.size(); ++k) {
            EXPECT_EQ(lines[k].first, c.ys[k]) << c.message;
            EXPECT_EQ(lines[k].second, Piece(c.message, int(k))) << c.message;
        }
    }
}

TEST_F(TutorialTest, CountdownBarShrinksTowardsTheNextMessage) {
    StartTutorialMessages();
    struct Case {
        int clockBefore;  // tutorialClock when the frame starts
        int w;
    } cases[] = {
        {360, 359},  // the frame the second message appears
        {718, 1},    // two frames before the next message
        {719, 360},  // the frame just before it
        {0, 359},    // the first frame
        {5037, 360 - 5038 % 360},
    };
    for (const Case& c : cases) {
        tutorial.tutorialClock = c.clockBefore;
        MessageFrame();
        // Columns 640 + i and 640 - i for i = 0 .. w - 1.
        std::vector<int> expected;
        for (int i = 0; i < c.w; ++i) {
            expected.push_back(640 + i);
            expected.push_back(640 - i);
        }
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(BarColumns(), expected) << c.clockBefore;
    }
    // Once the clock has stopped there is no bar, and the results count at level 2.
    battle.difficultyLevel = 0;
    tutorial.tutorialClock = 5038;
    MessageFrame();
    EXPECT_TRUE(BarColumns().empty());
    EXPECT_EQ(battle.difficultyLevel, 2);
}

TEST_F(TutorialTest, StartsOnlyOnABattlesFirstFrameAndMakesTheFontOnce) {
    game.sceneFade = 5;
    StartTutorialMessages();
    EXPECT_EQ(tutorial.tutorialMessage, nullptr);

    for (int battleNo = 0; battleNo < 3; ++battleNo) {
        tutorial.tutorialClock = 1234;
        tutorial.messageIndex = 3;
        game.sceneFade = 0;
        StartTutorialMessages();
        EXPECT_EQ(tutorial.tutorialClock, 0);
        EXPECT_EQ(tutorial.messageIndex, 0);
        EXPECT_EQ(tutorial.messageY, 630);
    }
    // One font, whatever the number of battles: the next font made gets the next handle.
    const FontHandle font = assets.tutorialFont;
    EXPECT_EQ(CreateFontToHandle(nullptr, 24, 0), font + 1);
}

// The whole tutorial through the battle routine: the clock stops at 5039, the kill
// count is forced to the budget, the completion picture fades in, and the results at
// level 2 lead back to the title.
TEST_F(TutorialTest, ForcedCompletionThroughResultsToTheTitle) {
    StartTutorialMission();
    Aim(640, 200);
    for (int frame = 1; frame <= 5039; ++frame) {
        BattleFrame();
        ASSERT_EQ(tutorial.tutorialClock, frame);
        ASSERT_EQ(battle.killCount, 0) << frame;
    }
    EXPECT_EQ(battle.difficultyLevel, 2);
    BattleFrame();  // frame 5040: the clock has stopped, the battle is won
    EXPECT_EQ(battle.killCount, 25);
    EXPECT_EQ(tutorial.tutorialClock, 5039);
    EXPECT_FALSE(battle.missionOver);
    // The completion picture fades in over 255 frames, then the mission is over.
    for (int frame = 5041; frame <= 5295; ++frame) {
        BattleFrame();
        ASSERT_FALSE(battle.missionOver) << frame;
    }
    BattleFrame();
    EXPECT_TRUE(battle.missionOver);
    EXPECT_EQ(game.sceneFade, 0);
    // Results: 100 percent, no chain, multiplier 15, rank 15 x 100 / 10 = 150: A.
    for (int i = 0; i < 51; ++i)
        BattleFrame();
    EXPECT_EQ(game.sceneFade, 255);
    EXPECT_EQ(results.killPercent, 100);
    EXPECT_EQ(results.comboScore, 0);
    EXPECT_EQ(results.scoreMultiplier, 15);
    EXPECT_EQ(results.finalScore, 15000);
    EXPECT_EQ(results.resultRank, RANK_A);
    Key(KEY_SPACE, true);
    BattleFrame();
    EXPECT_EQ(game.scene, SCENE_TITLE);
    EXPECT_EQ(SavedBytes().size(), size_t(SAVE_FILE_SIZE));
}

}  // namespace
