#pragma once
// Puts the application frame and the recording backend back to a fresh start.

#include <gtest/gtest.h>

#include <cstring>

#include "app/assets.h"
#include "app/game_state.h"
#include "app/input.h"
#include "app/save_data.h"
#include "app/sound.h"
#include "battle/battle_state.h"
#include "platform/recording/recording.h"

class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        RecReset();
        std::memset(&game, 0, sizeof game);
        std::memset(&input, 0, sizeof input);
        // No battle left over from an earlier test (the slow-motion skill changes pacing).
        battle = BattleState{};
        SetSaveDefaults();
        InitColors();
        InitFrameState();
        loadingScreen = LoadingScreenState{};
        assets.black = LoadGraph("data\\Image\\sys\\Black.png");
        assets.lsBackGround = LoadGraph("data\\LoadScreen\\LS_BackGround.png");
        assets.noticeFont = CreateFontToHandle(nullptr, 12, -1, -1);
    }

    // A scene that runs, fully shown, with the pointer at (x, y).
    void ShowScene(int scene, int x = 640, int y = 360) {
        game.loading = 0;
        game.scene = scene;
        game.sceneFade = FADE_SHOWN;
        input.mouseX = x;
        input.mouseY = y;
        RecSetPointer(x, y);
    }
};
