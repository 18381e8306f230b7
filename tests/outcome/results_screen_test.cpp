// The results screen frame by frame through the battle routine: the fade-in, what the
// board shows, the sounds, Space to leave; and the records it keeps in Save.dat.

#include <cstring>

#include "outcome/outcome_fixture.h"

namespace {

class ResultsScreenTest : public OutcomeTest {
protected:
    // A free battle on map 2 at level 3, ended with 150 of 200 enemies, a chain of 40
    // and 123456 points: 75 percent, combo score 20, multiplier 20, final score
    // 20 x (20000 + 7500 + 123456) / 10 = 301912, rank score 20 x 95 / 10 = 190 (A).
    void EndFreeBattle() {
        StartFreeMission(2, 0, 3);
        battle.killCount = 150;
        battle.maxCombo = 40;
        battle.score = 123456;
        EndBattle();
    }
    // One whole frame of the main loop's scene step for the battle scene.
    void Frame() {
        RecClearLogs();
        BeginFrame();
        sound.stopHeartbeat = 0;
        std::memset(sound.musicRequest, 0, sizeof sound.musicRequest);
        UpdateBattle();
        EndFrame();
    }
    // The opacity of the results' own black overlay this frame, or -1 when none.
    static int OverlayOpacity() {
        for (int i = 0; i < RecDrawCount(); ++i) {
            const RecDraw& d = RecDrawAt(i);
            if (d.handle == assets.black)
                return d.blendMode == DX_BLENDMODE_ALPHA ? d.blendParam : 255;
        }
        return -1;
    }
};

TEST_F(ResultsScreenTest, BoardDrawnInOrderFromTheFirstFrame) {
    EndFreeBattle();
    Frame();
    EXPECT_EQ(game.sceneFade, 5);
    EXPECT_EQ(game.scene, SCENE_BATTLE);
    // Map, board, the numbers, the rank, then the overlay on top.
    const int map = RecFindDraw(assets.mapBackground[2]);
    const int board = RecFindDraw(assets.clearBoard);
    const int rank = RecFindDraw(assets.rank[RANK_A]);
    const int black = RecFindDraw(assets.black);
    ASSERT_EQ(map, 0);
    EXPECT_GT(board, map);
    EXPECT_GT(rank, board);
    EXPECT_GT(black, rank);
    EXPECT_EQ(RecDrawAt(map).x, 0);
    EXPECT_EQ(RecDrawAt(board).y, 0);
    EXPECT_EQ(RecDrawAt(board).trans, TRUE);
    EXPECT_EQ(OverlayOpacity(), 250);

    using D = std::vector<std::vector<int>>;
    const D expected = {
        // score 123456 at 1160, 119
        {6, 1134, 119},
        {5, 1108, 119},
        {4, 1082, 119},
        {3, 1050, 119},
        {2, 1024, 119},
        {1, 998, 119},
        // 75 at 893 and 7500 at 1160, 206
        {5, 867, 206},
        {7, 841, 206},
        {0, 1134, 206},
        {0, 1108, 206},
        {5, 1082, 206},
        {7, 1050, 206},
        // 20 at 893 and 20000 at 1160, 293
        {0, 867, 293},
        {2, 841, 293},
        {0, 1134, 293},
        {0, 1108, 293},
        {0, 1082, 293},
        {0, 1050, 293},
        {2, 1024, 293},
        // multiplier 20
        {2, 1100, 380},
        {0, 1134, 380},
        // 301912 at 1160, 467
        {2, 1134, 467},
        {1, 1108, 467},
        {9, 1082, 467},
        {1, 1050, 467},
        {0, 1024, 467},
        {3, 998, 467},
    };
    EXPECT_EQ(Digits(), expected);
    EXPECT_EQ(results.killPercent, 75);
    EXPECT_EQ(results.comboScore, 20);
    EXPECT_EQ(results.scoreMultiplier, 20);
    EXPECT_EQ(results.finalScore, 301912);
    EXPECT_EQ(results.resultRank, RANK_A);
    // Records are kept from the first frame on.
    EXPECT_EQ(save.freeBestScore[2], 301912);
    EXPECT_EQ(save.freeBestRank[2], RANK_A);
    EXPECT_EQ(save.freeBestDifficulty[2], 3);
}

TEST_F(ResultsScreenTest, FadeInSoundsAndSpaceOnlyAfterTheFade) {
    EndFreeBattle();
    battle.skillActive = true;
    battle.skillWasActive = true;
    const int title = LoadSoundMem("data\\sound\\bgm\\bgm01.ogg");
    sound.musicSlot[MUSIC_TITLE] = title;

    Frame();
    EXPECT_FALSE(battle.skillActive);
    EXPECT_FALSE(battle.skillWasActive);
    EXPECT_EQ(sound.stopHeartbeat, 1);
    EXPECT_EQ(sound.musicRequest[MUSIC_TITLE], 1);  // not playing yet
    PlaySoundMem(title, DX_PLAYTYPE_LOOP);
    Frame();
    EXPECT_EQ(sound.stopHeartbeat, 1);
    EXPECT_EQ(sound.musicRequest[MUSIC_TITLE], 0);  // already playing

    // Space pressed and held during the fade: nothing happens, even once it is over.
    Key(KEY_SPACE, true);
    for (int frame = 3; frame <= 50; ++frame) {
        Frame();
        ASSERT_EQ(game.sceneFade, 5 * frame) << frame;
        ASSERT_EQ(OverlayOpacity(), 255 - 5 * frame) << frame;
    }
    Frame();  // the 51st frame: fully shown, no own overlay
    EXPECT_EQ(game.sceneFade, 255);
    EXPECT_EQ(OverlayOpacity(), -1);
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(game.scene, SCENE_BATTLE);
    EXPECT_FALSE(Requested(SE_GO));
    EXPECT_TRUE(SavedBytes().empty());

    // Pressed again: go sound, the free select, a black start, Save.dat written.
    Key(KEY_SPACE, false);
    Frame();
    EXPECT_EQ(game.scene, SCENE_BATTLE);
    Key(KEY_SPACE, true);
    Frame();
    EXPECT_TRUE(Requested(SE_GO));
    EXPECT_EQ(game.scene, SCENE_FREE_SELECT);
    EXPECT_EQ(game.sceneFade, 0);
    EXPECT_EQ(SavedBytes().size(), size_t(SAVE_FILE_SIZE));
}

TEST_F(ResultsScreenTest, EachModeReturnsToItsScene) {
    struct Case {
        int mode, scene;
    } cases[] = {{GAME_MODE_STORY, SCENE_STORY_DEBRIEFING},
                 {GAME_MODE_FREE, SCENE_FREE_SELECT},
                 {GAME_MODE_TUTORIAL, SCENE_TITLE}};
    for (const Case& c : cases) {
        battle.gameMode = c.mode;
        game.scene = SCENE_BATTLE;
        ReturnFromResults();
        EXPECT_EQ(game.scene, c.scene) << c.mode;
    }
}

}  // namespace
