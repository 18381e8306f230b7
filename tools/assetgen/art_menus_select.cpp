// Choosing a battle: the story's chapter and mission pages, the free mode's field and
// soldier pages, the difficulty page shared by both, the page backgrounds and the unlock
// banners.
#include <cmath>
#include <cstdio>
#include <mutex>

#include "art_battle.h"
#include "images.h"
#include "menu_draw.h"
#include "palette.h"
#include "picture_texts.h"
#include "story_text.h"

namespace {

std::string Num2(int i) {
    char b[16];
    std::snprintf(b, sizeof b, "%02d", i);
    return b;
}

// A field's ground at preview size, drawn once however many pictures show it.
const Canvas& FieldView(int k) {
    // Each of the six fields gets its own once_flag, so its ground is drawn and resized once no
    // matter which job asks first. The ground is then kept as a static and returned by reference.
    // k must be 0..5, and nothing checks that.
    static std::once_flag once[6];
    static Canvas view[6];
    std::call_once(once[k], [k] {
        view[k] = Resized(DrawMapBackground(k), menu::MAP_PREVIEW.w, menu::MAP_PREVIEW.h);
    });
    return view[k];
}

// Chapter tiles, mission buttons, map tiles, character tiles: where the screens put them.
constexpr int CHAP_X[6] = {78, 253, 428, 603, 778, 953};
// The tiles zigzag between two rows, and MakeChapterPage joins them with lines at y + 70.
constexpr int CHAP_Y[6] = {180, 381, 180, 381, 180, 381};
// The map slots step 180 px across and alternate between y 445 and 555, matching the staggered
// chapter tiles.
constexpr int MAP_X[6] = {135, 315, 495, 675, 855, 1035};
constexpr int MAP_Y[6] = {445, 555, 445, 555, 445, 555};

// These arrays are indexed by difficulty d (0..3) in MakeDifficulty. The names and notes must stay
// in the same order.
const char* const LEVEL_NAME[4] = {"RECRUIT", "REGULAR", "VETERAN", "NIGHTMARE"};
const char* const LEVEL_NOTE[4] = {"For a first look at the field.", "The standard operation.",
                                   "Tougher hostiles, more of them.",
                                   "Only for the Larkspur elite."};

// A highlight frame drawn around a target: glow, bright rim, corner brackets.
Canvas HighlightFrame(menu::Size s, int inset, Rgba col) {
    // The frame rectangle is inset on every side, so with inset 10 the rim runs from 10 to size -
    // 10.
    Canvas c(s.w, s.h);
    c.Clear();
    float x = float(inset), y = float(inset), w = float(s.w - 2 * inset),
          h = float(s.h - 2 * inset);
    Canvas rim(s.w, s.h);
    rim.Clear();
    // The rim is drawn on its own canvas so that it can serve as the source of the soft glow, and
    // the sharp rim is then drawn on top.
    Frame(rim, x - 2, y - 2, w + 4, h + 4, 4, col);
    // The glow radius grows with the inset and never drops below 2: inset 10 gives 5, inset 5
    // gives 2.5, and inset 28 gives 14.
    c.DrawSoftSilhouette(rim, 0, 0, std::max(2.0f, inset * 0.5f), WithAlpha(col, 0.9f));
    Frame(c, x - 1.5f, y - 1.5f, w + 3, h + 3, 3, Lighten(col, 0.3f));
    // The brackets sit at the outer corners of the whole canvas, each a quarter of its shorter
    // side long.
    Brackets(c, 1, 1, s.w - 2.0f, s.h - 2.0f, std::min(s.w, s.h) * 0.25f, 3, col);
    return c;
}

// Makes four backgrounds that differ only by seed and colours. ok is handed to every SaveTo and
// returned.
bool MakeBackgrounds(const std::string& out) {
    bool ok = true;
    struct Bg {
        const char* path;
        uint32_t seed;
        Rgba tint, glow;
    } bgs[] = {{"Image\\bg\\aa_bb_01.png", 21, pal::STEEL, pal::CYAN},
               {"Image\\bg\\aa_bb_02.png", 22, pal::AMBER_DEEP, pal::AMBER},
               {"Image\\bg\\aa_bb_03.png", 23, pal::CYAN_DEEP, pal::CYAN},
               {"Image\\bg\\aa_bb_04.png", 24, pal::RED_DEEP, pal::AMBER}};
    for (const Bg& b : bgs) {
        Canvas c(1280, 720);
        Backdrop(c, b.seed, b.tint, b.glow);
        // A large faint emblem ring in the corner and a contour map in the dark.
        // The squad's emblem as a large faint watermark in the lower right corner.
        Canvas mark = MakeEmblem(Words());
        mark.Tint(b.glow);
        // Save and Restore bracket the watermark's transform, so the contour lines and scan lines
        // below are drawn in plain canvas pixels.
        c.Save();
        c.Translate(1120, 580);
        c.ScaleBy(1.3f);
        c.Rotate(0.2f);
        c.DrawTransformed(mark, 0, 0, 200, 200, 0.07f);
        c.Restore();
        // Seven contour lines have base heights 120 + 90k, from 120 to 660. Two sine waves move
        // each by up to ±48 px, and the seed shifts their phase so each background's lines differ.
        // A point every 16 px from 0 to 1280 gives 81 points per line.
        for (int k = 0; k < 7; ++k) {
            std::vector<Vec2> line;
            for (int x = 0; x <= 1280; x += 16) {
                float y = 120 + k * 90 + 30 * std::sin(x * 0.006f + k + b.seed) +
                          18 * std::sin(x * 0.017f + k * 2.1f);
                line.push_back({float(x), y});
            }
            Outline(c, line, 1, WithAlpha(b.glow, 0.05f), false);
        }
        ScanLines(c, 0.07f);
        SaveTo(c, out, b.path, ok);
    }
    return ok;
}

// ---- story select -------------------------------------------------------------------------

bool MakeChapterPage(const std::string& out) {
    // Draws the page behind the chapter tiles: a locked slot at each CHAP_X/CHAP_Y, 250x141 like a
    // tile.
    bool ok = true;
    Canvas t(1280, 720);
    t.Clear();
    HeaderStrip(t, 40, 40, 1200, "STORY", "SELECT A CHAPTER", pal::AMBER);
    for (int c = 0; c < 6; ++c) {
        // The slot under each tile: shown while the chapter is locked.
        float x = float(CHAP_X[c]), y = float(CHAP_Y[c]);
        t.FillRect(x, y, 250, 141, Hex(0x07090c, 0.75f));
        Stripes(t, x, y, 250, 141, 12, Hex(0xffffff, 0.03f));
        Frame(t, x + 0.5f, y + 0.5f, 249, 140, 1, WithAlpha(pal::STEEL, 0.7f));
        // Padlock.
        t.StrokeRoundRect(x + 113, y + 38, 24, 26, 10, 4, pal::STEEL);
        t.FillRoundRect(x + 105, y + 56, 40, 32, 4, pal::STEEL);
        t.FillCircle(x + 125, y + 70, 4, pal::INK);
        DrawText(t, "CHAPTER " + std::to_string(c + 1) + "  LOCKED", x + 125, y + 100,
                 Style(Face::SANS_BOLD, 13, pal::TEXT_DIM, Align::CENTER));
        // A line joins the chapters in order, like a route on a map.
        if (c < 5) {
            // Runs from the middle of this slot's right edge to the middle of the next slot's left
            // edge. Chapter 6 has no next slot, hence c < 5.
            t.Line(x + 250, y + 70, float(CHAP_X[c + 1]), CHAP_Y[c + 1] + 70.0f, 2,
                   WithAlpha(pal::AMBER, 0.35f));
        }
    }
    DrawText(t,
             "Clear mission A or B to open the next chapter. Clear both to open the extra "
             "mission C.",
             40, 600, Shadowed(Face::SANS, 15, pal::TEXT_DIM));
    SaveTo(t, out, "Image\\sys\\mission\\mission_ChapterTable.png", ok);

    SaveTo(HighlightFrame(menu::CHAP_HIGHLIGHT, 10, pal::AMBER), out,
           "Image\\sys\\mission\\ChapThumbHit.png", ok);
    return ok;
}

// The chapter tiles, with each chapter's title in the language.
constexpr float TILE_PLATE_Y = 84;

bool MakeChapterTiles(const std::string& out, const Words& w) {
    bool ok = true;
    // The sheet has three columns and two rows. Cell c sits at column c % 3, row c / 3, so c = 4
    // lands at (250, 141).
    Canvas th(menu::CHAP_TILE.w * 3, menu::CHAP_TILE.h * 2);
    for (int c = 0; c < 6; ++c) {
        // Drawn before the cell's transform is set: Draw places by canvas pixels.
        th.Draw(Resized(FieldView(c), 250, 141), (c % 3) * 250, (c / 3) * 141);
        // From here until the Restore, drawing uses cell coordinates 0..250 by 0..141.
        CellScope cell(th, (c % 3) * 250, (c / 3) * 141, 250, 141);
        th.FillRect(0, 0, 250, 141,
                    Paint::Linear({0, 40}, {0, 141}, Hex(0x000000, 0.0f), Hex(0x000000, 0.8f)));
        th.FillRect(0, 0, 250, 26, Hex(0x07090c, 0.75f));
        th.FillRect(0, 0, 6, 26, pal::AMBER);
        DrawText(th, "CHAPTER " + std::to_string(c + 1), 14, 4,
                 Style(Face::CONDENSED, 17, pal::AMBER));
        DrawText(th, story::FIELD[c].name, 242, 7,
                 Style(Face::SANS_BOLD, 10, pal::TEXT_DIM, Align::RIGHT));
        // The field's giant looms at the right of the tile.
        th.Restore();
        th.Save();
        th.SetClip((c % 3) * 250, (c / 3) * 141, 250, 141);
        // Index 4c + 3 is the last of the field's four hostiles, the same slot the previews and
        // briefings treat as the giant.
        Canvas boss = Fitted(DrawEnemySprite(4 * c + 3), 110, 110, 2.0f);
        // The shadow is drawn 2 px right and 4 px below the sprite, which is drawn over it.
        th.DrawSoftSilhouette(boss, (c % 3) * 250 + 136, (c / 3) * 141 + 26, 6,
                              Hex(0x000000, 0.7f));
        th.Draw(boss, (c % 3) * 250 + 134, (c / 3) * 141 + 22);
        th.Restore();
        th.Save();
        th.SetClip((c % 3) * 250, (c / 3) * 141, 250, 141);
        // A fresh clip and cell translation cover the plate and titles, so everything after this
        // uses cell coordinates again.
        th.Translate(float((c % 3) * 250), float((c / 3) * 141));
        // The Japanese tiles set the titles across the giant; the other languages' tiles
        // set them on a plate over its feet, clear of it.
        if (!w.Japanese()) {
            th.FillRect(0, TILE_PLATE_Y, 250, 141 - TILE_PLATE_Y, Hex(0x07090c, 0.9f));
            th.FillRect(0, TILE_PLATE_Y, 250, 1, WithAlpha(pal::STEEL, 0.8f));
        }
        // The English title is always drawn. The second line at y 114 appears only when Beside
        // returns text.
        DrawText(th, story::CHAPTER[c].title, 12, 88, Shadowed(Face::CONDENSED, 22, pal::TEXT));
        const std::string title =
            w.Beside(place::ChapterTitle(c), story::CHAPTER[c].titleJp, story::CHAPTER[c].title);
        if (!title.empty())
            DrawText(th, title, 12, 114, Shadowed(Face::JP_BOLD, 15, pal::TEXT_DIM));
        Frame(th, 0.5f, 0.5f, 249, 140, 1, pal::STEEL);
    }
    // The tiles carry language text, so they are saved under each language's folder.
    SaveTo(th, out, w.Folder() + "Image\\sys\\mission\\ChapThumb.png", ok);
    return ok;
}

// Three 50 px buttons are stacked on one strip, with cell s at y s * 50. Mission C (s = 2) takes
// the red accent.
bool MakeMissionPage(const std::string& out) {
    bool ok = true;
    Canvas b(menu::SIDE_BUTTON.w, menu::SIDE_BUTTON.h * 3);
    b.Clear();
    const char* names[3] = {"MISSION A", "MISSION B", "MISSION C"};
    const char* notes[3] = {"MAIN OPERATION", "MAIN OPERATION", "EXTRA OPERATION"};
    for (int s = 0; s < 3; ++s) {
        CellScope cell(b, 0, s * 50, 400, 50);
        Rgba acc = s == 2 ? pal::RED : pal::AMBER;
        Plate(b, 0, 2, 400, 46, 0, Hex(0x26323e, 0.95f), Hex(0x0e1318, 0.95f));
        Frame(b, 0.5f, 2.5f, 399, 45, 1, pal::STEEL);
        b.FillRect(0, 2, 8, 46, acc);
        // A slanted translucent wedge fills the right end, behind the note text.
        b.FillPolygon({{330, 2}, {400, 2}, {400, 48}, {310, 48}}, WithAlpha(acc, 0.2f));
        DrawText(b, names[s], 22, 8, Shadowed(Face::CONDENSED, 28, pal::TEXT));
        DrawText(b, notes[s], 386, 17, Style(Face::SANS_BOLD, 12, acc, Align::RIGHT));
    }
    SaveTo(b, out, "Image\\sys\\mission\\Side_Button.png", ok);
    SaveTo(MakeHitBox(menu::SIDE_HIT), out, "Image\\sys\\mission\\Side_HitBox.png", ok);
    SaveTo(HighlightFrame(menu::SIDE_HIGHLIGHT, 5, pal::AMBER), out,
           "Image\\sys\\mission\\PlayerThumbHit.png", ok);

    // The CLEAR stamp is drawn in two passes under the same pivot (50, 25) and tilt of -0.12 rad,
    // so the box and the word lean together.
    Canvas clr(menu::SIDE_CLEAR.w, menu::SIDE_CLEAR.h);
    clr.Clear();
    clr.Save();
    clr.Translate(50, 25);
    clr.Rotate(-0.12f);
    clr.StrokeRoundRect(-44, -17, 88, 34, 5, 3, pal::GREEN);
    clr.FillRoundRect(-40, -13, 80, 26, 3, WithAlpha(pal::GREEN, 0.25f));
    clr.Restore();
    TextStyle st = Style(Face::CONDENSED, 22, Lighten(pal::GREEN, 0.3f), Align::CENTER);
    st.tracking = 3;
    Canvas word = RenderText("CLEAR", st);
    clr.Save();
    clr.Translate(50, 25);
    clr.Rotate(-0.12f);
    // The anchor at half the word's width and height puts its centre on the pivot, centring it
    // inside the -44..44 by -17..17 box.
    clr.DrawTransformed(word, 0, 0, word.Width() * 0.5f, word.Height() * 0.5f);
    clr.Restore();
    SaveTo(clr, out, "Image\\sys\\mission\\Side_Clear.png", ok);
    return ok;
}

// Four difficulty rows stand at y 230, 330, 430 and 530, each 80 high, leaving 20 px gaps.
bool MakeDifficulty(const std::string& out) {
    bool ok = true;
    Canvas t(1280, 720);
    t.Clear();
    HeaderStrip(t, 40, 40, 1200, "DIFFICULTY", "CHOOSE HOW HARD THE FIELD FIGHTS BACK", pal::AMBER);
    DrawWrapped(t,
                "Higher levels give more time, send more hostiles with more hit points, and "
                "multiply the final score.",
                60, 240, 430, 26, Shadowed(Face::SANS, 17, pal::TEXT_DIM));
    for (int d = 0; d < 4; ++d) {
        float x = 540, y = 230 + 100.0f * d;
        // The accent steps from AMBER_LIGHT toward AMBER_DEEP, at mix 0, 1/3 and 2/3 for d = 0..2.
        // NIGHTMARE (d = 3) switches to red instead.
        Rgba acc = d == 3 ? pal::RED : Mix(pal::AMBER_LIGHT, pal::AMBER_DEEP, d / 3.0f);
        t.FillRect(x, y, 640, 80,
                   Paint::Linear({x, y}, {x + 640, y}, Hex(0x1c2630, 0.92f), Hex(0x0e1318, 0.85f)));
        Frame(t, x + 0.5f, y + 0.5f, 639, 79, 1, pal::STEEL);
        t.FillRect(x, y, 10, 80, acc);
        // Level pips.
        for (int k = 0; k < 4; ++k) {
            float px = x + 28 + k * 14;
            // Pips are filled up to and including d, so REGULAR (d = 1) shows two filled and two
            // empty.
            if (k <= d)
                t.FillRect(px, y + 56, 10, 10, acc);
            else
                Frame(t, px + 0.5f, y + 56.5f, 9, 9, 1, pal::STEEL);
        }
        DrawText(t, LEVEL_NAME[d], x + 28, y + 10, Shadowed(Face::CONDENSED, 34, pal::TEXT));
        DrawText(t, LEVEL_NOTE[d], x + 90, y + 54, Style(Face::SANS, 13, pal::TEXT_DIM));
        char info[64];
        // Time is 30(d + 1), giving 30, 60, 90 and 120 s. Hostiles below are 50(d + 1), from 50 to
        // 200.
        std::snprintf(info, sizeof info, "%d s", 30 * (d + 1));
        DrawText(t, "TIME", x + 330, y + 14, Style(Face::SANS_BOLD, 11, pal::TEXT_DIM));
        DrawText(t, info, x + 330, y + 30, Style(Face::MONO, 20, pal::TEXT));
        std::snprintf(info, sizeof info, "%d", 50 * (d + 1));
        DrawText(t, "HOSTILES", x + 430, y + 14, Style(Face::SANS_BOLD, 11, pal::TEXT_DIM));
        DrawText(t, info, x + 430, y + 30, Style(Face::MONO, 20, pal::TEXT));
        // The multiplier is built in tenths with integer maths: 5d + 5 gives 5, 10, 15, 20,
        // printed as x0.5, x1.0, x1.5 and x2.0.
        std::snprintf(info, sizeof info, "x%d.%d", (5 * d + 5) / 10, (5 * d + 5) % 10);
        DrawText(t, "SCORE", x + 540, y + 14, Style(Face::SANS_BOLD, 11, pal::TEXT_DIM));
        DrawText(t, info, x + 540, y + 30, Style(Face::MONO, 20, acc));
    }
    SaveTo(t, out, "Image\\sys\\difficulty\\Difficulty_Table.png", ok);
    SaveTo(MakeHitBox(menu::DIFFICULTY_HIT), out, "Image\\sys\\difficulty\\Difficulty_HITBOX.png",
           ok);
    Canvas j(menu::DIFFICULTY_HIT.w, menu::DIFFICULTY_HIT.h);  // same size as the hit box
    j.Clear();
    // The hover overlay is drawn for an 80 px-high row, 640 px wide, fading from left to right.
    j.FillRect(0, 0, 640, 80,
               Paint::Linear({0, 0}, {640, 0}, WithAlpha(pal::AMBER, 0.35f),
                             WithAlpha(pal::AMBER, 0.05f)));
    Frame(j, 1, 1, 638, 78, 2, pal::AMBER_LIGHT);
    Brackets(j, 0, 0, 640, 80, 18, 4, pal::AMBER_LIGHT);
    // A small triangle at the right end points right.
    j.FillPolygon({{612, 30}, {628, 40}, {612, 50}}, pal::AMBER_LIGHT);
    SaveTo(j, out, "Image\\sys\\difficulty\\Difficulty_HITJUDGE.png", ok);
    return ok;
}

// An unlock banner: a full-width strip that slides in from the right.
Canvas Banner(const std::string& kicker, const std::string& title, const std::string& sub,
              Rgba acc) {
    // The strip fills y 20..140, with 3 px accent rules at its top and bottom edges. The gradient
    // darkens to the right through a middle stop, and striped blocks 180 px wide mark both ends.
    Canvas c(menu::NOTICE.w, menu::NOTICE.h);
    c.Clear();
    c.FillRect(0, 20, 1280, 120,
               Paint::Linear({0, 0}, {1280, 0}, Hex(0x07090c, 0.6f), Hex(0x07090c, 0.95f))
                   .Stop(0.5f, Hex(0x0e1318, 0.95f)));
    c.FillRect(0, 20, 1280, 3, acc);
    c.FillRect(0, 137, 1280, 3, acc);
    Stripes(c, 0, 24, 180, 112, 14, WithAlpha(acc, 0.18f));
    Stripes(c, 1100, 24, 180, 112, 14, WithAlpha(acc, 0.18f));
    TextStyle k = Shadowed(Face::SANS_BOLD, 16, acc, Align::CENTER);
    k.tracking = 6;
    // All three text lines are centred on x 640, the middle of the 1280 px strip.
    DrawText(c, kicker, 640, 32, k);
    TextStyle t = Shadowed(Face::CONDENSED, 46, pal::TEXT, Align::CENTER);
    t.tracking = 4;
    DrawText(c, title, 640, 52, t);
    DrawText(c, sub, 640, 106, Shadowed(Face::JP_BOLD, 17, pal::TEXT_DIM, Align::CENTER));
    return c;
}

// Each language gets two unlock banners plus one per chapter for its extra mission. Side 2 is
// mission C, and the files run from ex1 to ex6 (c + 1).
bool MakeBanners(const std::string& out, const Words& w) {
    bool ok = true;
    SaveTo(Banner("UNLOCKED", "NEW CHAPTER AVAILABLE",
                  w("menu/unlock/chapter", story::NOTICES.chapterUnlocked), pal::AMBER),
           out, w.Folder() + "Image\\sys\\mission\\InformUnlock_chap.png", ok);
    SaveTo(Banner("UNLOCKED", "FREE MISSION MODE",
                  w("menu/unlock/free", story::NOTICES.freeUnlocked), pal::CYAN),
           out, w.Folder() + "Image\\sys\\mission\\InformUnlock_free.png", ok);
    for (int c = 0; c < 6; ++c) {
        SaveTo(
            Banner("EXTRA MISSION UNLOCKED", ChapterMissionLine(w, c, 2), ExtraUnlockedLine(w, c),
                   pal::RED),
            out,
            w.Folder() + "Image\\sys\\mission\\InformUnlock_ex" + std::to_string(c + 1) + ".png",
            ok);
    }
    return ok;
}

// ---- free select --------------------------------------------------------------------------

bool MakeMapPage(const std::string& out) {
    bool ok = true;
    Canvas t(1280, 720);
    t.Clear();
    HeaderStrip(t, 700, 40, 540, "FREE MISSION", "SELECT A FIELD", pal::CYAN);
    // Preview frame at (36, 60): empty until a field is hovered.
    t.FillRect(36, 60, 640, 360, Hex(0x07090c, 0.8f));
    Grid(t, 40, Hex(0x000000, 0.0f));
    Frame(t, 32.5f, 56.5f, 647, 367, 1, pal::STEEL);
    Brackets(t, 28, 52, 656, 376, 24, 3, pal::CYAN);
    // The prompt sits at x 356 = 36 + 320, the horizontal centre of the well.
    DrawText(t, "POINT AT A FIELD TO PREVIEW IT", 356, 228,
             Style(Face::SANS_BOLD, 16, pal::TEXT_DIM, Align::CENTER));
    // Records: best score digits at x 966..1160, y 180; rank centred at (980, 330).
    Panel(t, 720, 120, 500, 290, 0.85f);
    DrawText(t, "BEST SCORE", 740, 136, Style(Face::SANS_BOLD, 14, pal::CYAN));
    // The dark well for the best-score digits spans x 950..1170 and y 174..234, with a cyan
    // underline at its foot.
    t.FillRect(950, 174, 220, 60, Hex(0x000000, 0.45f));
    t.FillRect(950, 233, 220, 2, WithAlpha(pal::CYAN, 0.6f));
    DrawText(t, "BEST RANK", 740, 262, Style(Face::SANS_BOLD, 14, pal::CYAN));
    t.StrokeCircle(980, 330, 62, 2, WithAlpha(pal::STEEL, 0.8f));
    DrawText(t, "Rank and score are the best", 1060, 300, Style(Face::SANS, 13, pal::TEXT_DIM));
    DrawText(t, "results of this field so far.", 1060, 318, Style(Face::SANS, 13, pal::TEXT_DIM));
    for (int k = 0; k < 6; ++k) {
        float x = float(MAP_X[k]), y = float(MAP_Y[k]);
        // Each dark slot is 158x88, a 150x80 tile with a 4 px margin around it.
        t.FillRect(x - 4, y - 4, 158, 88, Hex(0x07090c, 0.7f));
        // Numbers go below the tile for odd k (the lower row, at y + 86) and above it for even k
        // (y - 22).
        DrawText(t, Num2(k + 1), x, y + (k % 2 ? 86.0f : -22.0f), Style(Face::MONO, 13, pal::CYAN));
    }
    SaveTo(t, out, "Image\\sys\\mapselect\\Select_Map_Table.png", ok);

    Canvas th(menu::MAP_TILE.w * 3, menu::MAP_TILE.h * 2);
    for (int k = 0; k < 6; ++k) {
        // A 640x341 region starting 9 px down is cut from the preview. At 1.877 to 1 it is nearly
        // the 1.875 to 1 shape of a 150x80 tile, so the scaling barely stretches.
        th.Draw(Cropped(FieldView(k), 0, 9, 640, 341, 150, 80), (k % 3) * 150, (k / 3) * 80);
        CellScope cell(th, (k % 3) * 150, (k / 3) * 80, 150, 80);
        th.FillRect(0, 58, 150, 22, Hex(0x07090c, 0.8f));
        DrawText(th, story::FIELD[k].name, 75, 62,
                 Style(Face::CONDENSED, 12, pal::TEXT, Align::CENTER));
        Frame(th, 0.5f, 0.5f, 149, 79, 1, pal::STEEL);
    }
    SaveTo(th, out, "Image\\sys\\mapselect\\Thumb_Map.png", ok);
    SaveTo(HighlightFrame(menu::MAP_HIGHLIGHT, 28, pal::CYAN), out,
           "Image\\sys\\mapselect\\Thumb_Map_Hit.png", ok);
    return ok;
}

// Drawing goes into c, a local Canvas set from the cached ground, and then per-language labels are
// added.
bool MakeMapPreview(const std::string& out, int k, const Words& w) {
    bool ok = true;
    Canvas c = FieldView(k);
    // The bottom 90 px darken toward the foot, so the title and note at y 290 and 330 stay
    // readable.
    c.FillRect(0, 270, 640, 90,
               Paint::Linear({0, 270}, {0, 360}, Hex(0x000000, 0.0f), Hex(0x000000, 0.85f)));
    c.FillRect(0, 0, 640, 34, Hex(0x07090c, 0.75f));
    DrawText(c, "FIELD " + Num2(k + 1), 12, 7, Style(Face::MONO, 16, pal::CYAN));
    const std::string field =
        w.Beside(place::FieldName(k), story::FIELD[k].nameJp, story::FIELD[k].name);
    if (!field.empty())
        DrawText(c, field, 628, 6, Style(Face::JP_BOLD, 16, pal::TEXT_DIM, Align::RIGHT));
    DrawText(c, story::FIELD[k].name, 16, 290, FieldPreviewTitle(k));
    DrawText(c, story::FIELD[k].note, 18, 330, Shadowed(Face::SANS, 15, pal::TEXT_DIM));
    // The field's hostiles in a row at the lower right, lightest first.
    for (int e = 0; e < 4; ++e) {
        // Four 52 px boxes stand at x 404, 462, 520 and 578, so the last ends at 630 inside the
        // 640 px frame. Box e = 3, the giant, gets the red frame.
        float x = 404 + 58.0f * e, y = 294;
        c.FillRoundRect(x, y, 52, 52, 4, Hex(0x07090c, 0.75f));
        Frame(c, x + 0.5f, y + 0.5f, 51, 51, 1, e == 3 ? pal::RED : pal::STEEL);
        c.Draw(Fitted(DrawEnemySprite(4 * k + e), 46, 46, 1.0f), int(x) + 3, int(y) + 3);
    }
    DrawText(c, "HOSTILES", 630, 276, Style(Face::SANS_BOLD, 12, pal::TEXT_DIM, Align::RIGHT));
    Frame(c, 0.5f, 0.5f, 639, 359, 1, pal::CYAN);
    // File numbers use k itself (00..05), while the on-image label says FIELD k + 1.
    SaveTo(c, out, w.Folder() + "Image\\sys\\mapselect\\Thumb_Map_L_" + Num2(k) + ".png", ok);
    return ok;
}

bool MakeCharacterPage(const std::string& out) {
    bool ok = true;
    Canvas t(1280, 720);
    t.Clear();
    // A band behind the staggered tiles (x 120..1196, y 330..560); the upper screen stays
    // clear for the equipment tab and the portrait.
    t.FillRect(0, 316, 1280, 258,
               Paint::Linear({0, 316}, {0, 574}, Hex(0x07090c, 0.75f), Hex(0x07090c, 0.55f)));
    t.FillRect(0, 316, 1280, 2, WithAlpha(pal::AMBER, 0.7f));
    t.FillRect(0, 572, 1280, 2, WithAlpha(pal::AMBER, 0.7f));
    for (int k = 0; k < 12; ++k) {
        // Twelve tiles step 90 px from x 120, with odd ones dropped to y 410. Each shadow is
        // 90x154, a 2 px margin around an 86x150 tile.
        float x = 120 + 90.0f * k, y = k % 2 ? 410.0f : 330.0f;
        t.FillRect(x - 2, y - 2, 90, 154, Hex(0x000000, 0.5f));
    }
    TextStyle h = Shadowed(Face::CONDENSED, 34, pal::TEXT, Align::RIGHT);
    h.tracking = 2;
    DrawText(t, "SELECT SOLDIER", 1250, 592, h);
    DrawText(t, "FREE MISSION", 1250, 632, Shadowed(Face::SANS_BOLD, 14, pal::AMBER, Align::RIGHT));
    SaveTo(t, out, "Image\\sys\\chaselect\\Select_Ch_Table.png", ok);
    // The tile highlight lies on the tile itself: a bright inner rim and a warm wash.
    Canvas hi(menu::CHARACTER_TILE.w, menu::CHARACTER_TILE.h);
    hi.Clear();
    // The wash fills the full 86x150 tile, fading from clear at the top to amber at the foot.
    hi.FillRect(
        0, 0, 86, 150,
        Paint::Linear({0, 0}, {0, 150}, WithAlpha(pal::AMBER, 0.0f), WithAlpha(pal::AMBER, 0.35f)));
    Frame(hi, 1.5f, 1.5f, 83, 147, 3, pal::AMBER_LIGHT);
    Brackets(hi, 0, 0, 86, 150, 16, 4, Hex(0xffffff));
    SaveTo(hi, out, "Image\\sys\\chaselect\\Thumb_Cha_Hit.png", ok);
    return ok;
}

}  // namespace

// Each language gets its six previews, chapter tiles and banners, and the pages without language
// text are queued once. The lambdas copy out, k and w, so every job keeps its own values after
// this function returns.
void GenerateSelectImages(const std::string& out, const std::vector<Words>& langs) {
    for (const Words& w : langs) {
        for (int k = 0; k < 6; ++k)
            QueueImageJob([out, k, w] { return MakeMapPreview(out, k, w); });
        QueueImageJob([out, w] { return MakeChapterTiles(out, w); });
        QueueImageJob([out, w] { return MakeBanners(out, w); });
    }
    QueueImageJob([out] { return MakeBackgrounds(out); });
    QueueImageJob([out] { return MakeChapterPage(out); });
    QueueImageJob([out] { return MakeMissionPage(out); });
    QueueImageJob([out] { return MakeDifficulty(out); });
    QueueImageJob([out] { return MakeMapPage(out); });
    QueueImageJob([out] { return MakeCharacterPage(out); });
}
