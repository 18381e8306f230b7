// Start-up: the window set-up, the start values, the unlock snapshots and the display
// prompt.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/app_fixture.h"
#include "app/bindings_file.h"
#include "app/player_options.h"

namespace {

using StartupTest = AppTest;

TEST_F(StartupTest, WindowSetUpBeforeThePlatformStarts) {
    InitWindow();
    const RecWindowState& w = RecWindow();
    EXPECT_EQ(std::string(w.title), " QRND -Vellmoreth- (update_1.1) ");
    EXPECT_EQ(w.graphWidth, 212);
    EXPECT_EQ(w.graphHeight, 202);
    EXPECT_EQ(w.windowed, TRUE);
    EXPECT_EQ(w.bgR + w.bgG + w.bgB, 3 * 255);
    EXPECT_EQ(w.waitVSync, FALSE);
    EXPECT_EQ(w.doubleStart, FALSE);
    EXPECT_EQ(w.styleMode, 2);
    EXPECT_EQ(w.closeEnabled, FALSE);
    EXPECT_EQ(w.pointerOutside, TRUE);
}

TEST_F(StartupTest, FrameStartValuesAndSaveOverride) {
    EXPECT_EQ(game.scene, SCENE_LOGO);
    EXPECT_EQ(game.sceneFade, -90);
    EXPECT_EQ(game.loading, 1);
    EXPECT_EQ(save.masterVolume, 250);
    SetSaveDefaults();
    EXPECT_EQ(save.masterVolume, 125);
    EXPECT_EQ(save.windowMode, 0);
    EXPECT_EQ(save.imageColorDepth, 16);
}

TEST_F(StartupTest, UnlockSnapshotsCopyTheReadFlags) {
    for (int k = 0; k < 6; ++k)
        save.chapterLocked[k] = uint8_t(k & 1);
    save.extraMissionLocked[2] = 0;
    save.freeModeLocked = 0;
    save.achievementLocked[9] = 0;
    SnapshotUnlockFlags();
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(save.chapterLockedSeen[k], save.chapterLocked[k + 1]);
    EXPECT_EQ(save.extraMissionLockedSeen[2], 0);
    EXPECT_EQ(save.extraMissionLockedSeen[3], 1);
    EXPECT_EQ(save.freeModeLockedSeen, 0);
    EXPECT_EQ(save.achievementSnapshot[9], 0);
    EXPECT_EQ(save.achievementSnapshot[0], 1);
}

// The prompt's check marks of its last drawn frame: the y of the window-mode mark and
// of the depth mark.
void CheckMarks(int* modeY, int* depthY) {
    const int check = RecFindImage("pop/check.png");
    *modeY = *depthY = -1;
    for (int i = 0; i < RecDrawCount(); ++i) {
        const RecDraw& d = RecDrawAt(i);
        if (d.op == REC_DRAW_GRAPH && d.handle == check) {
            if (d.y < 100)
                *modeY = int(d.y);
            else
                *depthY = int(d.y);
        }
    }
}

TEST_F(StartupTest, PromptHeldEnterConfirmsOnFirstFrameWithStoredChoices) {
    save.windowMode = 1;
    save.imageColorDepth = 32;
    RecSetKey(KEY_ENTER, true);
    RunDisplayPrompt();
    EXPECT_EQ(RecFlipCount(), 0);
    const RecWindowState& w = RecWindow();
    EXPECT_EQ(w.graphWidth, 1280);
    EXPECT_EQ(w.graphHeight, 720);
    EXPECT_EQ(w.windowed, 1);
    EXPECT_EQ(w.createBitDepth, 32);
    EXPECT_EQ(w.styleMode, 0);
    EXPECT_EQ(w.sysCommandOff, TRUE);
    EXPECT_EQ(w.pointerOutside, FALSE);
    EXPECT_EQ(w.bgR + w.bgG + w.bgB, 0);
    // Both prompt pictures are released.
    EXPECT_EQ(RecFindImage("pop/pop_00.png"), -1);
    EXPECT_EQ(RecFindImage("pop/check.png"), -1);
}

TEST_F(StartupTest, PromptClicksMoveOnlyTheMarksUntilConfirmed) {
    // No save: full screen and 16-bit are preselected.
    RecEndAfterFlips(1);
    RunDisplayPrompt();
    int modeY, depthY;
    CheckMarks(&modeY, &depthY);
    EXPECT_EQ(modeY, 36);
    EXPECT_EQ(depthY, 120);

    struct Case {
        int x, y;
        int modeY, depthY;
    } cases[] = {
        {70, 55, 56, 120},   // window box
        {65, 35, 36, 120},   // full screen box, top-left corner inside
        {65, 139, 36, 140},  // 32-bit box
        {79, 139, 36, 120},  // x + w is outside the box
        {70, 133, 36, 120},  // y + h of the 16-bit box: a miss
        {70, 120, 36, 120},  // 16-bit box
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        RecReset();
        input.leftDown = 0;
        RecEndAfterFlips(2);  // the button stays held: one click only
        RecSetPointer(c.x, c.y);
        RecSetButtons(MOUSE_INPUT_LEFT);
        RunDisplayPrompt();
        CheckMarks(&modeY, &depthY);
        EXPECT_EQ(modeY, c.modeY);
        EXPECT_EQ(depthY, c.depthY);
        EXPECT_EQ(RecWindow().graphWidth, 0);  // not confirmed: no mode change
    }
}

TEST_F(StartupTest, PromptConfirmButtonClick) {
    RecSetPointer(116, 170);
    RecSetButtons(MOUSE_INPUT_LEFT);
    RunDisplayPrompt();
    EXPECT_EQ(RecWindow().graphWidth, 1280);
    EXPECT_EQ(save.windowMode, 0);
    EXPECT_EQ(save.imageColorDepth, 16);
}

TEST_F(StartupTest, GameMainReturnsMinusOneWhenThePlatformFails) {
    RecFailInit(true);
    EXPECT_EQ(GameMain(), -1);
    EXPECT_EQ(RecWindow().endCount, 0);
}

TEST_F(StartupTest, GameMainRunsUntilThePumpEnds) {
    RecSetKey(KEY_ENTER, true);
    RecEndAfterFlips(3);
    EXPECT_EQ(GameMain(), 0);
    EXPECT_EQ(RecFlipCount(), 3);
    EXPECT_EQ(RecWindow().endCount, 1);
    EXPECT_EQ(RecWindow().mouseDisp, FALSE);
    EXPECT_EQ(save.mouseSensitivity, 1.0f);  // the missing save gave the default
}

// A player whose mouse no longer clicks anything starts the game with --reset-controls:
// the defaults are in force from the first frame and in Settings.ini, whose other lines
// stay. Without the option the saved controls load as they are.
TEST_F(StartupTest, ResetControlsOptionRestoresTheDefaultsInSettings) {
    namespace fs = std::filesystem;
    const fs::path oldDir = fs::current_path();
    char tmpl[] = "/tmp/qrnd_reset_controls_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    fs::current_path(tmpl);
    const std::string lockedOut =
        "# my notes\nbind.fire=None\nbind.menu_back=MouseLeft\npad.menu_confirm=None\n";
    auto read = [] {
        std::ifstream f("Settings.ini", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    };
    for (bool reset : {false, true}) {
        SCOPED_TRACE(reset ? "--reset-controls" : "no option");
        std::ofstream("Settings.ini", std::ios::binary) << lockedOut;
        RecReset();
        RecSetKey(KEY_ENTER, true);
        RecEndAfterFlips(2);
        playerOptions.resetControls = reset;
        EXPECT_EQ(GameMain(), 0);
        const Bindings& b = ActiveBindings();
        EXPECT_EQ(b.key[ACTION_FIRE], reset ? BIND_MOUSE_LEFT : BIND_NONE);
        EXPECT_EQ(b.key[ACTION_MENU_BACK], reset ? BIND_NONE : BIND_MOUSE_LEFT);
        EXPECT_EQ(b.pad[ACTION_MENU_CONFIRM], reset ? PAD_IN_BUTTON + PAD_A : BIND_NONE);
        const std::string text = read();
        if (reset) {
            EXPECT_EQ(text.rfind("# my notes\n", 0), 0u) << text;
            EXPECT_NE(text.find("\nbind.fire=MouseLeft\n"), std::string::npos) << text;
            EXPECT_NE(text.find("\nbind.menu_back=None\n"), std::string::npos) << text;
            EXPECT_NE(text.find("\npad.menu_confirm=A\n"), std::string::npos) << text;
        } else {
            EXPECT_EQ(text, lockedOut);
        }
    }
    playerOptions.resetControls = false;
    ActiveBindings() = DefaultBindings();
    fs::current_path(oldDir);
    fs::remove_all(tmpl);
}

}  // namespace
