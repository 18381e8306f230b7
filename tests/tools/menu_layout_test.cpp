// The menu pictures' layout: every hit area, highlight and panel has the size that puts it
// exactly where its screen draws and tests it. A target must lie on the screen, must not
// reach into its neighbours (the strict "inside the picture" test of the menus, so only the
// interior x + 1 .. x + w - 1 counts), and must cover the button the player sees.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "assetgen.h"
#include "canvas.h"
#include "menu_draw.h"
#include "story_text.h"

namespace {

struct Rect {
    int x, y, w, h;
};

Rect At(int x, int y, menu::Size s) {
    return Rect{x, y, s.w, s.h};
}

// The points a strict test accepts: x < px < x + w, y < py < y + h.
bool InteriorsOverlap(const Rect& a, const Rect& b) {
    return a.x + 1 <= b.x + b.w - 1 && b.x + 1 <= a.x + a.w - 1 && a.y + 1 <= b.y + b.h - 1 &&
           b.y + 1 <= a.y + a.h - 1;
}

bool Contains(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

bool OnScreen(const Rect& r) {
    return Contains(Rect{0, 0, 1280, 720}, r);
}

// A list of targets the hover rule scans; none may take points of another.
struct TargetList {
    std::string name;
    std::vector<Rect> rects;
};

std::vector<TargetList> Lists() {
    std::vector<TargetList> v;
    TargetList title7{"title, seven rows", {}}, title6{"title, six rows", {}};
    for (int r = 0; r < 7; ++r)
        title7.rects.push_back(At(43, 343 + 52 * r, menu::TITLE_HIT));
    for (int r = 0; r < 6; ++r)
        title6.rects.push_back(At(43, 395 + 52 * r, menu::TITLE_HIT));
    v.push_back(title7);
    v.push_back(title6);
    TargetList chapters{"chapter tiles", {}};
    for (int c = 0; c < 6; ++c)
        chapters.rects.push_back(At(78 + 175 * c, 180 + 201 * (c % 2), menu::CHAP_TILE));
    v.push_back(chapters);
    TargetList sides{"mission buttons", {}};
    for (int s = 0; s < 3; ++s)
        sides.rects.push_back(At(150, 100 + 75 * s, menu::SIDE_HIT));
    v.push_back(sides);
    TargetList levels{"difficulty rows", {}};
    for (int d = 0; d < 4; ++d)
        levels.rects.push_back(At(540, 230 + 100 * d, menu::DIFFICULTY_HIT));
    v.push_back(levels);
    TargetList maps{"map tiles", {}};
    for (int k = 0; k < 6; ++k)
        maps.rects.push_back(At(135 + 180 * k, 445 + 110 * (k % 2), menu::MAP_TILE));
    v.push_back(maps);
    TargetList chars{"character tiles", {}};
    for (int k = 0; k < 12; ++k)
        chars.rects.push_back(At(120 + 90 * k, k % 2 ? 410 : 330, menu::CHARACTER_TILE));
    v.push_back(chars);
    for (int row : {320, 407, 494}) {
        TargetList vol{"volume row at y " + std::to_string(row), {}};
        for (int i = 0; i <= 10; ++i)
            vol.rects.push_back(At(240 + 35 * i, row, menu::VOLUME_CELL));
        v.push_back(vol);
    }
    v.push_back({"config, right column",
                 {At(1070, 260, menu::VOLUME_CELL), At(1140, 260, menu::VOLUME_CELL),
                  At(840, 551, menu::SENS_ARROW), At(1174, 551, menu::SENS_ARROW)}});
    v.push_back({"pause buttons",
                 {Rect{18, 116, 210, 38}, Rect{18, 156, 210, 38}, Rect{18, 196, 210, 38}}});
    v.push_back({"quit prompt", {Rect{548, 371, 88, 32}, Rect{644, 371, 88, 32}}});
    return v;
}

TEST(MenuLayout, EveryTargetLiesOnTheScreenAndKeepsToItself) {
    for (const TargetList& l : Lists()) {
        for (size_t i = 0; i < l.rects.size(); ++i) {
            EXPECT_TRUE(OnScreen(l.rects[i])) << l.name << " target " << i;
            for (size_t j = i + 1; j < l.rects.size(); ++j)
                EXPECT_FALSE(InteriorsOverlap(l.rects[i], l.rects[j]))
                    << l.name << ": targets " << i << " and " << j << " share points";
        }
    }
}

// Every screen with a list but the title (which has no back button) also has the back
// button at (20, 654); the battle's pause menu and quit prompt have none.
TEST(MenuLayout, NoTargetReachesTheBackButton) {
    const Rect back = At(20, 654, menu::COMMON_HIT);
    EXPECT_TRUE(OnScreen(back));
    for (const TargetList& l : Lists()) {
        if (l.name.rfind("title", 0) == 0 || l.name.rfind("pause", 0) == 0)
            continue;
        for (size_t i = 0; i < l.rects.size(); ++i)
            EXPECT_FALSE(InteriorsOverlap(l.rects[i], back)) << l.name << " target " << i;
    }
}

// Each hit area against the picture the player sees there.
struct Cover {
    const char* what;
    Rect hit;
    Rect drawn;
    bool hitInsideDrawn;  // true: the hit area lies on the picture; false: it encloses it
};

TEST(MenuLayout, EveryTargetCoversTheButtonItBelongsTo) {
    std::vector<Cover> cases = {
        // Title faces rest 25 pixels off the left edge; the hit box is their visible part.
        {"title button", At(43, 343, menu::TITLE_HIT), At(-25, 343, menu::TITLE_FACE), true},
        {"back button", At(20, 654, menu::COMMON_HIT), At(20, 654, menu::COMMON_BUTTON), false},
        {"mission button", At(150, 100, menu::SIDE_HIT), At(150, 100, menu::SIDE_BUTTON), false},
        {"difficulty row", At(540, 230, menu::DIFFICULTY_HIT), At(540, 230, menu::DIFFICULTY_HIT),
         false},
        {"sensitivity arrow", At(840, 551, menu::SENS_ARROW), At(840, 551, menu::SENS_ARROW),
         false},
        {"pause button 0", Rect{18, 116, 210, 38}, At(24, 125, menu::PAUSE_BUTTON), false},
        {"pause button 2", Rect{18, 196, 210, 38}, At(24, 205, menu::PAUSE_BUTTON), false},
        {"quit prompt yes", Rect{548, 371, 88, 32}, At(512, 296, menu::QUIT_BOX), true},
        {"quit prompt no", Rect{644, 371, 88, 32}, At(512, 296, menu::QUIT_BOX), true},
        {"prompt confirm", Rect{116, 170, 88, 24}, At(0, 0, menu::PROMPT), true},
    };
    for (const Cover& c : cases) {
        if (c.hitInsideDrawn)
            EXPECT_TRUE(Contains(c.drawn, c.hit)) << c.what;
        else
            EXPECT_TRUE(Contains(c.hit, c.drawn)) << c.what;
    }
}

TEST(MenuLayout, HighlightsFrameTheirTargetsEvenly) {
    struct Frame {
        const char* what;
        Rect target;
        Rect frame;
    } cases[] = {
        {"chapter tile", At(78, 180, menu::CHAP_TILE), At(68, 170, menu::CHAP_HIGHLIGHT)},
        {"mission button", At(150, 175, menu::SIDE_HIT), At(145, 170, menu::SIDE_HIGHLIGHT)},
        {"map tile", At(315, 555, menu::MAP_TILE), At(287, 527, menu::MAP_HIGHLIGHT)},
        {"character tile", At(210, 410, menu::CHARACTER_TILE), At(210, 410, menu::CHARACTER_TILE)},
    };
    for (const Frame& f : cases) {
        EXPECT_TRUE(Contains(f.frame, f.target)) << f.what;
        int left = f.target.x - f.frame.x, right = f.frame.x + f.frame.w - f.target.x - f.target.w;
        int top = f.target.y - f.frame.y, bottom = f.frame.y + f.frame.h - f.target.y - f.target.h;
        EXPECT_EQ(left, right) << f.what;
        EXPECT_EQ(top, bottom) << f.what;
        EXPECT_EQ(left, top) << f.what;
        EXPECT_TRUE(OnScreen(f.frame)) << f.what;
    }
}

// The back button's glow is drawn 10 pixels up and left of the button but is only 10
// pixels larger: its frame must hug the button's right and bottom edges.
TEST(MenuLayout, BackButtonGlowEnclosesTheButton) {
    const Rect button = At(20, 654, menu::COMMON_BUTTON), glow = At(10, 644, menu::COMMON_EFFECT);
    EXPECT_TRUE(Contains(glow, button));
    EXPECT_EQ(glow.x + glow.w, button.x + button.w);
    EXPECT_EQ(glow.y + glow.h, button.y + button.h);
    EXPECT_TRUE(OnScreen(glow));
}

TEST(MenuLayout, StartUpPromptBoxesSitUnderTheirChecksAndClicks) {
    const Rect hits[4] = {{65, 35, 14, 14}, {65, 51, 14, 14}, {65, 119, 14, 14}, {65, 139, 14, 14}};
    const int checkY[4] = {36, 56, 120, 140};
    const Rect window = At(0, 0, menu::PROMPT);
    for (int i = 0; i < 4; ++i) {
        Rect box = At(menu::PROMPT_BOX_X, menu::PROMPT_BOX_Y[i], menu::PROMPT_BOX);
        EXPECT_TRUE(Contains(window, box)) << i;
        EXPECT_TRUE(Contains(box, At(66, checkY[i], menu::CHECK))) << "check mark " << i;
        // The click area takes most of the box (the window box sits 4 pixels below its
        // click area, where its check mark is drawn).
        int top = std::max(box.y, hits[i].y),
            bottom = std::min(box.y + box.h, hits[i].y + hits[i].h);
        EXPECT_GE(bottom - top, 10) << "box " << i;
        EXPECT_EQ(box.x, hits[i].x) << "box " << i;
        for (int j = i + 1; j < 4; ++j) {
            Rect other = At(menu::PROMPT_BOX_X, menu::PROMPT_BOX_Y[j], menu::PROMPT_BOX);
            EXPECT_FALSE(InteriorsOverlap(box, other)) << i << " " << j;
        }
    }
}

TEST(MenuLayout, PanelsAndPicturesStayOnScreenAndClearOfWhatTheyMustNotHide) {
    struct Place {
        const char* what;
        Rect r;
    } onScreen[] = {
        {"story cut-in at scale 2", Rect{320, 0, 2 * menu::CUTIN.w, 2 * menu::CUTIN.h}},
        {"story equipment tab", At(160, 350, menu::EQUIP_TAB)},
        {"free equipment tab", At(100, 20, menu::EQUIP_TAB)},
        {"free cut-in",
         Rect{1080 - menu::CUTIN.w / 2, 360 - menu::CUTIN.h / 2, menu::CUTIN.w, menu::CUTIN.h}},
        {"map preview", At(36, 60, menu::MAP_PREVIEW)},
        {"results rank",
         Rect{380 - menu::RANK.w / 2, 360 - menu::RANK.h / 2, menu::RANK.w, menu::RANK.h}},
        {"unlock banner", At(0, 280, menu::NOTICE)},
        {"loading bar at 100 %", Rect{143, 440, 600 * menu::LOAD_BAR.w, menu::LOAD_BAR.h}},
        {"last loading lamp", At(840, 620, menu::LOAD_LAMP)},
        {"last achievement icon", At(649, 539, menu::ACHIEVEMENT_ICON)},
        {"sixth new medal on the results", At(626 + 98 * 5, 531, menu::ACHIEVEMENT_ICON)},
    };
    for (const Place& p : onScreen)
        EXPECT_TRUE(OnScreen(p.r)) << p.what;

    // The free select's tab stays above the character tiles; the preview leaves the
    // records (best score digits and rank) and the tiles' highlights free.
    EXPECT_LE(20 + menu::EQUIP_TAB.h, 330);
    const Rect preview = At(36, 60, menu::MAP_PREVIEW);
    EXPECT_FALSE(InteriorsOverlap(preview, Rect{966, 180, 194, 48}));
    EXPECT_FALSE(InteriorsOverlap(preview, Rect{980 - 54, 330 - 54, 108, 108}));
    EXPECT_FALSE(InteriorsOverlap(preview, At(135, 445, menu::MAP_TILE)));
    // The results' rank stamp keeps clear of the board's figures (from x 815).
    EXPECT_LE(380 + menu::RANK.w / 2, 815);
    // Clear stamps stand left of the mission buttons.
    EXPECT_FALSE(InteriorsOverlap(At(40, 100, menu::SIDE_CLEAR), At(150, 100, menu::SIDE_BUTTON)));
    // The option label ends before the option cells.
    EXPECT_FALSE(
        InteriorsOverlap(At(788, 242, menu::OPTION_LABEL), At(1070, 260, menu::VOLUME_CELL)));
    // Sensitivity digits (x 950..1100, y 500..650) stay between the arrows.
    EXPECT_LE(840 + menu::SENS_ARROW.w, 950);
    EXPECT_GE(1174, 1100);
}

}  // namespace

namespace {

// Every story text fits the panel of its page: wrapped as the page wraps it, no line runs
// past the panel's width and the lines stay within the panel's height.
TEST(StoryPages, EveryTextFitsItsPanel) {
    const TextStyle st = StoryBody();
    auto fits = [&](const char* text, const menu::TextBox& box, const std::string& what) {
        std::vector<std::string> lines = WrapText(text, float(box.w), st);
        EXPECT_LE(int(lines.size()), box.maxLines) << what;
        for (const std::string& l : lines)
            EXPECT_LE(MeasureText(l, st).x, float(box.w)) << what << ": " << l;
    };
    for (int c = 0; c < story::CHAPTER_COUNT; ++c) {
        fits(story::CHAPTER[c].text, menu::CHAPTER_TEXT, "chapter " + std::to_string(c));
        for (int s = 0; s < 3; ++s) {
            const story::Mission& m = story::MISSION[3 * c + s];
            std::string id = std::to_string(c) + "-" + char('a' + s);
            fits(m.briefing, menu::BRIEFING_TEXT, id + " briefing");
            fits(m.closing, menu::CLOSING_TEXT, id + " closing");
        }
    }
}

}  // namespace
