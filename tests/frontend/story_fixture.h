#pragma once
// The story screens on a fresh save, fully shown, with the hit boxes at the sizes the
// pages are laid out for.

#include <initializer_list>

#include "app/scenes.h"
#include "battle/battle_state.h"
#include "frontend/briefing.h"
#include "frontend/story_select.h"
#include "frontend/widgets_fixture.h"

constexpr int CHAPTER_TILE_W = 250;
constexpr int CHAPTER_TILE_H = 141;
constexpr int SIDE_HITBOX_W = 400;
constexpr int SIDE_HITBOX_H = 50;
constexpr int DIFFICULTY_HITBOX_W = 640;
constexpr int DIFFICULTY_HITBOX_H = 80;

class StoryTest : public FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        storySelect = StorySelectState{};
        briefing = BriefingState{};
        storyPage = 0;
        battle = BattleState{};
        RecSetImageSize("Side_HitBox.png", SIDE_HITBOX_W, SIDE_HITBOX_H);
        RecSetImageSize("Difficulty_HITBOX.png", DIFFICULTY_HITBOX_W, DIFFICULTY_HITBOX_H);
        assets.sideHitBox = LoadGraph("data\\Image\\sys\\mission\\Side_HitBox.png");
        assets.difficultyHitbox = LoadGraph("data\\Image\\sys\\difficulty\\Difficulty_HITBOX.png");
        SnapshotUnlockFlags();
        ShowScene(SCENE_STORY_SELECT, FADE_SHOWN, 5, 5);
    }

    // A save in which these missions are cleared and whose unlocks have been announced.
    static void ClearedAndSeen(std::initializer_list<int> missions) {
        for (int m : missions)
            save.storyMissionUncleared[m] = 0;
        UpdateUnlocks();
        SnapshotUnlockFlags();
    }
    static void ClearAll() {
        ClearedAndSeen({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17});
    }

    // The draw of `handle` in this frame's log (fails the test when there is none).
    static const RecDraw& DrawOf(ImageHandle handle) {
        const int i = RecFindDraw(handle);
        EXPECT_GE(i, 0) << "no draw of " << RecImagePath(handle);
        static RecDraw none{};
        return i < 0 ? none : RecDrawAt(i);
    }
};
