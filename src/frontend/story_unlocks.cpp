// The progression of story mode: which chapters, c-missions, character rewards and free
// mode the cleared missions open, and the banner that slides across the story select to
// announce a fresh unlock.

#include <cstring>

#include "app/assets.h"
#include "app/game_state.h"
#include "app/save_data.h"
#include "frontend/story_select.h"
#include "platform/platform.h"

namespace {

constexpr int NOTICE_DIM_ALPHA = 55;
// Missions a and b of the last chapter open free mode.
constexpr int LAST_CHAPTER = STORY_CHAPTER_COUNT - 1;

void StartNotice(ImageHandle image) {
    StorySelectState& s = storySelect;
    s.noticeActive = 1;
    s.noticeX = NOTICE_START_X;
    s.noticeImage = image;
    s.noticeCounter = 0;
}

// Mission a (side 0) or b (side 1) of the chapter is cleared.
bool SideCleared(int chapter, int side) {
    return save.storyMissionUncleared[STORY_SIDE_COUNT * chapter + side] == 0;
}

// The banner of the last kind of flag that changed since the flags were last seen
// (free mode over a c-mission over a chapter); false when none changed.
bool FindChangedUnlock(ImageHandle& banner) {
    bool found = false;
    for (int i = 0; i < STORY_CHAPTER_COUNT - 1; ++i) {
        if (save.chapterLocked[i + 1] != save.chapterLockedSeen[i]) {
            banner = assets.informUnlockChap;
            found = true;
            break;
        }
    }
    for (int i = 0; i < STORY_CHAPTER_COUNT; ++i) {
        if (save.extraMissionLocked[i] != save.extraMissionLockedSeen[i]) {
            banner = assets.informUnlockEx[i];
            found = true;
            break;
        }
    }
    if (save.freeModeLocked != save.freeModeLockedSeen) {
        banner = assets.informUnlockFree;
        found = true;
    }
    return found;
}

}  // namespace

void UpdateUnlocks() {
    save.chapterLocked[0] = 0;
    for (int c = 0; c < LAST_CHAPTER; ++c) {
        if (SideCleared(c, 0) || SideCleared(c, 1))
            save.chapterLocked[c + 1] = 0;
    }
    for (int c = 0; c < STORY_CHAPTER_COUNT; ++c) {
        if (SideCleared(c, 0) && SideCleared(c, 1))
            save.extraMissionLocked[c] = 0;
    }
    if (SideCleared(LAST_CHAPTER, 0) || SideCleared(LAST_CHAPTER, 1))
        save.freeModeLocked = 0;
    for (int k = 0; k < 12; ++k) {
        if (save.storyMissionUncleared[REWARD_MISSION[k]] == 0)
            save.storyRewardLocked[k] = 0;
    }
}

void UpdateUnlockNotice() {
    ImageHandle banner = -1;
    if (FindChangedUnlock(banner))
        StartNotice(banner);
    std::memcpy(save.chapterLockedSeen, save.chapterLocked + 1, sizeof save.chapterLockedSeen);
    std::memcpy(save.extraMissionLockedSeen, save.extraMissionLocked,
                sizeof save.extraMissionLockedSeen);
    save.freeModeLockedSeen = save.freeModeLocked;
}

void DrawUnlockNotice() {
    StorySelectState& s = storySelect;
    if (s.noticeActive == 0)
        return;
    if (s.noticeX > NOTICE_START_X) {
        s.noticeActive = 0;
        return;
    }
    if (s.noticeCounter == 0) {
        s.noticeX -= NOTICE_STEP;
    } else if (s.noticeCounter == NOTICE_REST_FRAMES) {
        s.noticeX += NOTICE_STEP;
    }
    if (s.noticeX == 0)
        s.noticeCounter++;

    SetDrawBlendMode(DX_BLENDMODE_ALPHA, NOTICE_DIM_ALPHA);
    DrawGraph(0, 0, assets.black, FALSE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    DrawGraph(s.noticeX, NOTICE_Y, s.noticeImage, TRUE);
    // Holds the page logic, the back gesture and the rules until the banner has gone.
    game.sceneFade = NOTICE_SCENE_FADE;
}
