// The pause menu and the quit prompt.

#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "app/app_fixture.h"
#include "app/scenes.h"
#include "support/asset_handles.h"

namespace {

// Each case starts from a battle shown with the pause flag set, which is the state that both the
// pause menu and the quit prompt are drawn over.
class OverlaysTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        FillAssetsWithDistinctImages();
        ShowScene(SCENE_BATTLE);
        game.paused = 1;
    }
    // Pointer at (x, y) with a fresh left click.
    void ClickAt(int x, int y) {
        input.mouseX = x;
        input.mouseY = y;
        // A click counts only on the edge from up to down, so clearing the previous state makes
        // this frame a fresh press.
        input.leftDown = 1;
        input.leftDownPrev = 0;
    }
};

// The cases show the title button's edges: (227, 153) still hits it, while x 228 and y 154 miss. A
// click that hits nothing leaves the scene, the flags and the fade of 150 unchanged, and plays no
// sound.
TEST_F(OverlaysTest, PauseButtonsEdgesAndActions) {
    struct Case {
        int x, y;
        int scene, paused, quitPrompt, fade;
        bool sound;
    } cases[] = {
        {18, 116, SCENE_TITLE, 1, 0, 0, true},  // back to the title
        {227, 153, SCENE_TITLE, 1, 0, 0, true},
        {228, 130, SCENE_BATTLE, 1, 0, 150, false},  // just right of the button
        {100, 160, SCENE_BATTLE, 1, 1, 150, true},   // quit: opens the prompt
        {100, 200, SCENE_BATTLE, 0, 0, 200, true},   // resume
        {100, 154, SCENE_BATTLE, 1, 0, 150, false},  // the gap between two buttons
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        // SetUp runs again for each case because an earlier case may have left the title scene, an
        // open prompt or a changed fade.
        SetUp();
        ClickAt(c.x, c.y);
        DrawPauseMenu();
        EXPECT_EQ(game.scene, c.scene);
        EXPECT_EQ(game.paused, c.paused);
        EXPECT_EQ(game.quitPromptOpen, c.quitPrompt);
        EXPECT_EQ(game.sceneFade, c.fade);
        EXPECT_EQ(sound.effectRequest[SE_BACK], c.sound ? 1 : 0);
        // All three buttons are drawn whatever happened.
        EXPECT_EQ(RecCountDrawsOf(assets.escButton00) + RecCountDrawsOf(assets.escButton01), 3);
    }
}

TEST_F(OverlaysTest, EscapeResumesUnlessThePromptIsOpen) {
    input.keyState[KEY_ESCAPE] = 1;
    DrawPauseMenu();
    EXPECT_EQ(game.paused, 0);
    EXPECT_EQ(game.sceneFade, 200);

    SetUp();
    game.quitPromptOpen = 1;
    input.keyState[KEY_ESCAPE] = 1;
    // This point lies inside the title button's area. With the prompt open, the pause menu takes
    // neither this click nor the Escape.
    ClickAt(100, 130);
    DrawPauseMenu();
    EXPECT_EQ(game.paused, 1);
    EXPECT_EQ(game.scene, SCENE_BATTLE);
    // The backdrop shows the quit button selected, and no pointer.
    EXPECT_EQ(RecDrawAt(RecFindDraw(assets.escButton01)).y, 165);
    EXPECT_EQ(RecCountDrawsOf(assets.cursor00), 0);
}

TEST_F(OverlaysTest, QuitPromptAnswers) {
    // "Yes" writes Save.dat into the working folder: run in a folder of our own.
    char previous[PATH_MAX];
    // Keeps the previous working folder so it can be restored after the cases.
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    char folder[] = "/tmp/qrnd-quit-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    ASSERT_EQ(chdir(folder), 0);

    struct Case {
        int key;
        int x, y;
        bool click;
        int quit, open;
    } cases[] = {
        {KEY_Y, 0, 0, false, 1, 1}, {KEY_ENTER, 0, 0, false, 1, 1},     {0, 548, 371, true, 1, 1},
        {0, 636, 380, true, 0, 1},  // between the buttons
        {KEY_N, 0, 0, false, 0, 0}, {KEY_BACKSPACE, 0, 0, false, 0, 0}, {0, 731, 402, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " " << c.x);
        SetUp();
        game.quitPromptOpen = 1;
        if (c.key)
            RecSetKey(c.key, true);
        if (c.click)
            ClickAt(c.x, c.y);
        UpdateQuitPrompt();
        EXPECT_EQ(game.quitRequested, c.quit);
        EXPECT_EQ(game.quitPromptOpen, c.open);
        // The fade drops to 0 only when quitting. Every other answer, and a miss, leaves it at
        // 100.
        EXPECT_EQ(game.sceneFade, c.quit ? 0 : 100);
        if (c.quit) {
            EXPECT_EQ(RecWindow().mouseDisp, FALSE);
            EXPECT_EQ(access("Save.dat", F_OK), 0);
        }
        // Removes any Save.dat written by a quitting case, so the next case's existence check only
        // sees its own write.
        unlink("Save.dat");
    }
    ASSERT_EQ(chdir(previous), 0);
    rmdir(folder);
}

TEST_F(OverlaysTest, PromptPointerChangesOverItsButtons) {
    game.quitPromptOpen = 1;
    input.mouseX = 600;
    input.mouseY = 380;
    UpdateQuitPrompt();
    // (600, 380) lies over a prompt button, while (640, 380) falls in the gap, as the
    // between-buttons click at x 636 in the answers test also shows.
    EXPECT_EQ(RecCountDrawsOf(assets.cursor01), 1);
    RecClearLogs();
    input.mouseX = 640;
    UpdateQuitPrompt();
    EXPECT_EQ(RecCountDrawsOf(assets.cursor00), 1);
}

TEST_F(OverlaysTest, NoHidesTheAnsweringClickFromWhatLiesUnderneath) {
    game.quitPromptOpen = 1;
    RecSetPointer(700, 380);
    RecSetButtons(MOUSE_INPUT_LEFT);
    // ReadMouse takes the pressed button from the recorded device. Clearing the previous state
    // afterwards makes it a new click, so the test then checks that answering No consumes it.
    ReadMouse();
    input.leftDownPrev = 0;
    UpdateQuitPrompt();
    EXPECT_EQ(game.quitPromptOpen, 0);
    EXPECT_FALSE(LeftClicked());
}

}  // namespace
