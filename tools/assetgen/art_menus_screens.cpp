// The settings and reference screens: config, achievements, help, and the pause menu with
// the quit prompt.
#include <cmath>
#include <cstdio>

#include "images.h"
#include "menu_draw.h"
#include "palette.h"
#include "picture_texts.h"
#include "story_text.h"
#include "words.h"

namespace {

constexpr float PI = 3.14159265f;

// ---- config -------------------------------------------------------------------------------

constexpr int VOL_X0 = 240, VOL_PITCH = 35;
// Volume rows start 87 pixels apart. Within a row, cell i starts at x 240 + 35 i, so the eleven
// cells (i = 0..10) cover 240 to 620 with 5-pixel gaps.
constexpr int VOL_ROW_Y[3] = {320, 407, 494};

// One unlit 30x56 cell: a dark vertical gradient with a 1-pixel frame. The config table, the noise
// option and the empty volume state (Vol_0) all reuse it.
void EmptyCell(Canvas& c, float x, float y) {
    c.FillRect(x, y, 30, 56, Paint::Linear({0, y}, {0, y + 56}, Hex(0x05070a), pal::SLATE_1));
    Frame(c, x + 0.5f, y + 0.5f, 29, 55, 1, pal::SLATE_3);
}

// Writes several files from one job: the config table, three volume-cell states, the two-frame
// sensitivity arrow sheet and its hit box. ok is handed to every SaveTo and returned, so the
// result reflects all of them.
bool MakeConfig(const std::string& out) {
    bool ok = true;
    Canvas t(1280, 720);
    t.Clear();
    HeaderStrip(t, 40, 40, 1200, "CONFIG",
                "CHANGES APPLY AT ONCE AND ARE SAVED WITH YOUR NEXT RESULT", pal::CYAN);
    // Sound column.
    Panel(t, 30, 250, 640, 330, 0.85f);
    DrawText(t, "SOUND", 50, 262, Style(Face::SANS_BOLD, 14, pal::CYAN));
    const char* rows[3] = {"MUSIC", "EFFECTS", "MASTER"};
    // The scale labels for each row's left end, middle and right end; the master row reads 0%,
    // 125% and 250%, unlike the other two.
    const char* ends[3][3] = {{"0", "50", "100"}, {"0", "50", "100"}, {"0%", "125%", "250%"}};
    for (int r = 0; r < 3; ++r) {
        float y = float(VOL_ROW_Y[r]);
        DrawText(t, rows[r], 56, y + 12, Shadowed(Face::CONDENSED, 26, pal::TEXT));
        for (int i = 0; i <= 10; ++i)
            EmptyCell(t, float(VOL_X0 + VOL_PITCH * i), y);
        for (int k = 0; k < 3; ++k) {
            // Centres labels under cells 0, 5 and 10: x = 240 + 175 k + 15 gives 255, 430 and 605.
            // The y + 59 places them just below the cell bottom at y + 56.
            float x = VOL_X0 + VOL_PITCH * 5.0f * k + 15;
            DrawText(t, ends[r][k], x, y + 59, Style(Face::MONO, 11, pal::TEXT_DIM, Align::CENTER));
        }
    }
    // Screen noise option: label cell at (788, 242), off and on cells at 1070 and 1140.
    Panel(t, 770, 200, 470, 160, 0.85f);
    DrawText(t, "SCREEN", 790, 210, Style(Face::SANS_BOLD, 14, pal::CYAN));
    // The off and on cells sit at 1070 and 1140; their captions are centred 15 pixels in, at 1085
    // and 1155.
    EmptyCell(t, 1070, 260);
    EmptyCell(t, 1140, 260);
    DrawText(t, "OFF", 1085, 320, Style(Face::SANS_BOLD, 12, pal::TEXT_DIM, Align::CENTER));
    DrawText(t, "ON", 1155, 320, Style(Face::SANS_BOLD, 12, pal::TEXT_DIM, Align::CENTER));
    DrawText(t, "Low health darkens the screen with static noise.", 790, 332,
             Style(Face::SANS, 12, pal::TEXT_DIM));
    // Mouse sensitivity: arrows at (840, 551) and (1174, 551), digits at 950..1100, y 500.
    Panel(t, 770, 400, 470, 270, 0.85f);
    DrawText(t, "MOUSE SENSITIVITY", 790, 410, Style(Face::SANS_BOLD, 14, pal::CYAN));
    // A dark well from (940, 496) to (1110, 654) behind where the sensitivity digits go.
    t.FillRect(940, 496, 170, 158, Hex(0x000000, 0.4f));
    for (float x : {840.0f, 1174.0f}) {
        t.FillRect(x, 551, 36, 70, pal::SLATE_1);
        Frame(t, x + 0.5f, 551.5f, 35, 69, 1, pal::STEEL);
    }
    // Two static arrows inside the slots: the left one points left (tip at 848), the right one
    // points right (tip at 1202).
    t.FillPolygon({{868, 570}, {868, 602}, {848, 586}}, pal::STEEL_LIGHT);
    t.FillPolygon({{1182, 570}, {1182, 602}, {1202, 586}}, pal::STEEL_LIGHT);
    DrawText(t, "%", 1116, 590, Shadowed(Face::CONDENSED, 30, pal::TEXT_DIM));
    DrawText(t, "[  ]  keys change it in battle", 790, 436, Style(Face::SANS, 12, pal::TEXT_DIM));
    SaveTo(t, out, "Image\\sys\\config_table.png", ok);

    // Three states of a volume cell, each 30x56 in its frames: v0 is the unlit cell, v1 an amber
    // fill with a bright 3-pixel top edge, and v2 a slate cell crossed by a red diagonal stroke
    // and red frame.
    const int VW = menu::VOLUME_CELL.w, VH = menu::VOLUME_CELL.h;
    Canvas v0(VW, VH), v1(VW, VH), v2(VW, VH);
    v0.Clear();
    EmptyCell(v0, 0, 0);
    v1.Fill(Paint::Linear({0, 0}, {0, 56}, pal::AMBER_LIGHT, pal::AMBER_DEEP));
    v1.FillRect(0, 0, 30, 3, Hex(0xffffff, 0.7f));
    Frame(v1, 0.5f, 0.5f, 29, 55, 1, pal::AMBER_DEEP);
    v2.Fill(Paint::Linear({0, 0}, {0, 56}, pal::SLATE_3, pal::SLATE_1));
    v2.Line(6, 48, 24, 8, 3, pal::RED);
    Frame(v2, 0.5f, 0.5f, 29, 55, 1, pal::RED);
    SaveTo(v0, out, "Image\\sys\\Vol_0.png", ok);
    SaveTo(v1, out, "Image\\sys\\Vol_1.png", ok);
    SaveTo(v2, out, "Image\\sys\\Vol_2.png", ok);

    // A two-frame sheet with 36 pixels per frame. Frame 0 has a left-pointing triangle (tip at x +
    // 8) and frame 1 a right-pointing one (tip at x + 28), both over an amber gradient.
    Canvas ar(menu::SENS_ARROW.w * 2, menu::SENS_ARROW.h);
    ar.Clear();
    for (int k = 0; k < 2; ++k) {
        float x = k * 36.0f;
        ar.FillRect(x, 0, 36, 70,
                    Paint::Linear({0, 0}, {0, 70}, WithAlpha(pal::AMBER, 0.45f),
                                  WithAlpha(pal::AMBER_DEEP, 0.3f)));
        Frame(ar, x + 1, 1, 34, 68, 2, pal::AMBER_LIGHT);
        if (k == 0)
            ar.FillPolygon({{x + 28, 19}, {x + 28, 51}, {x + 8, 35}}, Hex(0xffffff));
        else
            ar.FillPolygon({{x + 8, 19}, {x + 8, 51}, {x + 28, 35}}, Hex(0xffffff));
    }
    SaveTo(ar, out, "Image\\sys\\MSens_HitButton.png", ok);
    SaveTo(MakeHitBox(menu::SENS_ARROW), out, "Image\\sys\\MSens_HitBox.png", ok);
    return ok;
}

// The noise filter's two choices, off and on, each saying what it shows.
bool MakeNoiseFilter(const std::string& out, const Words& w) {
    bool ok = true;
    Canvas dn(menu::OPTION_LABEL.w * 2, menu::OPTION_LABEL.h);
    dn.Clear();
    for (int k = 0; k < 2; ++k) {
        // Two 204x80 cells side by side. k = 0 is the off choice (steel accent, dim title) and k =
        // 1 the on choice (amber accent, bright title). Each shows its own looked-up line from
        // noiseFilter[k].
        CellScope cell(dn, k * 204, 0, 204, 80);
        Rgba acc = k ? pal::AMBER : pal::STEEL;
        dn.FillRoundRect(2, 8, 200, 64, 6, Hex(0x0e1318, 0.95f));
        dn.StrokeRoundRect(2.5f, 8.5f, 199, 63, 6, 1.5f, acc);
        DrawText(dn, "NOISE FILTER", 14, 16,
                 Style(Face::CONDENSED, 22, k ? pal::TEXT : pal::TEXT_DIM));
        DrawText(dn, w(place::NOISE_FILTER, story::LABELS.noiseFilter[k]), 14, 46,
                 Style(Face::SANS_BOLD, 12, acc));
    }
    SaveTo(dn, out, w.Folder() + "Image\\sys\\DNoise_Button.png", ok);
    return ok;
}

// ---- achievements -------------------------------------------------------------------------

void Medal(Canvas& c, int k) {
    const float C = 49;
    // Rim colour by index: medals 0 and 1 are amber, 2 to 5 gold, and 6 to 9 cyan.
    Rgba rim = k < 2 ? pal::AMBER : k < 6 ? pal::GOLD : pal::CYAN;
    // Ribbon tails behind the medal.
    c.FillPolygon({{30, 62}, {44, 62}, {40, 96}, {33, 90}, {26, 96}}, pal::RED_DEEP);
    c.FillPolygon({{54, 62}, {68, 62}, {72, 96}, {65, 90}, {58, 96}}, pal::RED_DEEP);
    // The disc, its ring of dots and its symbol are centred 4 pixels above C, at (49, 45), leaving
    // room for the ribbon tails below.
    c.FillCircle(C, C - 4, 40,
                 Paint::Radial({C - 10, C - 16}, 52, Lighten(rim, 0.35f), Scale(rim, 0.45f)));
    c.StrokeCircle(C, C - 4, 40, 3, Scale(rim, 0.35f));
    c.FillCircle(C, C - 4, 31, Paint::Linear({0, 14}, {0, 76}, pal::SLATE_3, pal::INK));
    // 24 dots on radius 36, in the band between the inner disc (31) and the outer rim (40).
    for (int i = 0; i < 24; ++i) {
        float a = i * 2 * PI / 24;
        c.FillCircle(C + std::sin(a) * 36, C - 4 - std::cos(a) * 36, 1.3f, Lighten(rim, 0.5f));
    }
    const char* sym[10] = {"AB", "C", "A", "S", "SS", "1M", "150", "1M", "5K", "MAX"};
    const char* sub[10] = {"STORY", "EXTRA", "RANK",   "RANK",  "RANK",
                           "SCORE", "COMBO", "ROUNDS", "KILLS", "LEVEL"};
    // Symbols of three or more characters (150, MAX) use 20-pixel text, the rest 26, so they fit
    // inside the 31-pixel inner disc.
    int size = std::string(sym[k]).size() >= 3 ? 20 : 26;
    TextStyle st = Style(Face::CONDENSED, size, Lighten(rim, 0.4f), Align::CENTER);
    Rgba ink = Lighten(rim, 0.4f);
    const float cy = C - 14;  // centre of the symbol, above the caption
    // Cases 0, 1, 6, 7, 8 and 9 draw a picture and ignore sym. The default case covers 2 to 5 and
    // prints sym[k] (A, S, SS, 1M), centred on cy through its measured height.
    switch (k) {
        case 0:  // two chevrons: the main story
            for (int i = 0; i < 2; ++i) {
                float y = cy - 8 + 10 * i;
                c.Line(C - 14, y, C, y + 9, 4, ink);
                c.Line(C, y + 9, C + 14, y, 4, ink);
            }
            break;
        case 1: {  // a star: the extra missions
            std::vector<Vec2> star;
            for (int i = 0; i < 10; ++i) {
                // Ten star points, 36 degrees apart, alternating between radius 16 (even i) and 7
                // (odd i); point 0 is at the top.
                float a = i * PI / 5, r = i % 2 ? 7.0f : 16.0f;
                star.push_back({C + std::sin(a) * r, cy + 1 - std::cos(a) * r});
            }
            c.FillPolygon(star, ink);
            break;
        }
        case 6:  // two chain links: the combo
            // Two 22-wide rounded links offset by 14 pixels, so they overlap by 8 pixels like
            // chain links.
            c.StrokeRoundRect(C - 18, cy - 6, 22, 12, 6, 3.5f, ink);
            c.StrokeRoundRect(C - 4, cy - 6, 22, 12, 6, 3.5f, ink);
            break;
        case 7:  // a cartridge: rounds fired
            c.FillRoundRect(C - 5, cy - 4, 10, 18, 1.5f, ink);
            c.FillEllipse(C, cy - 6, 5, 9, Lighten(rim, 0.6f));
            c.FillRect(C - 6, cy + 12, 12, 3, Scale(ink, 0.7f));
            break;
        case 8:  // a crosshair: hostiles defeated
            c.StrokeCircle(C, cy, 12, 3, ink);
            c.Line(C - 19, cy, C - 6, cy, 3, ink);
            c.Line(C + 6, cy, C + 19, cy, 3, ink);
            c.Line(C, cy - 19, C, cy - 6, 3, ink);
            c.Line(C, cy + 6, C, cy + 19, 3, ink);
            break;
        case 9:  // four level pips under a flame: the highest difficulty
            c.FillPolygon({{C, cy - 16}, {C + 9, cy}, {C, cy + 6}, {C - 9, cy}},
                          Paint::Linear({C, cy - 16}, {C, cy + 6}, pal::FIRE_CORE, pal::FIRE_DEEP));
            for (int i = 0; i < 4; ++i)
                c.FillRect(C - 15 + 8 * i, cy + 10, 6, 5, ink);
            break;
        default: {  // ranks and score: the letters themselves
            Vec2 m = MeasureText(sym[k], st);
            DrawText(c, sym[k], C, cy + 2 - m.y * 0.5f, st);
            break;
        }
    }
    // Only medals 6, 7 and 8 carry a figure, printed at y C. When one is present the caption moves
    // down from C + 8 to C + 14 to make room for it.
    const char* figure[10] = {"", "", "", "", "", "", "150", "1M", "5000", ""};
    if (figure[k][0])
        DrawText(c, figure[k], C, C, Style(Face::CONDENSED, 11, ink, Align::CENTER));
    DrawText(c, sub[k], C, figure[k][0] ? C + 14 : C + 8,
             Style(Face::SANS_BOLD, 9, pal::TEXT_DIM, Align::CENTER));
}

// Lays out ten medal rows in two columns of five: x is 15 for k < 5 and 649 otherwise, and y = 79
// + 115 (k % 5). So k = 4 ends at 539 + 98 = 637, and k = 5 starts the second column at the top.
bool MakeAchievements(const std::string& out, const Words& w) {
    bool ok = true;
    Canvas t(1280, 720);
    t.Clear();
    TextStyle h = Shadowed(Face::CONDENSED, 34, pal::TEXT);
    h.tracking = 2;
    t.FillRect(15, 18, 8, 40, pal::GOLD);
    DrawText(t, "ACHIEVEMENTS", 34, 16, h);
    DrawText(t, "TEN MEDALS OF THE LARKSPUR SQUAD", 1265, 34,
             Style(Face::SANS_BOLD, 14, pal::GOLD, Align::RIGHT));
    for (int k = 0; k < 10; ++k) {
        float x = k < 5 ? 15.0f : 649.0f, y = 79 + 115.0f * (k % 5);
        // Row plate, then the empty slot where the earned medal is drawn.
        t.FillRect(x, y, 616, 98,
                   Paint::Linear({x, 0}, {x + 616, 0}, Hex(0x161d25, 0.92f), Hex(0x0e1318, 0.7f)));
        Frame(t, x + 0.5f, y + 0.5f, 615, 97, 1, pal::SLATE_3);
        // The 98x98 slot matches the medal cell size in MakeMedals, so an earned medal can cover
        // the question-mark placeholder exactly.
        t.FillRect(x, y, 98, 98, Hex(0x05070a, 0.9f));
        t.StrokeCircle(x + 49, y + 45, 34, 2, WithAlpha(pal::STEEL, 0.6f));
        DrawText(t, "?", x + 49, y + 26, Style(Face::CONDENSED, 30, pal::STEEL, Align::CENTER));
        Frame(t, x + 0.5f, y + 0.5f, 97, 97, 1, pal::STEEL);
        char num[8];
        // %02d gives 01 to 10, well within the 8-byte buffer.
        std::snprintf(num, sizeof num, "%02d", k + 1);
        DrawText(t, num, x + 116, y + 14, Style(Face::MONO, 14, pal::GOLD));
        DrawText(t, w(place::ACHIEVEMENT_TITLE, story::ACHIEVEMENT[k].title), x + 150, y + 10,
                 Shadowed(Face::CONDENSED, 26, pal::TEXT));
        DrawText(t, w(place::ACHIEVEMENT_TEXT, story::ACHIEVEMENT[k].text), x + 116, y + 52,
                 Style(Face::SANS, 15, pal::TEXT_DIM));
    }
    SaveTo(t, out, w.Folder() + "Image\\sys\\achievements\\Achieve_Table.png", ok);
    return ok;
}

// One sheet of all ten medals in 98-pixel cells, five per row. Medal k is drawn in the cell at ((k
// % 5) * 98, (k / 5) * 98); for example, k = 7 lands at (196, 98).
bool MakeMedals(const std::string& out) {
    bool ok = true;
    Canvas m(menu::ACHIEVEMENT_ICON.w * 5, menu::ACHIEVEMENT_ICON.h * 2);
    m.Clear();
    for (int k = 0; k < 10; ++k) {
        CellScope cell(m, (k % 5) * 98, (k / 5) * 98, 98, 98);
        Medal(m, k);
    }
    SaveTo(m, out, "Image\\sys\\achievements\\Achievement_98x98.png", ok);
    return ok;
}

// ---- help ---------------------------------------------------------------------------------

void KeyCap(Canvas& c, float x, float y, const std::string& key, float w) {
    c.FillRoundRect(x, y, w, 28, 5, Paint::Linear({0, y}, {0, y + 28}, pal::SLATE_3, pal::SLATE_1));
    c.StrokeRoundRect(x + 0.5f, y + 0.5f, w - 1, 27, 5, 1, pal::STEEL_LIGHT);
    DrawText(c, key, x + w * 0.5f, y + 4, Style(Face::JP_BOLD, 15, pal::TEXT, Align::CENTER));
}

// The key list shared by the full help screen and the small pause card. Each story::CONTROL entry
// gets a 170-wide key cap and its action text 186 pixels to the right. Rows start 36 pixels below
// the heading and are 38 pixels apart.
void ControlsCard(Canvas& c, float x, float y, const Words& w) {
    DrawText(c, w("help/controls/heading", story::HELP.controls), x, y,
             Style(Face::JP_BOLD, 20, pal::AMBER));
    for (int i = 0; i < story::CONTROL_COUNT; ++i) {
        const story::KeyLine& K = story::CONTROL[i];
        float yy = y + 36 + 38.0f * i;
        KeyCap(c, x, yy, w("help/controls/key", K.key), 170);
        DrawText(c, w("help/controls/action", K.what), x + 186, yy + 3,
                 Style(Face::JP, 17, pal::TEXT));
    }
}

void SupplyIcon(Canvas& c, float x, float y, const char* letter, Rgba col) {
    c.FillRoundRect(x, y, 34, 34, 6,
                    Paint::Linear({0, y}, {0, y + 34}, Lighten(col, 0.3f), Scale(col, 0.6f)));
    c.StrokeRoundRect(x + 0.5f, y + 0.5f, 33, 33, 6, 1.5f, Hex(0xffffff, 0.7f));
    DrawText(c, letter, x + 17, y + 3, Style(Face::CONDENSED, 24, pal::INK, Align::CENTER));
}

// Writes two files per language: the full help screen and the smaller card shown behind the pause
// menu. The card reuses ControlsCard and the sup table but uses fixed English headings.
bool MakeHelp(const std::string& out, const Words& w) {
    bool ok = true;
    Canvas c(1280, 720);
    Backdrop(c, 31, pal::CYAN_DEEP, pal::CYAN);
    HeaderStrip(c, 40, 30, 1200, "HELP", "HOW TO FIGHT IN VELLMORETH", pal::CYAN);
    Panel(c, 30, 110, 520, 400, 0.88f);
    ControlsCard(c, 52, 124, w);
    // Supplies.
    Panel(c, 570, 110, 680, 200, 0.88f);
    const story::Help& H = story::HELP;
    DrawText(c, w("help/supplies/heading", H.supplies), 592, 124,
             Style(Face::JP_BOLD, 20, pal::AMBER));
    // Letter and colour for the three supply icons; both pictures index it in the same order as
    // the supply texts.
    struct Sup {
        const char* l;
        Rgba col;
    } sup[3] = {{"H", pal::GREEN}, {"S", pal::VIOLET}, {"A", pal::AMBER}};
    for (int i = 0; i < 3; ++i) {
        SupplyIcon(c, 592, 162 + 46.0f * i, sup[i].l, sup[i].col);
        DrawText(c, w("help/supplies/text", H.supply[i]), 640, 168 + 46.0f * i,
                 Style(Face::JP, 16, pal::TEXT));
    }
    // Skills.
    Panel(c, 570, 326, 680, 300, 0.88f);
    DrawText(c, w("help/skills/heading", H.skills), 592, 340, Style(Face::JP_BOLD, 20, pal::AMBER));
    // Skills are read from index 1 to 4, so SKILL[0] and skill[0] are never drawn. The boxes sit
    // at y 376, 436, 496 and 556; the last one ends at 600, the same y where the note is drawn.
    for (int s = 1; s <= 4; ++s) {
        float y = 376 + 60.0f * (s - 1);
        c.FillRoundRect(592, y, 150, 44, 6, WithAlpha(pal::VIOLET, 0.25f));
        c.StrokeRoundRect(592.5f, y + 0.5f, 149, 43, 6, 1, pal::VIOLET);
        DrawText(c, story::SKILL[s].name, 667, y + 9,
                 Style(Face::CONDENSED, 20, Lighten(pal::VIOLET, 0.45f), Align::CENTER));
        DrawText(c, w("help/skills/text", H.skill[s]), 756, y + 11, Style(Face::JP, 15, pal::TEXT));
    }
    DrawText(c, w("help/skills/note", H.skillNote), 592, 606 - 6,
             Style(Face::JP, 13, pal::TEXT_DIM));
    // Rules.
    Panel(c, 30, 526, 520, 100, 0.88f);
    DrawText(c, w("help/rules/heading", H.rules), 52, 536, Style(Face::JP_BOLD, 18, pal::AMBER));
    // The rules text wraps at 480 pixels with 22 pixels between lines, inside the 520-wide panel.
    DrawWrapped(c, w("help/rules/text", H.rulesText), 52, 564, 480, 22,
                Style(Face::JP, 15, pal::TEXT));
    SaveTo(c, out, w.Folder() + "Image\\bg\\HelpScreen.png", ok);

    // The small help card behind the pause menu, drawn at (250, 0).
    Canvas s(1030, 720);
    s.Clear();
    Panel(s, 40, 130, 560, 420, 0.9f);
    ControlsCard(s, 62, 146, w);
    Panel(s, 620, 130, 380, 420, 0.9f);
    DrawText(s, "SUPPLIES", 642, 146, Style(Face::SANS_BOLD, 18, pal::AMBER));
    for (int i = 0; i < 3; ++i) {
        SupplyIcon(s, 642, 182 + 46.0f * i, sup[i].l, sup[i].col);
        DrawText(s, w(place::HELP_CARD_SUPPLY, story::LABELS.supply[i]), 690, 189 + 46.0f * i,
                 Style(Face::SANS_BOLD, 16, pal::TEXT));
    }
    DrawText(s, "SKILL", 642, 330, Style(Face::SANS_BOLD, 18, pal::AMBER));
    // The skill line and the rules line share the same lookup place and the same 340-pixel wrap;
    // the rules line is dimmed.
    DrawWrapped(s, w(place::HELP_CARD_LINE, story::LABELS.skillLine), 642, 360, 340, 22,
                Style(Face::SANS, 15, pal::TEXT));
    DrawWrapped(s, w(place::HELP_CARD_LINE, story::LABELS.rulesLine), 642, 450, 340, 22,
                Style(Face::SANS, 15, pal::TEXT_DIM));
    SaveTo(s, out, w.Folder() + "Image\\bg\\HelpScreen_s.png", ok);
    return ok;
}

// ---- pause menu and quit prompt -------------------------------------------------------------

bool MakePause(const std::string& out) {
    // Writes the pause column, two button states, the pause title and the quit prompt, all
    // language-independent.
    bool ok = true;
    // Left column with the three labels under the transparent button frames.
    Canvas t(1280, 720);
    t.Clear();
    t.FillRect(0, 0, 246, 720,
               Paint::Linear({0, 0}, {246, 0}, Hex(0x07090c, 0.95f), Hex(0x0e1318, 0.85f)));
    t.FillRect(244, 0, 2, 720, WithAlpha(pal::AMBER, 0.8f));
    // Labels run top to bottom at y 125, 165 and 205, each on a 198x28 plate the same size as the
    // button frames.
    const char* labels[3] = {"Back to title", "Quit", "Resume"};
    for (int i = 0; i < 3; ++i) {
        float y = 125 + 40.0f * i;
        t.FillRect(24, y, 198, 28, Hex(0x161d25, 0.9f));
        DrawText(t, labels[i], 44, y + 4, Style(Face::SANS_BOLD, 16, pal::TEXT));
    }
    DrawText(t, "ESC  resume", 24, 260, Style(Face::SANS_BOLD, 12, pal::TEXT_DIM));
    DrawText(t, "The battle waits while", 24, 640, Style(Face::SANS, 12, pal::TEXT_DIM));
    DrawText(t, "this menu is open.", 24, 656, Style(Face::SANS, 12, pal::TEXT_DIM));
    SaveTo(t, out, "Image\\sys\\esc\\table.png", ok);

    // Two 198x28 button looks: b0 has a steel outline and a 4-pixel steel bar; b1 has an amber
    // gradient, a 2-pixel light frame, a 6-pixel bar and a small right-pointing marker.
    Canvas b0(menu::PAUSE_BUTTON.w, menu::PAUSE_BUTTON.h),
        b1(menu::PAUSE_BUTTON.w, menu::PAUSE_BUTTON.h);
    b0.Clear();
    Frame(b0, 0.5f, 0.5f, 197, 27, 1, pal::STEEL);
    b0.FillRect(0, 0, 4, 28, pal::STEEL);
    b1.Clear();
    b1.FillRect(
        0, 0, 198, 28,
        Paint::Linear({0, 0}, {198, 0}, WithAlpha(pal::AMBER, 0.45f), WithAlpha(pal::AMBER, 0.1f)));
    Frame(b1, 1, 1, 196, 26, 2, pal::AMBER_LIGHT);
    b1.FillRect(0, 0, 6, 28, pal::AMBER);
    b1.FillPolygon({{184, 8}, {192, 14}, {184, 20}}, pal::AMBER_LIGHT);
    SaveTo(b0, out, "Image\\sys\\esc\\button00.png", ok);
    SaveTo(b1, out, "Image\\sys\\esc\\button01.png", ok);

    // The pause title, a full-screen picture centred on the screen.
    Canvas p(1280, 720);
    p.Clear();
    TextStyle h = Shadowed(Face::CONDENSED, 44, pal::AMBER);
    h.tracking = 8;
    DrawText(p, "PAUSE", 24, 44, h);
    p.FillRect(24, 100, 198, 2, pal::AMBER);
    SaveTo(p, out, "Image\\sys\\esc\\pause.png", ok);

    // Quit prompt at (512, 296): yes at x 548..635 and no at 644..731, y 371..402.
    Canvas q(menu::QUIT_BOX.w, menu::QUIT_BOX.h);
    q.Clear();
    Panel(q, 0, 0, 256, 128, 1.0f, pal::AMBER);
    DrawText(q, "QUIT THE GAME?", 128, 14, Style(Face::CONDENSED, 24, pal::TEXT, Align::CENTER));
    DrawText(q, "Your progress is saved.", 128, 46,
             Style(Face::SANS, 12, pal::TEXT_DIM, Align::CENTER));
    struct Btn {
        float x;
        const char* label;
        const char* key;
        Rgba col;
    } btn[2] = {{36, "Yes", "Y", pal::AMBER}, {132, "No", "N", pal::STEEL_LIGHT}};
    for (const Btn& b : btn) {
        q.FillRoundRect(b.x, 75, 88, 32, 4,
                        Paint::Linear({0, 75}, {0, 107}, Scale(b.col, 0.55f), Scale(b.col, 0.3f)));
        q.StrokeRoundRect(b.x + 0.5f, 75.5f, 87, 31, 4, 1.5f, b.col);
        // The label is centred 40 pixels in, and the key letter is right-aligned at 80, just
        // inside the 88-wide button.
        DrawText(q, b.label, b.x + 40, 80, Style(Face::SANS_BOLD, 17, pal::TEXT, Align::CENTER));
        DrawText(q, b.key, b.x + 80, 92, Style(Face::MONO, 10, pal::TEXT_DIM, Align::RIGHT));
    }
    SaveTo(q, out, "Image\\sys\\pop\\pop_01.png", ok);
    return ok;
}

}  // namespace

// Queues the config, medal sheet and pause jobs once, and the noise filter, achievements and help
// jobs once per language. The lambdas capture out and w by value.
void GenerateScreenImages(const std::string& out, const std::vector<Words>& langs) {
    QueueImageJob([out] { return MakeConfig(out); });
    QueueImageJob([out] { return MakeMedals(out); });
    for (const Words& w : langs) {
        QueueImageJob([out, w] { return MakeNoiseFilter(out, w); });
        QueueImageJob([out, w] { return MakeAchievements(out, w); });
        QueueImageJob([out, w] { return MakeHelp(out, w); });
    }
    QueueImageJob([out] { return MakePause(out); });
}
