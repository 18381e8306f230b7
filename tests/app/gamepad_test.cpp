// A game controller reaches the game as the keys, buttons and pointer motion it stands
// for, read through the same snapshots as the keyboard and the mouse.

#include "app/app_fixture.h"
#include "platform/common/gamepad_map.h"

namespace {

using GamepadTest = AppTest;

// One message pump and the frame's snapshots.
void PumpAndSnapshot() {
    ProcessMessage();
    ReadMouse();
    SnapshotKeyboard();
}

TEST_F(GamepadTest, EachControlActsAsItsKeyOrButton) {
    struct Case {
        const char* what;
        bool isAxis;
        int number, value;
        int key;      // scan code held, or -1
        int buttons;  // mouse buttons held
    } cases[] = {
        {"left stick left", true, PAD_LEFT_X, -20000, KEY_A, 0},
        {"left stick right", true, PAD_LEFT_X, 20000, KEY_D, 0},
        {"left stick up", true, PAD_LEFT_Y, -32768, KEY_W, 0},
        {"left stick down", true, PAD_LEFT_Y, 8000, KEY_S, 0},
        {"left stick in the dead zone", true, PAD_LEFT_X, 7999, -1, 0},
        {"right trigger", true, PAD_RIGHT_TRIGGER, 20000, -1, MOUSE_INPUT_LEFT},
        {"right trigger barely", true, PAD_RIGHT_TRIGGER, 16000, -1, 0},
        {"left trigger", true, PAD_LEFT_TRIGGER, 32767, -1, MOUSE_INPUT_RIGHT},
        {"left shoulder", false, PAD_LEFT_SHOULDER, 1, -1, MOUSE_INPUT_RIGHT},
        {"right shoulder", false, PAD_RIGHT_SHOULDER, 1, -1, MOUSE_INPUT_RIGHT},
        {"A", false, PAD_A, 1, -1, MOUSE_INPUT_LEFT},
        {"B", false, PAD_B, 1, KEY_BACKSPACE, MOUSE_INPUT_RIGHT},
        {"X", false, PAD_X, 1, KEY_R, 0},
        {"Y", false, PAD_Y, 1, KEY_C, 0},
        {"Start", false, PAD_START, 1, KEY_ESCAPE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        if (c.isAxis)
            RecSetPadAxis(c.number, c.value);
        else
            RecSetPadButton(c.number, true);
        PumpAndSnapshot();
        for (int k = 0; k < 256; ++k)
            ASSERT_EQ(input.keyState[k], k == c.key ? 1 : 0) << "key " << k;
        EXPECT_EQ(input.leftDown, (c.buttons & MOUSE_INPUT_LEFT) ? 1 : 0);
        EXPECT_EQ(input.rightDown, (c.buttons & MOUSE_INPUT_RIGHT) ? 1 : 0);
        // Let go: nothing stays held.
        if (c.isAxis)
            RecSetPadAxis(c.number, 0);
        else
            RecSetPadButton(c.number, false);
        PumpAndSnapshot();
        EXPECT_EQ(input.leftDown + input.rightDown, 0);
        if (c.key >= 0) {
            EXPECT_EQ(input.keyState[c.key], 0);
        }
    }
}

// The right stick moves the pointer 12 pixels per frame at full tilt, and the aim
// takes that motion scaled by the sensitivity like mouse motion.
TEST_F(GamepadTest, RightStickMovesTheAimScaledBySensitivity) {
    struct Case {
        float sensitivity;
        int axisX, axisY;
        int x, y;
    } cases[] = {
        {1.0f, 32767, 0, 652, 360},
        {0.5f, 32767, -32768, 646, 354},
        {2.0f, -32768, 0, 616, 360},
        {1.0f, 7000, 7000, 640, 360},  // inside the dead zone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sensitivity);
        SetUp();
        ShowScene(SCENE_TITLE);
        save.mouseSensitivity = c.sensitivity;
        RecSetPadAxis(PAD_RIGHT_X, c.axisX);
        RecSetPadAxis(PAD_RIGHT_Y, c.axisY);
        ProcessMessage();
        UpdateAim();
        ReadMouse();
        EXPECT_EQ(input.mouseX, c.x);
        EXPECT_EQ(input.mouseY, c.y);
    }
}

TEST_F(GamepadTest, StartPausesARunningBattle) {
    ShowScene(SCENE_BATTLE);
    battle.player.health = 100.0f;
    ASSERT_TRUE(LoopShouldRun());
    RunFrame();
    RecSetPadButton(PAD_START, true);
    ASSERT_TRUE(LoopShouldRun());
    RunFrame();
    EXPECT_EQ(game.paused, 1);
}

}  // namespace
