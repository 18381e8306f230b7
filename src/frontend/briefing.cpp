// The story's text pages: before a mission the chapter text and then the briefing, which
// starts the battle; after the mission's results its closing text over the field just
// fought on, which returns to the story select's chapter page.

#include "frontend/briefing.h"

#include "app/assets.h"
#include "app/game_state.h"
#include "app/input.h"
#include "app/scenes.h"
#include "battle/battle_state.h"
#include "frontend/mission_setup.h"
#include "frontend/story_select.h"
#include "frontend/widgets.h"
#include "platform/platform.h"

BriefingState briefing;

namespace {

// Mission text pictures: the one shown before a mission, and the one after it.
constexpr int TEXT_BEFORE = 0;
constexpr int TEXT_AFTER = 1;

ImageHandle MissionText(int mission, int phase) {
    const int chapter = mission / STORY_SIDE_COUNT;
    const int side = mission % STORY_SIDE_COUNT;
    return assets.missionText[6 * chapter + 2 * side + phase];
}

bool PageTurned() {
    return game.sceneFade == FADE_SHOWN && KeyPressed(KEY_SPACE);
}

void UpdateBriefingPages(int mission) {
    const StorySelectState& s = storySelect;
    DrawGraph(0, 0, assets.aaBb[2], TRUE);
    if (briefing.briefingPage == BRIEFING_PAGE_CHAPTER) {
        DrawGraph(0, 0, assets.chapterText[s.storyChapter], TRUE);
        if (PageTurned()) {
            briefing.briefingPage = BRIEFING_PAGE_MISSION;
            game.sceneFade = 0;
        }
    } else {
        DrawGraph(0, 0, MissionText(mission, TEXT_BEFORE), TRUE);
        if (PageTurned())
            StartStoryMission(s.storyChapter, s.missionCharacter, s.storyDifficulty, mission);
    }
}

void UpdateClosingPage(int mission) {
    DrawGraph(0, 0, assets.mapBackground[battle.battleMap], TRUE);
    DrawGraph(0, 0, MissionText(mission, TEXT_AFTER), TRUE);
    if (PageTurned()) {
        storyPage = STORY_PAGE_CHAPTER;
        ChangeScene(SCENE_STORY_SELECT);
    }
}

}  // namespace

int BriefingMission() {
    const StorySelectState& s = storySelect;
    int side = 0;
    for (int k = 0; k < STORY_SIDE_COUNT; ++k) {
        if (MISSION_CHARACTER[s.storyChapter][k] == s.missionCharacter) {
            side = k;
            break;
        }
    }
    return STORY_SIDE_COUNT * s.storyChapter + side;
}

void UpdateBriefingScene(int closing) {
    StepSceneFade();
    const int mission = BriefingMission();
    if (closing == 0) {
        UpdateBriefingPages(mission);
    } else {
        UpdateClosingPage(mission);
    }
}
