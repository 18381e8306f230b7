#pragma once
// A battle on the recording backend: the constant tables filled with distinct handles,
// a fresh battle started, and frames stepped the way the main loop steps them (aim,
// mouse, keyboard, the battle routine, the pointer put back, 17 ms on the clock).

#include <gtest/gtest.h>

#include <cstring>

#include "app/assets.h"
#include "app/game_state.h"
#include "app/input.h"
#include "app/save_data.h"
#include "app/scenes.h"
#include "app/sound.h"
#include "battle/battle_state.h"
#include "enemy/enemy_table.h"
#include "frontend/mission_setup.h"
#include "outcome/tutorial_messages.h"
#include "platform/platform.h"
#include "platform/recording/recording.h"

class BattleTest : public ::testing::Test {
protected:
    static constexpr int FRAME_MS = 17;

    void SetUp() override {
        RecReset();
        SetSaveDefaults();
        std::memset(&game, 0, sizeof game);
        std::memset(&input, 0, sizeof input);
        std::memset(&sound, 0, sizeof sound);
        std::memset(&battle, 0, sizeof battle);
        tutorial = TutorialState{};  // the tutorial's clock outlives a battle
        game.scene = SCENE_BATTLE;
        game.sceneFade = FADE_SHOWN;
        for (int i = 0; i < 9; ++i)
            assets.shotImage[i] = 500 + i;
        assets.itemAr = 601;
        assets.itemHg = 602;
        assets.itemSg = 603;
        assets.itemSr = 604;
        assets.itemMag = 605;
        for (int t = 0; t < ENEMY_TYPE_COUNT; ++t)
            assets.enemySprite[t] = 1000 + t;
        InitWeaponTable();
        InitEnemyTypeTable();
        RecSetClock(10000);
    }

    // A free battle on map 0 with the start picture already gone, the player at the
    // centre aiming straight up.
    void StartBattle(int character, int level = 0) {
        StartFreeMission(0, character, level);
        battle.startCutIn = 0;
        battle.cutAlpha = 0;
        game.sceneFade = FADE_SHOWN;
        Aim(640, 100);
    }

    // Puts the aim point (and the physical pointer) at (x, y).
    void Aim(int x, int y) {
        input.mouseX = x;
        input.mouseY = y;
        RecSetPointer(x, y);
    }
    void Key(int code, bool down) { RecSetKey(code, down); }
    void Buttons(bool left, bool right) {
        RecSetButtons((left ? MOUSE_INPUT_LEFT : 0) | (right ? MOUSE_INPUT_RIGHT : 0));
    }

    // The input half of a main-loop frame; clears last frame's sound requests.
    void BeginFrame() {
        std::memset(sound.effectRequest, 0, sizeof sound.effectRequest);
        game.frameStartMs = GetNowCount();
        UpdateAim();
        ReadMouse();
        SnapshotKeyboard();
    }
    void EndFrame() {
        SetMousePoint(input.mouseX, input.mouseY);
        RecSetClock(game.frameStartMs + FRAME_MS);
    }
    // One whole battle frame.
    void BattleFrame() {
        BeginFrame();
        UpdateBattle();
        EndFrame();
    }
    void BattleFrames(int n) {
        for (int i = 0; i < n; ++i)
            BattleFrame();
    }

    bool Requested(int effect) const { return sound.effectRequest[effect] != 0; }
    PlayerState& P() { return battle.player; }
};
