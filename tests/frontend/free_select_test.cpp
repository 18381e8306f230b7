// The free mission select: tile hit boxes and hover sounds, each map's record, the
// character pictures' slide, the pages' flow into a free battle, and the way back.

#include <utility>
#include <vector>

#include "app/scenes.h"
#include "frontend/menu_screens_fixture.h"
#include "support/alloc_counter.h"

namespace {

class FreeSelectTest : public MenuScreenTest {
protected:
    void SetUp() override {
        MenuScreenTest::SetUp();
        ShowScene(SCENE_FREE_SELECT);
    }
    void OnPage(int page) {
        freeSelect.freePage = page;
        game.sceneFade = FADE_SHOWN;
    }
    static std::vector<std::pair<int, int>> ScoreDigits() {
        return DigitsDrawn(assets.number26x48Sel, 180);
    }
    static int Hover(int page) {
        return page == 0   ? freeSelect.mapHover
               : page == 1 ? freeSelect.characterHover
                           : freeSelect.difficultyHover;
    }
};

struct Tile {
    int page, item, x, y, w, h, none;
};

std::vector<Tile> AllTiles() {
    std::vector<Tile> tiles;
    const int mapX[6] = {135, 315, 495, 675, 855, 1035};
    const int mapY[6] = {445, 555, 445, 555, 445, 555};
    for (int k = 0; k < 6; ++k)
        tiles.push_back({0, k, mapX[k], mapY[k], 150, 80, 6});
    for (int k = 0; k < 12; ++k)
        tiles.push_back(
            {1, k, 120 + 90 * k, k % 2 ? 410 : 330, CHARACTER_TILE_W, CHARACTER_TILE_H, 12});
    for (int d = 0; d < 4; ++d)
        tiles.push_back({2, d, 540, 230 + 100 * d, LEVEL_ROW_W, LEVEL_ROW_H, 4});
    return tiles;
}

TEST_F(FreeSelectTest, EveryTileHasStrictEdgesAndSoundsOnEntry) {
    for (const Tile& t : AllTiles()) {
        SCOPED_TRACE(testing::Message() << "page " << t.page << " item " << t.item);
        OnPage(t.page);
        const int midX = t.x + t.w / 2, midY = t.y + t.h / 2;
        // The border pixels and the pixels just past the far edges are outside.
        const std::pair<int, int> outside[] = {
            {t.x, midY}, {t.x + t.w, midY}, {midX, t.y}, {midX, t.y + t.h}};
        for (const auto& p : outside) {
            Point(p.first, p.second);
            Frame();
            EXPECT_EQ(Hover(t.page), t.none) << p.first << "," << p.second;
            EXPECT_FALSE(Requested(SE_HIT));
        }
        // Entering sounds once; the far inner corner is the same item and stays quiet.
        Point(t.x + 1, t.y + 1);
        Frame();
        EXPECT_EQ(Hover(t.page), t.item);
        EXPECT_TRUE(Requested(SE_HIT));
        Point(t.x + t.w - 1, t.y + t.h - 1);
        Frame();
        EXPECT_EQ(Hover(t.page), t.item);
        EXPECT_FALSE(Requested(SE_HIT));
    }
}

TEST_F(FreeSelectTest, MovingStraightOntoANeighbourSoundsAgain) {
    OnPage(0);
    Point(200, 480);  // map 0
    Frame();
    EXPECT_TRUE(Requested(SE_HIT));
    Point(360, 590);  // map 1
    Frame();
    EXPECT_EQ(freeSelect.mapHover, 1);
    EXPECT_TRUE(Requested(SE_HIT));
}

TEST_F(FreeSelectTest, PagesDrawTheirPicturesAndHighlights) {
    // Map page with map 1 hovered: its highlight's corner 28 up and left of the tile.
    OnPage(0);
    Point(360, 590);
    Frame();
    EXPECT_TRUE(DrawnAt(assets.aaBb[1], 0, 0));
    EXPECT_TRUE(DrawnAt(assets.selectMapTable, 0, 0));
    for (int k = 0; k < 6; ++k)
        EXPECT_TRUE(DrawnAt(assets.thumbMap[k], 135 + 180 * k, 445 + 110 * (k % 2))) << k;
    const int hi = RecFindDraw(assets.thumbMapHit);
    ASSERT_GE(hi, 0);
    const RecDraw& h = RecDrawAt(hi);
    EXPECT_EQ(h.op, REC_DRAW_ROTA2);
    EXPECT_EQ(h.x - h.cx, 315.0f - 28);
    EXPECT_EQ(h.y - h.cy, 555.0f - 28);
    EXPECT_EQ(h.scale, 1.0);
    EXPECT_TRUE(DrawnAt(assets.thumbMapL[1], 36, 60));

    // Character page with character 5 hovered: the highlight on the tile itself.
    OnPage(1);
    Point(120 + 90 * 5 + 40, 480);
    Frame();
    EXPECT_TRUE(DrawnAt(assets.aaBb[2], 0, 0));
    EXPECT_TRUE(DrawnAt(assets.selectChTable, 0, 0));
    for (int k = 0; k < 12; ++k)
        EXPECT_TRUE(DrawnAt(assets.thumbCha[k], 120 + 90 * k, k % 2 ? 410 : 330)) << k;
    EXPECT_TRUE(DrawnAt(assets.thumbChaHit, 570, 410));

    // Level page with row 3 hovered.
    OnPage(2);
    Point(800, 560);
    Frame();
    EXPECT_TRUE(DrawnAt(assets.aaBb[3], 0, 0));
    EXPECT_TRUE(DrawnAt(assets.difficultyTable, 0, 0));
    EXPECT_TRUE(DrawnAt(assets.difficultyHitjudge, 540, 530));
    // The back button, then the cursor over everything the page drew.
    EXPECT_TRUE(DrawnAt(assets.buttonCommon[3], 20, 654));
    EXPECT_GT(RecFindDraw(assets.sight02), RecFindDraw(assets.difficultyHitjudge));
}

TEST_F(FreeSelectTest, EachMapShowsItsBestScoreAndRank) {
    struct Case {
        int score, rank;
        std::vector<std::pair<int, int>> digits;
        int rankPicture;  // -1: none
    };
    const std::vector<std::pair<int, int>> nines = {{1134, 9}, {1108, 9}, {1082, 9}, {1050, 9},
                                                    {1024, 9}, {998, 9},  {966, 9}};
    const Case cases[6] = {
        {0, 5, {{1134, 0}}, 5},  // a fresh save: 0 and the N rank
        {7, 0, {{1134, 7}}, 0},
        {1234567,
         1,
         {{1134, 7}, {1108, 6}, {1082, 5}, {1050, 4}, {1024, 3}, {998, 2}, {966, 1}},
         1},
        {9999999, 4, nines, 4},
        {12345678, 6, nines, -1},    // beyond seven digits; a rank past N draws nothing
        {-40, -1, {{1134, 0}}, -1},  // a damaged record below zero shows 0
    };
    for (int k = 0; k < 6; ++k) {
        save.freeBestScore[k] = cases[k].score;
        save.freeBestRank[k] = cases[k].rank;
    }
    OnPage(0);
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        Point(135 + 180 * k + 75, 445 + 110 * (k % 2) + 40);
        Frame();
        ASSERT_EQ(freeSelect.mapHover, k);
        EXPECT_TRUE(DrawnAt(assets.thumbMapL[k], 36, 60));
        EXPECT_EQ(ScoreDigits(), cases[k].digits);
        int ranks = 0;
        for (int r = 0; r < 6; ++r)
            ranks += RecCountDrawsOf(assets.rank[r]);
        if (cases[k].rankPicture < 0) {
            EXPECT_EQ(ranks, 0);
            continue;
        }
        ASSERT_EQ(ranks, 1);
        const RecDraw& d = RecDrawAt(RecFindDraw(assets.rank[cases[k].rankPicture]));
        EXPECT_EQ(d.op, REC_DRAW_ROTA);
        EXPECT_EQ(d.x, 980.0f);
        EXPECT_EQ(d.y, 330.0f);
        EXPECT_DOUBLE_EQ(d.scale, 0.3);
    }
    // Off the tiles nothing of a record shows.
    Point(640, 100);
    Frame();
    EXPECT_TRUE(ScoreDigits().empty());
    EXPECT_EQ(RecCountDrawsOf(assets.thumbMapL[0]), 0);
}

TEST_F(FreeSelectTest, NothingIsHoveredOrTakenDuringTheFadeIn) {
    ShowScene(SCENE_FREE_SELECT, 0, 200, 480);  // over map 0
    ClickFrame();                               // a click on the first frame of the fade
    EXPECT_FALSE(Requested(SE_GO));
    // The button held down through the rest of the fade confirms nothing either.
    HoldLeft(true);
    Frames(49);
    ASSERT_LT(game.sceneFade, 255);
    EXPECT_EQ(RecCountDrawsOf(assets.thumbMapL[0]), 0);
    EXPECT_EQ(RecCountDrawsOf(assets.thumbMapHit), 0);
    EXPECT_FALSE(MusicRequested(MUSIC_SELECT));
    Frame();  // 51st frame: fully shown, the map is hovered and its record shows
    EXPECT_EQ(game.sceneFade, 255);
    EXPECT_TRUE(MusicRequested(MUSIC_SELECT));
    EXPECT_TRUE(Requested(SE_HIT));
    EXPECT_EQ(RecCountDrawsOf(assets.thumbMapL[0]), 1);
    Frames(2);
    HoldLeft(false);
    EXPECT_EQ(freeSelect.freePage, 0);
    EXPECT_FALSE(Requested(SE_GO));
}

TEST_F(FreeSelectTest, MapCharacterAndLevelStartAFreeBattle) {
    OnPage(0);
    Point(675 + 75, 555 + 40);  // map 3
    ClickFrame();
    EXPECT_EQ(freeSelect.freePage, 1);
    EXPECT_EQ(freeSelect.freeMap, 3);
    EXPECT_EQ(freeSelect.characterHover, 12);
    EXPECT_EQ(game.sceneFade, 0);
    EXPECT_TRUE(Requested(SE_GO));
    EXPECT_EQ(RecCountDrawsOf(assets.thumbMapL[3]), 1);  // the record shows on the click frame

    Frames(51);
    Point(120 + 90 * 7 + 40, 480);  // character 7
    ClickFrame();
    EXPECT_EQ(freeSelect.freePage, 2);
    EXPECT_EQ(freeSelect.freeCharacter, 7);
    EXPECT_EQ(game.sceneFade, 0);
    EXPECT_TRUE(Requested(SE_GO));

    Frames(51);
    Point(800, 430 + 40);  // level 2
    ClickFrame();
    EXPECT_TRUE(Requested(SE_GO));
    EXPECT_EQ(freeSelect.freePage, 0);
    EXPECT_EQ(game.scene, SCENE_BATTLE);
    EXPECT_EQ(game.sceneFade, 0);
    EXPECT_EQ(battle.gameMode, GAME_MODE_FREE);
    EXPECT_EQ(battle.battleMap, 3);
    EXPECT_EQ(battle.battleCharacter, 7);
    EXPECT_EQ(battle.difficultyLevel, 2);
    EXPECT_EQ(battle.spawnBudget, 150);
    EXPECT_FLOAT_EQ(battle.timeLeft, 90.0f);
    EXPECT_EQ(battle.battleMusicTrack, 7);
}

TEST_F(FreeSelectTest, BackGoesUpAPageOrToTheTitle) {
    struct Case {
        int page;
        bool rightClick;
        int scene, pageAfter;
    };
    const Case cases[] = {
        {0, true, SCENE_TITLE, 0},       {0, false, SCENE_TITLE, 0},
        {1, true, SCENE_FREE_SELECT, 0}, {1, false, SCENE_FREE_SELECT, 0},
        {2, true, SCENE_FREE_SELECT, 1}, {2, false, SCENE_FREE_SELECT, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << " right " << c.rightClick);
        ShowScene(SCENE_FREE_SELECT, FADE_SHOWN, 80, 680);  // over the back button
        freeSelect.freePage = c.page;
        Frame();
        if (c.rightClick) {
            Point(640, 40);
            RightClickFrame();
        } else {
            ClickFrame();
        }
        EXPECT_EQ(game.scene, c.scene);
        EXPECT_EQ(freeSelect.freePage, c.pageAfter);
        EXPECT_EQ(game.sceneFade, 0);
        EXPECT_TRUE(Requested(SE_BACK));
    }
}

TEST_F(FreeSelectTest, HoveredCharacterSlidesIn) {
    OnPage(1);
    Point(120 + 90 * 4 + 40, 400);  // character 4
    Frame();  // hovered: the slide restarts, nothing drawn yet (no hover last frame)
    EXPECT_EQ(RecCountDrawsOf(assets.chaCutin[4]), 0);
    EXPECT_EQ(freeSelect.freeCutInX, -200);
    std::vector<int> front, back, tab;
    for (int i = 0; i < 45; ++i) {
        Frame();
        front.push_back(freeSelect.freeCutInX);
        back.push_back(freeSelect.freeCutInBackX);
        tab.push_back(freeSelect.freeEqTabX);
    }
    EXPECT_EQ(front[0], -131);
    EXPECT_EQ(front[1], -62);
    EXPECT_EQ(front[2], 7);
    EXPECT_EQ(front[17], 1042);
    EXPECT_EQ(front[18], 1111);  // one step past the rest
    EXPECT_EQ(front[19], 1080);
    EXPECT_EQ(front[44], 1080);
    EXPECT_EQ(back[40], 865);
    EXPECT_EQ(back[41], 850);  // 42nd frame
    EXPECT_EQ(back[44], 850);
    EXPECT_EQ(tab[10], 180);
    EXPECT_EQ(tab[11], 80);  // 12th frame
    EXPECT_EQ(tab[12], 100);
    EXPECT_EQ(tab[44], 100);

    // The last frame's pictures: the faint large copy, the front cut-in, the tab.
    const int faint = FindDrawAt(assets.chaCutin[4], 850, 720);
    ASSERT_GE(faint, 0);
    EXPECT_EQ(RecDrawAt(faint).op, REC_DRAW_ROTA);
    EXPECT_DOUBLE_EQ(RecDrawAt(faint).scale, 2.5);
    EXPECT_EQ(RecDrawAt(faint).blendMode, DX_BLENDMODE_ALPHA);
    EXPECT_EQ(RecDrawAt(faint).blendParam, 150);
    const int front2 = FindDrawAt(assets.chaCutin[4], 1080, 360);
    ASSERT_GT(front2, faint);
    EXPECT_TRUE(RecDrawAt(front2).isFloat);
    EXPECT_DOUBLE_EQ(RecDrawAt(front2).scale, 1.0);
    EXPECT_EQ(RecDrawAt(front2).blendMode, DX_BLENDMODE_NOBLEND);
    const int eq = FindDrawAt(assets.eqtab[4], 100, 20);
    ASSERT_GT(eq, front2);
    EXPECT_EQ(RecDrawAt(eq).op, REC_DRAW_ROTA2);
    EXPECT_EQ(RecDrawAt(eq).cx, 0.0f);
    // The table and tiles are drawn over the pictures.
    EXPECT_GT(RecFindDraw(assets.selectChTable), eq);

    // Straight onto the neighbour: the slide starts again from the left.
    Point(120 + 90 * 5 + 40, 480);
    Frame();
    EXPECT_EQ(freeSelect.freeCutInX, -200);
    Frame();
    EXPECT_TRUE(DrawnAt(assets.chaCutin[5], -131, 360));
    // Off every tile: hidden at once.
    Point(640, 650);
    Frame();
    Frame();
    EXPECT_EQ(RecCountDrawsOf(assets.chaCutin[5]), 0);
    EXPECT_EQ(freeSelect.freeCutInX, -300);
    EXPECT_EQ(freeSelect.freeEqTabX, 1280);
}

TEST_F(FreeSelectTest, FramesAllocateNothing) {
    save.freeBestScore[2] = 1234567;
    AllocCounterStart();
    for (int page = 0; page < 3; ++page) {
        OnPage(page);
        Point(560, 480);  // map 2, character 5, level 2
        for (int i = 0; i < 20; ++i)
            RunFrame();
    }
    EXPECT_EQ(AllocCounterStop(), 0u);
}

}  // namespace
