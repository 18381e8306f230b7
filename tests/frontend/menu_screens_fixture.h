#pragma once
// The free select, config, help and achievements screens on the recording backend, with
// the hit-box sizes their layouts are built around.

#include <cstdio>
#include <utility>
#include <vector>

#include "battle/battle_state.h"
#include "frontend/config_screen.h"
#include "frontend/free_select.h"
#include "frontend/widgets_fixture.h"

constexpr int CHARACTER_TILE_W = 86;
constexpr int CHARACTER_TILE_H = 150;
constexpr int LEVEL_ROW_W = 640;
constexpr int LEVEL_ROW_H = 80;
constexpr int VOLUME_CELL_W = 30;
constexpr int VOLUME_CELL_H = 56;
constexpr int SENS_ARROW_W = 36;
constexpr int SENS_ARROW_H = 70;

class MenuScreenTest : public FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        freeSelect = FreeSelectState{};
        configScreen = ConfigScreenState{};
        InitWeaponTable();
        char name[32];
        for (int k = 0; k < 12; ++k) {
            std::snprintf(name, sizeof name, "Thumb_Cha_%02d.png", k);
            RecSetImageSize(name, CHARACTER_TILE_W, CHARACTER_TILE_H);
        }
        RecSetImageSize("Thumb_Cha_Hit.png", CHARACTER_TILE_W, CHARACTER_TILE_H);
        RecSetImageSize("Difficulty_HITBOX.png", LEVEL_ROW_W, LEVEL_ROW_H);
        RecSetImageSize("Vol_0.png", VOLUME_CELL_W, VOLUME_CELL_H);
        RecSetImageSize("MSens_HitBox.png", SENS_ARROW_W, SENS_ARROW_H);
        LoadImages();
        RecClearLogs();
    }

    // The aim point straight at (x, y) for the next frame, whatever the sensitivity.
    static void Point(int x, int y) {
        RecSetPointer(x, y);
        input.mouseX = x;
        input.mouseY = y;
    }
    // Index of the first draw of `handle` at (x, y) in this frame's log, -1 when none.
    static int FindDrawAt(int handle, float x, float y) {
        for (int i = RecFindDraw(handle); i >= 0; i = RecFindDraw(handle, i + 1)) {
            if (RecDrawAt(i).x == x && RecDrawAt(i).y == y)
                return i;
        }
        return -1;
    }
    static bool DrawnAt(int handle, float x, float y) { return FindDrawAt(handle, x, y) >= 0; }
    // Digits of a strip drawn this frame at row y, as (x, digit) in drawing order.
    static std::vector<std::pair<int, int>> DigitsDrawn(const ImageHandle (&strip)[10], float y) {
        std::vector<std::pair<int, int>> out;
        for (int i = 0; i < RecDrawCount(); ++i) {
            const RecDraw& d = RecDrawAt(i);
            for (int digit = 0; digit < 10; ++digit) {
                if (d.handle == strip[digit]) {
                    EXPECT_EQ(d.y, y);
                    out.push_back({int(d.x), digit});
                }
            }
        }
        return out;
    }
    // A fresh left click: a frame with the button up, then one with it down.
    void Click() {
        RecSetButtons(0);
        Frame();
        ClickFrame();
    }
    // Right click on the next frame.
    void RightClickFrame() {
        RecSetButtons(MOUSE_INPUT_RIGHT);
        Frame();
        RecSetButtons(0);
    }
};
