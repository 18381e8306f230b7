// The results, the death screen and the tutorial's messages take nothing from the heap
// in a frame.

#include "outcome/outcome_fixture.h"
#include "support/alloc_counter.h"

namespace {

using OutcomeAllocTest = OutcomeTest;

TEST_F(OutcomeAllocTest, ResultsDeathAndTutorialFramesAllocateNothing) {
    // Tutorial frames with messages and the bar, then the results with new
    // achievements and records; Space is not pressed (leaving writes the save file).
    StartTutorialMission();
    BattleFrame();  // the first frame makes the font
    AllocCounterStart();
    for (int frame = 0; frame < 400; ++frame)
        BattleFrame();
    size_t allocations = AllocCounterStop();
    EXPECT_EQ(allocations, 0u);

    StartFreeMission(3, 4, 2);
    battle.killCount = 90;
    battle.maxCombo = 160;
    battle.score = 9876543;
    EndBattle();
    AllocCounterStart();
    for (int frame = 0; frame < 120; ++frame)
        BattleFrame();
    allocations = AllocCounterStop();
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(save.achievementLocked[6], 0);

    // Dying, the darkening and the death screen with its formatted figures.
    StartFreeMission(0, 0, 0);
    game.sceneFade = FADE_SHOWN;
    BattleFrame();
    P().health = 0.0f;
    AllocCounterStart();
    for (int frame = 0; frame < DEATH_DELAY + 300; ++frame)
        BattleFrame();
    allocations = AllocCounterStop();
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(game.sceneFade, 255);
}

}  // namespace
