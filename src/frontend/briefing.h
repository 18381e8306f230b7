#pragma once
// The full-screen text pages around a story mission: the chapter text and the mission's
// briefing before it, the mission's closing text after its results. Turned with Space.

constexpr int BRIEFING_PAGE_CHAPTER = 0;
constexpr int BRIEFING_PAGE_MISSION = 1;

struct BriefingState {
    int briefingPage = BRIEFING_PAGE_CHAPTER;  // 0 chapter text, 1 mission text
};
extern BriefingState briefing;

// The mission on show: 3 x storyChapter + the side that missionCharacter plays.
int BriefingMission();
