#pragma once
// The end of a battle on the recording backend: a battle fixture whose every asset has
// its own handle, fresh results and tutorial state, and a working folder of its own so
// the results can write Save.dat.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "battle/battle_fixture.h"
#include "outcome/death_screen.h"
#include "outcome/results.h"
#include "outcome/tutorial_messages.h"
#include "support/asset_handles.h"

class OutcomeTest : public BattleTest {
protected:
    struct Drawn {
        int handle;
        float x, y;
    };

    void SetUp() override {
        BattleTest::SetUp();
        FillAssetsWithDistinctImages();
        InitWeaponTable();
        InitEnemyTypeTable();
        InitColors();
        assets.statFont = CreateFontToHandle(nullptr, 16, -1, -1, -1, -1, FALSE);
        results = ResultsState{};
        tutorial = TutorialState{};
        oldDir_ = std::filesystem::current_path();
        char tmpl[] = "/tmp/qrnd_outcome_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        std::filesystem::current_path(dir_);
    }
    void TearDown() override {
        std::filesystem::current_path(oldDir_);
        std::filesystem::remove_all(dir_);
    }

    // Every draw of one of the handles, in order.
    static std::vector<Drawn> DrawsOf(std::initializer_list<int> handles) {
        std::vector<Drawn> out;
        for (int i = 0; i < RecDrawCount(); ++i) {
            const RecDraw& d = RecDrawAt(i);
            for (int h : handles) {
                if (d.handle == h && d.op != REC_DRAW_STRING) {
                    out.push_back({d.handle, d.x, d.y});
                    break;
                }
            }
        }
        return out;
    }
    // The digits drawn with the 26 x 48 sheet, as (digit, left edge, top).
    static std::vector<std::vector<int>> Digits() {
        std::vector<std::vector<int>> out;
        for (int i = 0; i < RecDrawCount(); ++i) {
            const RecDraw& d = RecDrawAt(i);
            for (int digit = 0; digit < 10; ++digit) {
                if (d.handle == assets.number26x48[digit])
                    out.push_back({digit, int(d.x), int(d.y)});
            }
        }
        return out;
    }
    // The battle has ended by completion or time-up: the results run from the next frame.
    void EndBattle() {
        battle.missionOver = true;
        game.sceneFade = 0;
    }
    static std::vector<uint8_t> SavedBytes() {
        std::ifstream f("Save.dat", std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
    }

    std::filesystem::path oldDir_, dir_;
};
