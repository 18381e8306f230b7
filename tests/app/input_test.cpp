// Snapshots, the scaled aim point with its bounds, the sensitivity keys and the
// rectangle test.

#include <cmath>
#include <limits>

#include "app/app_fixture.h"

namespace {

using InputTest = AppTest;

// One aim update after a key press seen by the previous snapshot.
void PressAndAim(int key) {
    // The key is let go and snapshotted again, so the next call's press is a fresh edge; without
    // that second snapshot it would look held, and held keys step only once.
    RecSetKey(key, true);
    SnapshotKeyboard();
    UpdateAim();
    RecSetKey(key, false);
    SnapshotKeyboard();
}

TEST_F(InputTest, SnapshotsGiveEdgesOnce) {
    RecSetKey(KEY_SPACE, true);
    RecSetButtons(MOUSE_INPUT_LEFT | MOUSE_INPUT_RIGHT);
    SnapshotKeyboard();
    ReadMouse();
    EXPECT_TRUE(KeyPressed(KEY_SPACE));
    EXPECT_TRUE(LeftClicked());
    EXPECT_TRUE(RightClicked());
    // A second snapshot with nothing changed: the edges are gone, but the held state stays 1.
    SnapshotKeyboard();
    ReadMouse();
    EXPECT_FALSE(KeyPressed(KEY_SPACE));  // held, not pressed again
    EXPECT_FALSE(LeftClicked());
    EXPECT_EQ(input.keyState[KEY_SPACE], 1);
    EXPECT_EQ(input.leftDown, 1);
}

TEST_F(InputTest, AimScalesMotionAndClampsPerScene) {
    struct Case {
        int scene;
        float sensitivity;
        int fromX, fromY, toX, toY;
        int aimX, aimY;
    } cases[] = {
        {SCENE_TITLE, 1.0f, 100, 100, 150, 80, 150, 80},
        {SCENE_TITLE, 0.5f, 100, 100, 151, 49, 125, 74},  // 74.5 truncated toward zero
        {SCENE_TITLE, 2.0f, 100, 100, 90, 95, 80, 90},
        {SCENE_TITLE, 2.0f, 1200, 700, 1300, 800, 1280, 720},  // bounds are inclusive
        {SCENE_TITLE, 1.0f, 10, 10, -50, -50, 0, 0},
        {SCENE_BATTLE, 1.0f, 10, 100, -50, -50, 0, 70},  // the battle's top bound
        {SCENE_BATTLE, 1.0f, 10, 100, 10, 70, 10, 70},
    };
    // The aim is the old point plus the pointer's motion times the sensitivity, clamped
    // afterwards. For example, 2.0 with motion (-10, -5) from (100, 100) gives (80, 90); 0.5 with
    // motion (51, -51) gives 125.5 and 74.5 before truncation.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scene << " " << c.sensitivity << " " << c.toX);
        game.scene = c.scene;
        save.mouseSensitivity = c.sensitivity;
        input.mouseX = c.fromX;
        input.mouseY = c.fromY;
        RecSetPointer(c.toX, c.toY);
        // UpdateAim runs before ReadMouse, and the point ReadMouse leaves in input is the scaled,
        // clamped aim.
        UpdateAim();
        ReadMouse();
        EXPECT_EQ(input.mouseX, c.aimX);
        EXPECT_EQ(input.mouseY, c.aimY);
    }
}

TEST_F(InputTest, SensitivityStepsRoundAsSingleFloats) {
    save.mouseSensitivity = 1.0f;
    // One step is 0.01 in single floats: 1.0f plus the step stores 1.00999999f, and the notice
    // restarts at 119 frames.
    PressAndAim(KEY_RBRACKET);
    EXPECT_EQ(save.mouseSensitivity, 1.00999999f);
    // The stored value lies just below 1.01, so the percentage shows 100.
    EXPECT_EQ(input.sensitivityPercent, 100);
    EXPECT_EQ(input.sensitivityNoticeFrames, 119);

    // Ten steps down accumulate single-float rounding: just above 0.91, shown as 91.
    for (int i = 0; i < 10; ++i)
        PressAndAim(KEY_LBRACKET);
    EXPECT_EQ(save.mouseSensitivity, 0.91000009f);
    EXPECT_EQ(input.sensitivityPercent, 91);
}

TEST_F(InputTest, SensitivityClampsAndNoticeOnlyOnChange) {
    struct Case {
        float start;
        int key;
        float after;
        int percent;
        bool notice;
    } cases[] = {
        {2.0f, KEY_RBRACKET, 2.0f, 200, false},
        {0.1f, KEY_LBRACKET, 0.1f, 10, false},
        {1.995f, KEY_RBRACKET, 2.0f, 200, true},
        {-1.0f, 0, 0.1f, 10, true},  // never read from a save: the first aim clamps it
        {0.0f, 0, 0.1f, 10, true},   // an all-zero save
        {std::numeric_limits<float>::quiet_NaN(), 0, 0.1f, 10, true},
        {std::numeric_limits<float>::infinity(), 0, 2.0f, 200, true},
        {-std::numeric_limits<float>::infinity(), 0, 0.1f, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        // Starting from 5, a frame with a change restarts the notice at 119; a frame without one
        // only counts down to 4. A key of 0 presses nothing, leaving only the range clamp, which
        // sends NaN to 0.1.
        input.sensitivityNoticeFrames = 5;
        save.mouseSensitivity = c.start;
        PressAndAim(c.key);
        EXPECT_EQ(save.mouseSensitivity, c.after);
        EXPECT_EQ(input.sensitivityPercent, c.percent);
        EXPECT_EQ(input.sensitivityNoticeFrames, c.notice ? 119 : 4);
    }
}

TEST_F(InputTest, HeldKeyStepsOnceAndBothKeysCancel) {
    save.mouseSensitivity = 1.5f;
    RecSetKey(KEY_RBRACKET, true);
    // Five frames holding ] step once: 1.5 becomes 1.51 as a single float.
    for (int i = 0; i < 5; ++i) {
        SnapshotKeyboard();
        UpdateAim();
    }
    EXPECT_EQ(save.mouseSensitivity, 1.50999999f);

    RecClearKeys();
    SnapshotKeyboard();
    const float before = save.mouseSensitivity;
    RecSetKey(KEY_RBRACKET, true);
    RecSetKey(KEY_LBRACKET, true);
    SnapshotKeyboard();
    UpdateAim();
    // Both keys together cancel out, allowing for float rounding if a step up and a step down are
    // both applied.
    EXPECT_NEAR(save.mouseSensitivity, before, 1e-6);
}

TEST_F(InputTest, RectangleIsHalfOpen) {
    struct Case {
        int x, y;
        int inside;
    } cases[] = {{10, 20, 1}, {39, 49, 1}, {40, 20, 0}, {10, 50, 0}, {9, 20, 0}, {10, 19, 0}};
    for (const Case& c : cases) {
        input.mouseX = c.x;
        input.mouseY = c.y;
        // Read as (10, 20) with width and height 30: x in [10, 40) and y in [20, 50), so 39,49 is
        // inside and 40 or 50 is not.
        EXPECT_EQ(IsMouseInRect(10, 20, 30, 30), c.inside) << c.x << "," << c.y;
    }
}

}  // namespace
