// Losing the window's focus pauses a running battle as Escape does, and nothing else.

#include "app/app_fixture.h"
#include "app/player_options.h"

namespace {

class FocusPauseTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        playerOptions = PlayerOptions{};
    }
    void TearDown() override { playerOptions = PlayerOptions{}; }
};

TEST_F(FocusPauseTest, PausesOnlyARunningBattle) {
    struct Case {
        const char* what;
        int scene;
        bool loading;
        float health;
        bool missionOver;
        bool optionOn;
        int paused;
    } cases[] = {
        {"running battle", SCENE_BATTLE, false, 100.0f, false, true, 1},
        {"option off", SCENE_BATTLE, false, 100.0f, false, false, 0},
        {"results", SCENE_BATTLE, false, 100.0f, true, true, 0},
        {"death screen", SCENE_BATTLE, false, 0.0f, false, true, 0},
        {"loading screen", SCENE_BATTLE, true, 100.0f, false, true, 0},
        {"title", SCENE_TITLE, false, 100.0f, false, true, 0},
        {"story select", SCENE_STORY_SELECT, false, 100.0f, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        ShowScene(c.scene);
        game.loading = c.loading;
        battle.player.health = c.health;
        battle.missionOver = c.missionOver;
        playerOptions.pauseOnFocusLoss = c.optionOn;
        RecLoseFocus();
        RunFrame();
        EXPECT_EQ(game.paused, c.paused);
        EXPECT_EQ(game.quitPromptOpen, 0);
        EXPECT_EQ(GetWindowFocusLostFlag(FALSE), 0);  // taken in every case
    }
}

// Like Escape, the pause takes a fresh snapshot: a click of the same frame does not
// reach the pause menu. A focus loss on the title is not kept for a later battle.
TEST_F(FocusPauseTest, FreshSnapshotAndNoCarryOver) {
    ShowScene(SCENE_BATTLE);
    battle.player.health = 100.0f;
    RunFrame();
    RecSetButtons(MOUSE_INPUT_LEFT);
    RecLoseFocus();
    RunFrame();
    EXPECT_EQ(game.paused, 1);
    EXPECT_FALSE(LeftClicked());

    SetUp();
    ShowScene(SCENE_TITLE);
    RecLoseFocus();
    RunFrame();
    ShowScene(SCENE_BATTLE);
    battle.player.health = 100.0f;
    RunFrame();
    EXPECT_EQ(game.paused, 0);
}

}  // namespace
