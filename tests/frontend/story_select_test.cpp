// The story select's three pages: what each draws where, every hit rectangle with its
// strict edges, highlights and hover sounds, the cut-in's slide, the page actions and
// the way back, the fade-in gate and the music.

#include "frontend/story_fixture.h"
#include "support/alloc_counter.h"

namespace {

// A screen rectangle given by its top-left corner and size. The checks treat its edges as strict:
// x and x + w are outside, only x + 1 to x + w - 1 hover, and likewise for y.
struct Rect {
    int x, y, w, h;
};

// Every target of the three pages at the positions the player sees them.
const Rect CHAPTER_TILES[6] = {
    {78, 180, 250, 141},  {253, 381, 250, 141}, {428, 180, 250, 141},
    {603, 381, 250, 141}, {778, 180, 250, 141}, {953, 381, 250, 141},
};
// Side buttons sit 75 apart from y 100 and difficulty rows 100 apart from y 230. Their sizes equal
// the hit-box image sizes the fixture registers; chapter tiles are CHAPTER_TILE_W by
// CHAPTER_TILE_H, alternating y 180 and 381 with x stepping 175.
const Rect SIDE_BUTTONS[3] = {{150, 100, 400, 50}, {150, 175, 400, 50}, {150, 250, 400, 50}};
const Rect DIFFICULTY_ROWS[4] = {
    {540, 230, 640, 80}, {540, 330, 640, 80}, {540, 430, 640, 80}, {540, 530, 640, 80}};

// Moves the pointer to the centre by integer halves, e.g. chapter tile 0 at 78,180 sized 250 by
// 141 gives 203,250.
void PointInside(const Rect& r) {
    RecSetPointer(r.x + r.w / 2, r.y + r.h / 2);
}

// ---- Hit rectangles ----------------------------------------------------------------

struct ListCase {
    const char* what;
    int page;
    const Rect* rects;
    // Number of items; also the hover value this test expects when the pointer is outside every
    // item, e.g. 6 on the chapter page.
    int count;
    // Pointer to the StorySelectState member that holds the page's hover index, so one loop can
    // read chapterHover, sideHover or difficultyHover.
    const int StorySelectState::*hover;
    // Pointer to the Assets member of the page's highlight image, read through assets.*.
    ImageHandle Assets::*highlight;
    int highlightOp;       // how the highlight is drawn
    int highlightX0;       // top-left corner of item 0's highlight
    int highlightYOffset;  // added per item's y
    float centre;          // rotation centre of a DrawRotaGraph2F highlight
};

// Walks every item of all three pages with eight edge probes each, checking the hover index, one
// SE_HIT per entry and where the highlight lands.
TEST_F(StoryTest, EveryTargetHasStrictEdgesAHighlightAndAHoverSound) {
    const ListCase lists[] = {
        {"chapter", 0, CHAPTER_TILES, 6, &StorySelectState::chapterHover, &Assets::chapThumbHit,
         REC_DRAW_ROTA2, -10, -10, 10},
        {"mission", 1, SIDE_BUTTONS, 3, &StorySelectState::sideHover, &Assets::playerThumbHit,
         REC_DRAW_ROTA2, -5, -5, 5},
        {"difficulty", 2, DIFFICULTY_ROWS, 4, &StorySelectState::difficultyHover,
         &Assets::difficultyHitjudge, REC_DRAW_GRAPH, 0, 0, 0},
    };
    // Clearing every mission opens all chapters and each mission c, so every rectangle is live.
    ClearAll();
    for (const ListCase& l : lists) {
        storyPage = l.page;
        storySelect.storyChapter = 0;
        for (int i = 0; i < l.count; ++i) {
            const Rect& r = l.rects[i];
            struct Probe {
                int x, y;
                bool inside;
            };
            // Alternating outside and inside, so each inside point is a fresh entry.
            const Probe probes[] = {
                {r.x, r.y + r.h / 2, false},       {r.x + 1, r.y + r.h / 2, true},
                {r.x + r.w, r.y + r.h / 2, false}, {r.x + r.w - 1, r.y + r.h / 2, true},
                {r.x + r.w / 2, r.y, false},       {r.x + r.w / 2, r.y + 1, true},
                {r.x + r.w / 2, r.y + r.h, false}, {r.x + r.w / 2, r.y + r.h - 1, true},
            };
            // One frame per probe. Inside gives index i and an SE_HIT, because the outside probe
            // before it dropped the hover; outside gives count, no sound and no highlight draw.
            for (const Probe& p : probes) {
                Point(p.x, p.y);
                Frame();
                const int hover = storySelect.*(l.hover);
                EXPECT_EQ(hover, p.inside ? i : l.count)
                    << l.what << " " << i << " at " << p.x << "," << p.y;
                EXPECT_EQ(Requested(SE_HIT), p.inside) << l.what << " " << i;
                if (!p.inside) {
                    EXPECT_EQ(RecCountDrawsOf(assets.*(l.highlight)), 0) << l.what << " " << i;
                    continue;
                }
                // With centre 10, chapter tile 0 at 78,180 gives a highlight drawn at 78,180 whose
                // top-left lands at 68,170. The difficulty highlight is a plain draw at the row's
                // own corner.
                const RecDraw& d = DrawOf(assets.*(l.highlight));
                EXPECT_EQ(d.op, l.highlightOp) << l.what << " " << i;
                EXPECT_EQ(d.trans, TRUE);
                // The highlight's top-left corner on screen.
                EXPECT_EQ(d.x - d.cx, float(r.x + l.highlightX0)) << l.what << " " << i;
                EXPECT_EQ(d.y - d.cy, float(r.y + l.highlightYOffset)) << l.what << " " << i;
                if (l.highlightOp == REC_DRAW_ROTA2) {
                    EXPECT_EQ(d.cx, l.centre);
                    EXPECT_EQ(d.cy, l.centre);
                    EXPECT_EQ(d.scale, 1.0);
                    EXPECT_EQ(d.angle, 0.0);
                }
            }
            // Resting on the item sounds nothing more.
            Frame();
            // The hover index holds while the pointer stays put.
            EXPECT_EQ(storySelect.*(l.hover), i);
            EXPECT_FALSE(Requested(SE_HIT)) << l.what << " " << i;
        }
    }
}

// Locked targets must be both undrawn and unhoverable, even with the pointer at their centre.
TEST_F(StoryTest, LockedChaptersAndALockedMissionCAreNeitherDrawnNorHovered) {
    // Fresh save: chapter 0 only, missions a and b only.
    for (int c = 0; c < 6; ++c) {
        PointInside(CHAPTER_TILES[c]);
        Frame();
        EXPECT_EQ(storySelect.chapterHover, c == 0 ? 0 : CHAPTER_NO_HOVER) << c;
        EXPECT_EQ(RecCountDrawsOf(assets.chapThumb[c]), c == 0 ? 1 : 0) << c;
    }
    storyPage = 1;
    // Mission c of chapter 0 is still locked, so its button draws nothing and hovering it leaves
    // SIDE_NO_HOVER, while a and b are drawn once each.
    PointInside(SIDE_BUTTONS[2]);
    Frame();
    EXPECT_EQ(storySelect.sideHover, SIDE_NO_HOVER);
    EXPECT_EQ(RecCountDrawsOf(assets.sideButton[2]), 0);
    EXPECT_EQ(RecCountDrawsOf(assets.sideButton[0]), 1);
    EXPECT_EQ(RecCountDrawsOf(assets.sideButton[1]), 1);
    // Chapter 0 always opens, even if its byte says locked.
    storyPage = 0;
    save.chapterLocked[0] = 1;
    save.chapterLocked[3] = 2;  // any value but 1 opens a chapter
    Frame();
    EXPECT_EQ(RecCountDrawsOf(assets.chapThumb[0]), 1);
    EXPECT_EQ(RecCountDrawsOf(assets.chapThumb[3]), 1);
}

// ---- Drawing --------------------------------------------------------------------

TEST_F(StoryTest, ChapterPageDrawsItsOpenTilesWithoutTransparency) {
    ClearedAndSeen({0, 6});  // chapters 1 and 3
    Frame();
    // The page background is drawn at x 0 and ahead of the chapter table.
    EXPECT_EQ(DrawOf(assets.aaBb[1]).x, 0.0f);  // aa_bb_02.png
    EXPECT_LT(RecFindDraw(assets.aaBb[1]), RecFindDraw(assets.missionChapterTable));
    // The open set is chapter 0 by default plus the two chapters the clears opened.
    const bool open[6] = {true, true, false, true, false, false};
    for (int c = 0; c < 6; ++c) {
        if (!open[c]) {
            EXPECT_EQ(RecCountDrawsOf(assets.chapThumb[c]), 0) << c;
            continue;
        }
        const RecDraw& d = DrawOf(assets.chapThumb[c]);
        EXPECT_EQ(d.x, float(CHAPTER_TILES[c].x)) << c;
        EXPECT_EQ(d.y, float(CHAPTER_TILES[c].y)) << c;
        // Tiles are drawn without transparency, each after the table so they sit on it.
        EXPECT_EQ(d.trans, FALSE) << c;
        EXPECT_GT(RecFindDraw(assets.chapThumb[c]), RecFindDraw(assets.missionChapterTable));
    }
    // The back button and the cursor close the frame.
    EXPECT_GT(RecFindDraw(assets.buttonCommon[3]), RecFindDraw(assets.chapThumb[3]));
    EXPECT_GT(RecFindDraw(assets.sight02), RecFindDraw(assets.buttonCommon[3]));
}

// Each row clears some of one chapter's missions, then checks which side buttons are drawn and
// which rows carry a clear mark. Missions run three per chapter, chapter * 3 + side, so chapter 2
// owns 6, 7 and 8.
TEST_F(StoryTest, MissionPageDrawsButtonsAndClearMarks) {
    struct Case {
        int chapter;
        std::initializer_list<int> cleared;
        bool buttonC;
        bool mark[3];
    };
    // Button c appears only once both a and b are cleared. The last row shows a cleared c gets its
    // mark even while its button is hidden.
    const Case cases[] = {
        {2, {}, false, {false, false, false}},  {2, {6}, false, {true, false, false}},
        {2, {6, 7}, true, {true, true, false}}, {2, {6, 7, 8}, true, {true, true, true}},
        {5, {17}, false, {false, false, true}},  // a c-mission's mark, though c is locked
    };
    for (const Case& c : cases) {
        // SetUp is called again so each row starts from the fixture's fresh state, not the
        // previous row's save.
        SetUp();
        ClearedAndSeen(c.cleared);
        storyPage = 1;
        storySelect.storyChapter = c.chapter;
        Frame();
        EXPECT_EQ(DrawOf(assets.aaBb[3]).x, 0.0f);  // aa_bb_04.png
        for (int s = 0; s < 3; ++s) {
            // Buttons a and b are always expected; c only when the row says so.
            const bool drawn = s < 2 || c.buttonC;
            const int i = RecFindDraw(assets.sideButton[s]);
            EXPECT_EQ(i >= 0, drawn) << c.chapter << " button " << s;
            if (drawn && i >= 0) {
                EXPECT_EQ(RecDrawAt(i).x, 150.0f);
                EXPECT_EQ(RecDrawAt(i).y, float(100 + 75 * s));
            }
        }
        int marks = 0;
        // Walks every draw of the clear mark by searching again from one past the previous hit.
        for (int i = RecFindDraw(assets.sideClear); i >= 0;
             i = RecFindDraw(assets.sideClear, i + 1)) {
            const RecDraw& d = RecDrawAt(i);
            EXPECT_EQ(d.x, 40.0f);
            // The row comes from the mark's y, e.g. 175 gives 1. The assert rejects a y between
            // rows such as 180, which also divides to 1 but is not 175.
            const int s = (int(d.y) - 100) / 75;
            ASSERT_TRUE(s >= 0 && s < 3 && int(d.y) == 100 + 75 * s) << d.y;
            EXPECT_TRUE(c.mark[s]) << c.chapter << " mark " << s;
            ++marks;
        }
        // Counting the marks catches a mark drawn twice as well as a missing one.
        EXPECT_EQ(marks, c.mark[0] + c.mark[1] + c.mark[2]) << c.chapter;
    }
}

// The difficulty page draws its background first and the table at the origin.
TEST_F(StoryTest, DifficultyPageDrawsItsTable) {
    storyPage = 2;
    Frame();
    const int bg = RecFindDraw(assets.aaBb[2]);  // aa_bb_03.png
    const int table = RecFindDraw(assets.difficultyTable);
    ASSERT_GE(bg, 0);
    EXPECT_LT(bg, table);
    EXPECT_EQ(RecDrawAt(table).x, 0.0f);
    EXPECT_EQ(RecDrawAt(table).y, 0.0f);
}

// ---- Mission character and cut-in ----------------------------------------------------

TEST_F(StoryTest, EachMissionIsPlayedByItsCharacter) {
    // The row is the chapter and the column the side button.
    const int expected[6][3] = {{0, 1, 8}, {3, 4, 5}, {2, 5, 6}, {6, 7, 8}, {8, 9, 7}, {10, 11, 8}};
    for (int c = 0; c < 6; ++c) {
        for (int s = 0; s < 3; ++s) {
            storySelect.storyChapter = c;
            storySelect.sideHover = s;
            UpdateMissionCharacter();
            EXPECT_EQ(storySelect.missionCharacter, expected[c][s]) << c << " " << s;
            // With no button hovered the last character is kept, so leaving a button does not
            // clear it.
            storySelect.sideHover = SIDE_NO_HOVER;
            UpdateMissionCharacter();
            EXPECT_EQ(storySelect.missionCharacter, expected[c][s]) << "kept";
        }
    }
}

// Button c of chapter 4 gives character 7 by the table above.
TEST_F(StoryTest, CutInSlidesInWhileAMissionIsHoveredAndStartsOver) {
    ClearAll();
    storyPage = 1;
    storySelect.storyChapter = 4;
    PointInside(SIDE_BUTTONS[2]);  // character 7
    Frame();
    // Drawn before the hover is known: nothing yet.
    EXPECT_EQ(RecCountDrawsOf(assets.chaCutin[7]), 0);
    EXPECT_EQ(storySelect.missionCharacter, 7);
    // The cut-in starts at -640 and moves 160 right per frame until it stops at 320.
    const int cutIn[] = {-480, -320, -160, 0, 160, 320, 320};
    for (int k = 1; k <= 15; ++k) {
        Frame();
        // Frame k draws x = -640 + 160k up to k = 6, e.g. k = 3 gives -160. The tab starts at 1280
        // and is at 1280 - 80k until k = 14, where it reaches 160 and rests.
        const int x = k <= 6 ? cutIn[k - 1] : 320;
        const int tab = k <= 14 ? 1280 - 80 * k : 160;
        const RecDraw& c = DrawOf(assets.chaCutin[7]);
        EXPECT_EQ(c.op, REC_DRAW_ROTA2);
        EXPECT_EQ(c.x, float(x)) << k;
        EXPECT_EQ(c.y, 0.0f);
        EXPECT_EQ(c.cx, 0.0f);
        EXPECT_EQ(c.cy, 0.0f);
        // The cut-in is drawn at twice its size from its top-left corner.
        EXPECT_EQ(c.scale, 2.0);
        const RecDraw& t = DrawOf(assets.eqtab[7]);
        // The tab's top-left is its position minus centre times scale.
        EXPECT_EQ(t.x - t.cx * float(t.scale), float(tab)) << k;
        EXPECT_EQ(t.y - t.cy * float(t.scale), 350.0f);
        EXPECT_EQ(t.scale, 1.0);
        // Under the buttons.
        EXPECT_LT(RecFindDraw(assets.eqtab[7]), RecFindDraw(assets.sideButton[0]));
    }
    // Off the buttons: one more frame still shows it, then both start over.
    Point(900, 600);
    Frame();
    EXPECT_EQ(RecCountDrawsOf(assets.chaCutin[7]), 1);
    // The second frame off the buttons stops the draw and puts both positions back at their
    // starts.
    Frame();
    EXPECT_EQ(RecCountDrawsOf(assets.chaCutin[7]), 0);
    EXPECT_EQ(storySelect.cutInX, -640);
    EXPECT_EQ(storySelect.eqTabX, 1280);
    PointInside(SIDE_BUTTONS[0]);  // character 8
    // Two frames on button a: the first sets character 8, the second draws it one step in at -480.
    Frames(2);
    EXPECT_EQ(DrawOf(assets.chaCutin[8]).x, -480.0f);
}

// ---- Actions ----------------------------------------------------------------------

TEST_F(StoryTest, ChapterMissionAndLevelLeadToTheBriefing) {
    // Walks the whole path from chapter tile to mission button to difficulty row; each click plays
    // SE_GO and restarts the fade.
    ClearAll();
    PointInside(CHAPTER_TILES[3]);
    Frame();
    ClickFrame();
    EXPECT_TRUE(Requested(SE_GO));
    EXPECT_EQ(storySelect.storyChapter, 3);
    EXPECT_EQ(storyPage, 1);
    EXPECT_EQ(game.sceneFade, 0);
    EXPECT_EQ(game.scene, SCENE_STORY_SELECT);

    // The fade climbs 5 per frame, so 51 frames take it from 0 to 255, when the page takes input
    // again; the ASSERT stops the walk if it has not.
    Frames(51);
    ASSERT_EQ(game.sceneFade, 255);
    PointInside(SIDE_BUTTONS[1]);
    Frame();
    ClickFrame();
    EXPECT_TRUE(Requested(SE_GO));
    EXPECT_EQ(storyPage, 2);
    // Button b of chapter 3 gives character 7 by the character table.
    EXPECT_EQ(storySelect.missionCharacter, 7);
    EXPECT_EQ(game.sceneFade, 0);

    Frames(51);
    // Set to 1 so the check below shows that picking a level resets the briefing to its first
    // page.
    briefing.briefingPage = 1;
    PointInside(DIFFICULTY_ROWS[2]);
    Frame();
    ClickFrame();
    EXPECT_TRUE(Requested(SE_GO));
    // The level is the row index; chapter and character carry into the briefing scene unchanged.
    EXPECT_EQ(storySelect.storyDifficulty, 2);
    EXPECT_EQ(briefing.briefingPage, 0);
    EXPECT_EQ(game.scene, SCENE_STORY_BRIEFING);
    EXPECT_EQ(game.sceneFade, 0);
    EXPECT_EQ(storySelect.storyChapter, 3);
    EXPECT_EQ(storySelect.missionCharacter, 7);
}

// Each page goes back one step, by the on-screen button or a right click; from the chapter page,
// back leaves for the title.
TEST_F(StoryTest, BackGoesOnePageBackAndFromChaptersToTheTitle) {
    struct Case {
        int page;
        bool rightClick;
        int scene;
        int pageAfter;
    };
    const Case cases[] = {
        {2, false, SCENE_STORY_SELECT, 1}, {2, true, SCENE_STORY_SELECT, 1},
        {1, false, SCENE_STORY_SELECT, 0}, {1, true, SCENE_STORY_SELECT, 0},
        {0, false, SCENE_TITLE, 0},        {0, true, SCENE_TITLE, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        storyPage = c.page;
        if (c.rightClick) {
            // A right click held for one frame, then released.
            RecSetButtons(MOUSE_INPUT_RIGHT);
            Frame();
            RecSetButtons(0);
        } else {
            // Points inside the back button; the first frame only hovers it, with SE_HIT, and the
            // click comes on the next.
            Point(20 + 65, 654 + 28);
            Frame();
            EXPECT_TRUE(Requested(SE_HIT));
            ClickFrame();
        }
        // Either way, back plays SE_BACK and restarts the fade at 0.
        EXPECT_TRUE(Requested(SE_BACK)) << c.page;
        EXPECT_EQ(game.scene, c.scene) << c.page;
        EXPECT_EQ(storyPage, c.pageAfter) << c.page;
        EXPECT_EQ(game.sceneFade, 0) << c.page;
    }
}

// Starts from fade 0 and shows that during the 50 frames of the fade-in, clicks and hovers do
// nothing and the music does not start.
TEST_F(StoryTest, FadeInIgnoresClicksThenHoversAndStartsTheMusic) {
    ShowScene(SCENE_STORY_SELECT, 0);
    PointInside(CHAPTER_TILES[0]);
    // Odd frames click and even frames only hover, while the fade climbs from 0 toward 250.
    for (int k = 1; k <= 50; ++k) {
        if (k % 2) {
            ClickFrame();
        } else {
            Frame();
        }
        EXPECT_EQ(storyPage, 0);
        EXPECT_EQ(storySelect.chapterHover, CHAPTER_NO_HOVER);
        EXPECT_EQ(RecCountDrawsOf(assets.chapThumbHit), 0);
        EXPECT_FALSE(Requested(SE_HIT));
        EXPECT_FALSE(Requested(SE_GO));
        EXPECT_FALSE(MusicRequested(MUSIC_SELECT));
    }
    // Frame 51 brings the fade to 255, and in that frame the hover is taken with its sound and the
    // select music is requested.
    Frame();
    EXPECT_EQ(game.sceneFade, 255);
    EXPECT_EQ(storySelect.chapterHover, 0);
    EXPECT_TRUE(Requested(SE_HIT));
    EXPECT_TRUE(MusicRequested(MUSIC_SELECT));
    // The track keeps playing: no second start.
    Frame();
    EXPECT_FALSE(MusicRequested(MUSIC_SELECT));
    EXPECT_EQ(PlayingMusicSlot(), MUSIC_SELECT);
}

TEST_F(StoryTest, FramesOfEveryPageAllocateNothing) {
    // Everything but chapter 4's missions a and b, so chapter 5 is still closed.
    ClearedAndSeen({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15, 16, 17});
    // Two frames run before counting starts, so only repeated frames are measured.
    Frames(2);
    AllocCounterStart();
    for (int page = 0; page < 3; ++page) {
        storyPage = page;
        PointInside(page == 0   ? CHAPTER_TILES[0]
                    : page == 1 ? SIDE_BUTTONS[1]
                                : DIFFICULTY_ROWS[1]);
        for (int i = 0; i < 5; ++i)
            RunFrame();
    }
    // A banner running over the chapter page.
    storyPage = 0;
    // Clearing mission 12 opens chapter 5 and starts an unlock banner, whose frames are counted
    // too.
    save.storyMissionUncleared[12] = 0;
    for (int i = 0; i < 40; ++i)
        RunFrame();
    EXPECT_EQ(AllocCounterStop(), 0u);
    // The banner is still running after 40 frames, so all of them were banner frames.
    EXPECT_EQ(storySelect.noticeActive, 1);
}

}  // namespace
