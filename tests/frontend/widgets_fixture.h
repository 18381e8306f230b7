#pragma once
// A fresh run on the recording backend with the whole catalogue loaded, and small
// helpers to run frames of the main loop and read what they played.

#include <gtest/gtest.h>

#include <cstring>

#include "app/assets.h"
#include "app/game_state.h"
#include "app/input.h"
#include "app/save_data.h"
#include "app/sound.h"
#include "frontend/logo_title.h"
#include "frontend/widgets.h"
#include "platform/recording/recording.h"

// Hit-box sizes the screen layouts are built around.
constexpr int BACK_HITBOX_W = 130;
constexpr int BACK_HITBOX_H = 56;
constexpr int TITLE_HITBOX_W = 300;
constexpr int TITLE_HITBOX_H = 48;

class FrontendTest : public ::testing::Test {
protected:
    void SetUp() override {
        RecReset();
        std::memset(&game, 0, sizeof game);
        std::memset(&input, 0, sizeof input);
        std::memset(&lastSoundFrame, 0, sizeof lastSoundFrame);
        assets = Assets{};
        loadingScreen = LoadingScreenState{};
        titleState = TitleState{};
        widgets = WidgetState{};
        SetSaveDefaults();
        InitColors();
        InitFrameState();
        RecSetImageSize("button_Common_Hitbox.png", BACK_HITBOX_W, BACK_HITBOX_H);
        RecSetImageSize("Button_Title_Hitbox.png", TITLE_HITBOX_W, TITLE_HITBOX_H);
        LoadLoadingScreenAssets();
        LoadImages();
        LoadSounds();
        RecClearLogs();
    }

    // A scene that runs fully shown (or at `fade`), with the pointer at (x, y).
    void ShowScene(int scene, int fade = FADE_SHOWN, int x = 640, int y = 360) {
        game.loading = 0;
        game.scene = scene;
        game.sceneFade = fade;
        Point(x, y);
        input.mouseX = x;
        input.mouseY = y;
    }

    // One frame of the main loop, with fresh logs.
    void Frame() {
        RecClearLogs();
        RunFrame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }

    static void Point(int x, int y) { RecSetPointer(x, y); }
    static void HoldLeft(bool down) { RecSetButtons(down ? MOUSE_INPUT_LEFT : 0); }
    // A left click on the next frame: the button goes down there and up afterwards.
    void ClickFrame() {
        RecSetButtons(MOUSE_INPUT_LEFT);
        Frame();
        RecSetButtons(0);
    }
    void KeyFrame(int key) {
        RecSetKey(key, true);
        Frame();
        RecSetKey(key, false);
    }

    // Logged sound operations of one handle in this frame's log.
    static int CountSoundOps(RecSoundOp op, int handle) {
        int n = 0;
        for (int i = 0; i < RecSoundCount(); ++i) {
            const RecSound& s = RecSoundAt(i);
            n += s.op == op && s.handle == handle;
        }
        return n;
    }
    static int CountSoundOps(RecSoundOp op) {
        int n = 0;
        for (int i = 0; i < RecSoundCount(); ++i)
            n += RecSoundAt(i).op == op;
        return n;
    }
    // The effect requests the last UpdateSound carried out.
    static bool Requested(int effect) { return lastSoundFrame.effectRequest[effect] != 0; }
    static bool MusicRequested(int slot) { return lastSoundFrame.musicRequest[slot] != 0; }
};
