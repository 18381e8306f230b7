// After a battle: the results board, the rank stamps and the game-over screen.
#include <cmath>
#include <cstdio>

#include "images.h"
#include "menu_draw.h"
#include "palette.h"
#include "picture_texts.h"
#include "story_text.h"

namespace {

// Single-precision pi, used to turn tick and stud indices into radians for std::sin and std::cos.
constexpr float PI = 3.14159265f;

// Rows where the results draw their figures (26 x 48 digits, top at y).
constexpr int ROW_SCORE = 119, ROW_KILLS = 206, ROW_COMBO = 293, ROW_MULT = 380, ROW_FINAL = 467;

// Draws one 64-pixel plate from x 600 to 1200, starting 8 pixels above y, so a 48-pixel digit row
// with its top at y gets 8 pixels of margin above and below (y - 8 to y + 56); the hairline at y +
// 55 is the plate's last pixel row.
void RowPlate(Canvas& c, float y, bool strong) {
    c.FillRect(600, y - 8, 600, 64,
               Paint::Linear({600, 0}, {1200, 0}, Hex(0x161d25, 0.9f), Hex(0x0e1318, 0.95f)));
    // The 5-pixel left accent is the only part that changes with strong: amber when it is set,
    // cyan otherwise.
    c.FillRect(600, y - 8, 5, 64, strong ? pal::AMBER : pal::CYAN);
    c.FillRect(600, y + 55, 600, 1, WithAlpha(pal::STEEL, 0.6f));
}

// A row's name and, under it, what the row counts (set at 12 pixels at least outside the
// Japanese pictures).
void Label(Canvas& c, float y, const char* en, const std::string& sub, const Words& w) {
    DrawText(c, en, 618, y - 2, Shadowed(Face::CONDENSED, 24, pal::TEXT));
    DrawText(c, sub, 618, y + 26, Style(Face::SANS_BOLD, LabelSize(w, 11), pal::TEXT_DIM));
}

// Builds one 1280x720 results picture per language and saves it under w.Folder(). The game draws
// the figures themselves onto the plates at the ROW_ rows. Layers are painted back to front:
// shade, rank seal, board, rows, then the medal strip and prompt.
bool MakeClearBoard(const std::string& out, const Words& w) {
    bool ok = true;
    Canvas c(1280, 720);
    // Darken the field under the board so the figures read.
    c.Fill(Hex(0x05070a, 0.55f));
    // This gradient is added on top of the flat 0.55 shade and runs from 0.1 to 0.5 alpha left to
    // right, so the board side ends up darker than the seal side.
    c.FillRect(0, 0, 1280, 720,
               Paint::Linear({0, 0}, {1280, 0}, Hex(0x05070a, 0.1f), Hex(0x05070a, 0.5f)));
    TextStyle h = Shadowed(Face::CONDENSED, 40, pal::TEXT);
    h.tracking = 4;
    c.FillRect(40, 40, 8, 44, pal::AMBER);
    DrawText(c, "MISSION RESULT", 60, 38, h);
    // Rank seal area, the stamp is drawn centred at (380, 360).
    c.FillCircle(380, 360, 196, Hex(0x07090c, 0.55f));
    c.StrokeCircle(380, 360, 196, 2, WithAlpha(pal::STEEL, 0.8f));
    c.StrokeCircle(380, 360, 186, 1, WithAlpha(pal::STEEL, 0.5f));
    // 48 ticks, one every 7.5 degrees, running from radius 196 out to 206. The angle is measured
    // clockwise from the top (x uses sin, y subtracts cos), so i = 0 is the vertical tick at (380,
    // 164..154). Every fourth tick (i % 4 == 0, twelve in all) is 2.5 wide; the rest are 1 wide.
    for (int i = 0; i < 48; ++i) {
        float a = i * 2 * PI / 48;
        c.Line(380 + std::sin(a) * 196, 360 - std::cos(a) * 196, 380 + std::sin(a) * 206,
               360 - std::cos(a) * 206, i % 4 ? 1.0f : 2.5f, WithAlpha(pal::STEEL, 0.8f));
    }
    DrawText(c, "RANK", 380, 580, Shadowed(Face::SANS_BOLD, 16, pal::TEXT_DIM, Align::CENTER));
    // The board.
    Panel(c, 580, 90, 650, 556, 0.8f);
    RowPlate(c, ROW_SCORE, false);
    Label(c, ROW_SCORE, "SCORE", "POINTS EARNED IN BATTLE", w);
    RowPlate(c, ROW_KILLS, false);
    Label(c, ROW_KILLS, "KILLS", "HOSTILES DEFEATED", w);
    // The kills row alone gets a percent sign at x 897 and a right-aligned x100 note ending at
    // 960, next to where its digits are drawn.
    DrawText(c, "%", 897, ROW_KILLS + 12, Shadowed(Face::CONDENSED, 26, pal::TEXT_DIM));
    DrawText(c, "x100", 960, ROW_KILLS + 20, Style(Face::MONO, 12, pal::TEXT_DIM, Align::RIGHT));
    RowPlate(c, ROW_COMBO, false);
    // Only this row's subtitle goes through the language lookup; the other rows' subtitles are
    // fixed English strings.
    Label(c, ROW_COMBO, "COMBO", w(place::COMBO_BONUS, story::LABELS.comboBonus), w);
    DrawText(c, "x1000", 960, ROW_COMBO + 20, Style(Face::MONO, 12, pal::TEXT_DIM, Align::RIGHT));
    RowPlate(c, ROW_MULT, false);
    Label(c, ROW_MULT, "MULTIPLIER", "DIFFICULTY BONUS", w);
    DrawText(c, "x", 1082, ROW_MULT + 10, Shadowed(Face::CONDENSED, 30, pal::TEXT_DIM));
    // The decimal point between the two multiplier digits (1126..1134).
    c.FillRect(1128, ROW_MULT + 40, 5, 5, pal::TEXT);
    // Only the final row is strong, so it alone gets the amber accent.
    RowPlate(c, ROW_FINAL, true);
    Label(c, ROW_FINAL, "FINAL SCORE", "ALL POINTS x MULTIPLIER", w);
    // New medals strip at (626 + 98 n, 531).
    DrawText(c, "NEW MEDALS", 1200, 612,
             Style(Face::SANS_BOLD, LabelSize(w, 11), pal::GOLD, Align::RIGHT));
    c.FillRect(600, 630, 600, 1, WithAlpha(pal::GOLD, 0.5f));
    DrawText(c, "SPACE  continue", 1228, 670,
             Shadowed(Face::SANS_BOLD, 16, pal::AMBER, Align::RIGHT));
    SaveTo(c, out, w.Folder() + "Image\\bg\\ClearBoard.png", ok);
    return ok;
}

// Builds six language-independent stamps, one file each, named after names[r] (for example
// RankSS.png). Index r picks both the colour pal::RANK[r] and the letters. r = 0 (SS) gets a
// stronger glow and a 150-pixel face instead of 190 so its two letters fit. r = 5 is drawn as a
// bar with NO RECORD instead of a letter.
bool MakeRanks(const std::string& out) {
    bool ok = true;
    const char* names[6] = {"SS", "S", "A", "B", "C", "N"};
    for (int r = 0; r < 6; ++r) {
        Rgba col = pal::RANK[r];
        Canvas c(menu::RANK.w, menu::RANK.h);
        c.Clear();
        const float C = 180;
        c.Glow(C, C, 180, WithAlpha(col, r == 0 ? 0.5f : 0.3f));
        c.FillCircle(C, C, 150, Paint::Radial({C - 40, C - 50}, 210, Hex(0x2a3642), Hex(0x07090c)));
        c.StrokeCircle(C, C, 150, 10, col);
        c.StrokeCircle(C, C, 130, 2, WithAlpha(col, 0.7f));
        // Twelve studs, one every 30 degrees on radius 140, which sits between the inner ring
        // (130) and the outer ring (150).
        for (int i = 0; i < 12; ++i) {
            float a = i * 2 * PI / 12;
            c.FillCircle(C + std::sin(a) * 140, C - std::cos(a) * 140, 3, Lighten(col, 0.4f));
        }
        if (r == 5) {
            c.FillRect(C - 70, C - 10, 140, 20, pal::STEEL);
            DrawText(c, "NO RECORD", C, C + 40,
                     Style(Face::CONDENSED, 34, pal::STEEL_LIGHT, Align::CENTER));
        } else {
            TextStyle st =
                Style(Face::SERIF, r == 0 ? 150 : 190, Lighten(col, 0.25f), Align::CENTER);
            st.paint = Paint::Linear({0, 60}, {0, 300}, Lighten(col, 0.6f), Scale(col, 0.8f));
            st.outline = 4;
            st.outlineColor = Scale(col, 0.3f);
            st.shadow = 6;
            st.shadowOffset = {0, 6};
            // The measured height centres the letters vertically, 4 pixels above centre: a height
            // of 200 would put the text top at 180 - 100 - 4 = 76.
            Vec2 m = MeasureText(names[r], st);
            DrawText(c, names[r], C, C - m.y * 0.5f - 4, st);
        }
        SaveTo(c, out, std::string("Image\\sys\\Rank") + names[r] + ".png", ok);
    }
    return ok;
}

bool MakeGameOver(const std::string& out, const Words& w) {
    bool ok = true;
    Canvas c(1280, 720);
    c.Fill(Paint::Radial({640, 300}, 800, Hex(0x2a0808), Hex(0x040101)));
    c.NoiseShade(60, 0.25f, 99, 4);
    // Each of the 14 dark streaks gets its own generator seeded 500 + i (500..513). The streak
    // runs from x at the top to a point up to 200 pixels either side at the bottom.
    for (int i = 0; i < 14; ++i) {
        Rng r(500 + i);
        float x = r.Uniform(0, 1280);
        c.Line(x, 0, x + r.Uniform(-200, 200), 720, r.Uniform(1, 3), Hex(0x000000, 0.35f));
    }
    ScanLines(c, 0.2f);
    TextStyle t = Style(Face::CONDENSED, 100, pal::RED, Align::CENTER);
    t.tracking = 12;
    t.glow = 14;
    t.glowColor = Hex(0xff2020, 0.6f);
    DrawText(c, "MISSION FAILED", 640, 230, t);
    TextStyle s = Style(Face::SANS_BOLD, 22, Hex(0xd8a0a0), Align::CENTER);
    s.tracking = 8;
    DrawText(c, w(place::GAME_OVER_LINE, story::LABELS.signalLost), 640, 372, s);
    c.FillRect(340, 410, 600, 2, WithAlpha(pal::RED, 0.7f));
    DrawText(c, "RIGHT CLICK / ENTER  return to title", 1240, 30,
             Style(Face::SANS_BOLD, 14, Hex(0xc08080), Align::RIGHT));
    // A dark plate under the three lines of battle figures at (100, 650..706).
    c.FillRect(80, 640, 520, 74, Hex(0x000000, 0.75f));
    c.FillRect(80, 640, 4, 74, pal::GREEN_DEEP);
    DrawText(c, "FINAL RECORD", 100, 620, Style(Face::SANS_BOLD, 12, Hex(0x80a080)));
    SaveTo(c, out, w.Folder() + "Image\\bg\\gameover.png", ok);
    return ok;
}

}  // namespace

// Queues two jobs per language and a single rank job. Each lambda captures out and w by value, so
// a job keeps its own copies after the loop moves on.
void GenerateOutcomeImages(const std::string& out, const std::vector<Words>& langs) {
    for (const Words& w : langs) {
        QueueImageJob([out, w] { return MakeClearBoard(out, w); });
        QueueImageJob([out, w] { return MakeGameOver(out, w); });
    }
    QueueImageJob([out] { return MakeRanks(out); });
}
