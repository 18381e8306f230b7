// The way in: start-up prompt, loading screen, the three logos, the title screen with its
// emblem and buttons, the back button and the pointers.
#include <cmath>
#include <cstdio>

#include "images.h"
#include "menu_draw.h"
#include "palette.h"
#include "picture_texts.h"
#include "story_text.h"

namespace {

// Single-precision pi, used for all of this file's angle arithmetic.
constexpr float PI = 3.14159265f;

// ---- start-up prompt ----------------------------------------------------------------------

// The prompt in one language: shown once the language is known, so its headings are that
// language's.
bool MakePrompt(const std::string& out, const Words& w) {
    bool ok = true;
    Canvas c(menu::PROMPT.w, menu::PROMPT.h);
    // The gradient runs over y 0..202, the same height as the frame drawn below it.
    c.Fill(Paint::Linear({0, 0}, {0, 202}, pal::SLATE_2, pal::SLATE_0));
    Grid(c, 10, WithAlpha(pal::SLATE_3, 0.25f));
    // The half-pixel offsets put the 1-pixel outline on pixel centres, and the 211 by 201 size
    // keeps it one pixel inside the right and bottom edges.
    Frame(c, 0.5f, 0.5f, 211, 201, 1, pal::STEEL);
    // Section headings.
    auto heading = [&](float y, const std::string& t) {
        // Each heading gets an amber tick at x 8, its label at x 16, and a thin rule 16 pixels
        // below the heading's top.
        c.FillRect(8, y + 2, 3, 12, pal::AMBER);
        DrawText(c, t, 16, y, Style(Face::SANS_BOLD, LabelSize(w, 11), pal::TEXT_DIM));
        c.FillRect(16, y + 16, PROMPT_RULE_W, 1, WithAlpha(pal::STEEL, 0.6f));
    };
    heading(8, "DISPLAY");
    // The second heading goes through w with place::PROMPT_HEADING and the story label, while the
    // first is written out directly.
    heading(92, w(place::PROMPT_HEADING, story::LABELS.colourDepth));
    // The check boxes sit where the check mark is drawn; the labels follow them.
    const char* labels[4] = {"Full screen", "Window", "16-bit", "32-bit"};
    // The label order must match the order of menu::PROMPT_BOX_Y, because entry i of both arrays
    // describes the same choice.
    for (int i = 0; i < 4; ++i) {
        float x = float(menu::PROMPT_BOX_X), y = float(menu::PROMPT_BOX_Y[i]);
        c.FillRect(x, y, float(menu::PROMPT_BOX.w), float(menu::PROMPT_BOX.h), pal::INK);
        Frame(c, x + 0.5f, y + 0.5f, menu::PROMPT_BOX.w - 1.0f, menu::PROMPT_BOX.h - 1.0f, 1,
              pal::STEEL_LIGHT);
        // Every label starts at x 86 and is raised one pixel above its box's top.
        DrawText(c, labels[i], 86, y - 1, Style(Face::SANS_BOLD, 12, pal::TEXT));
    }
    DrawText(c, "QRND", 10, 172, Style(Face::CONDENSED, 15, pal::AMBER));
    DrawText(c, "-Vellmoreth-", 10, 188, Style(Face::SANS, 9, pal::TEXT_DIM));
    // Confirm button over its hit rectangle (116, 170, 88, 24).
    c.FillRoundRect(116, 170, 88, 24, 3,
                    Paint::Linear({0, 170}, {0, 194}, pal::AMBER_LIGHT, pal::AMBER_DEEP));
    // The outline is shifted half a pixel and made one pixel smaller than the fill, so it stays
    // inside the filled shape.
    c.StrokeRoundRect(116.5f, 170.5f, 87, 23, 3, 1, pal::AMBER_DEEP);
    // The word is centred on x 160, which is 116 + 88 / 2, the middle of the confirm button.
    DrawText(c, "START", 160, 174, Style(Face::SANS_BOLD, 13, pal::INK, Align::CENTER));
    DrawText(c, "Y / Enter", 160, 156, Style(Face::SANS, 9, pal::TEXT_DIM, Align::CENTER));
    // The per-language folder prefix gives each language its own copy of this picture.
    SaveTo(c, out, w.Folder() + "Image\\sys\\pop\\pop_00.png", ok);
    return ok;
}

// The check mark is two strokes of the same width that meet at (5, 9.5): a short one going
// down-right and a longer one rising to the top right.
bool MakeCheck(const std::string& out) {
    bool ok = true;
    Canvas k(menu::CHECK.w, menu::CHECK.h);
    k.Fill(pal::INK);
    k.Line(2.5f, 6.5f, 5, 9.5f, 2.2f, pal::AMBER);
    k.Line(5, 9.5f, 10, 2.5f, 2.2f, pal::AMBER);
    SaveTo(k, out, "Image\\sys\\pop\\check.png", ok);
    return ok;
}

// ---- digits -------------------------------------------------------------------------------

void DigitStrip(Canvas& c, int cw, int ch, Face f, int size, Rgba col, Rgba glow) {
    // Digit d is drawn in cell d, so the strip is ten cells wide; the text is measured so it can
    // be centred vertically at (ch - m.y) / 2, and it is centred horizontally on cw / 2.
    for (int d = 0; d < 10; ++d) {
        CellScope cell(c, d * cw, 0, cw, ch);
        TextStyle st = Style(f, size, col, Align::CENTER);
        st.glow = 3;
        st.glowColor = glow;
        Vec2 m = MeasureText(std::to_string(d), st);
        DrawText(c, std::to_string(d), cw * 0.5f, (ch - m.y) * 0.5f, st);
    }
}

// ---- loading screen -----------------------------------------------------------------------

const char* const LAMP_LABEL[6] = {"SYSTEM CORE", "GRAPHICS",         "AUDIO",
                                   "FIELD DATA",  "HOSTILE PROFILES", "ALL SYSTEMS READY"};

bool MakeLoading(const std::string& out) {
    bool ok = true;
    Canvas c(1280, 720);
    // Backdrop and ScanLines lay down the screen's ground before the title, the percentage well
    // and the bar trough are drawn over it.
    Backdrop(c, 11, pal::CYAN_DEEP, pal::CYAN);
    ScanLines(c, 0.12f);
    // Title block.
    TextStyle t = Shadowed(Face::CONDENSED, 64, pal::TEXT);
    t.tracking = 6;
    DrawText(c, "QRND", 143, 150, t);
    DrawText(c, "-VELLMORETH-", 147, 226, Shadowed(Face::SANS_BOLD, 20, pal::AMBER));
    DrawText(c, "NOW LOADING", 143, 296, Shadowed(Face::SANS_BOLD, 16, pal::CYAN));
    // Percentage well: three digit columns at x 213..309, y 336..392, then the sign.
    c.FillRoundRect(140, 326, 230, 76, 6, Hex(0x000000, 0.45f));
    c.StrokeRoundRect(140, 326, 230, 76, 6, 1, WithAlpha(pal::STEEL, 0.8f));
    // The sign sits right of the three digit columns, which end at x 309.
    DrawText(c, "%", 316, 346, Shadowed(Face::CONDENSED, 36, pal::CYAN));
    DrawText(c, "LOAD", 150, 340, Style(Face::SANS_BOLD, 12, pal::TEXT_DIM));
    // Bar trough under the 600 columns at (143..742, 440..455).
    c.FillRect(139, 436, 608, 24, Hex(0x000000, 0.6f));
    Frame(c, 139.5f, 436.5f, 607, 23, 1, pal::STEEL);
    // Eleven ticks are placed 60 pixels apart from x 143 to 743; ticks 0, 5 and 10 are 8 high
    // instead of 4, and they line up with the 0, 50 and 100 labels below.
    for (int i = 0; i <= 10; ++i) {
        float x = 143 + 60 * i;
        c.FillRect(x, 462, 1, i % 5 == 0 ? 8 : 4, pal::STEEL);
    }
    DrawText(c, "0", 143, 472, Style(Face::MONO, 11, pal::TEXT_DIM, Align::CENTER));
    DrawText(c, "50", 443, 472, Style(Face::MONO, 11, pal::TEXT_DIM, Align::CENTER));
    DrawText(c, "100", 743, 472, Style(Face::MONO, 11, pal::TEXT_DIM, Align::CENTER));
    DrawWrapped(c,
                "Hostiles of every field leave supplies behind: H restores health, S fills the "
                "skill gauge, A refills ammunition.",
                143, 520, 600, 22, Style(Face::SANS, 15, pal::TEXT_DIM));
    // The six lamp slots: the connector picture shows the label through its window.
    for (int i = 0; i < 6; ++i) {
        // The slots are 100 pixels apart starting at y 120; each has a short connector at y + 25
        // on the left of its label.
        float y = 120 + 100 * i;
        c.FillRect(820, y + 25, 20, 2, pal::STEEL);
        DrawText(c, LAMP_LABEL[i], 920, y + 14, Style(Face::SANS_BOLD, 18, pal::TEXT));
        DrawText(c, i < 5 ? "LINK" : "GO", 1250, y + 16,
                 Style(Face::MONO, 14, pal::TEXT_DIM, Align::RIGHT));
        // The vertical link runs from y + 50 down to the next slot's top, so it is left out after
        // the last slot.
        if (i < 5)
            c.FillRect(860, y + 50, 2, 50, WithAlpha(pal::STEEL, 0.7f));
    }
    SaveTo(c, out, "LoadScreen\\LS_BackGround.png", ok);

    // The bar picture is a vertical cyan gradient with a small white highlight in its top-left
    // corner.
    Canvas bar(menu::LOAD_BAR.w, menu::LOAD_BAR.h);
    bar.Fill(Paint::Linear({0, 0}, {0, 16}, pal::CYAN_LIGHT, pal::CYAN_DEEP));
    bar.FillRect(0, 0, 1, 2, Hex(0xffffff, 0.9f));
    SaveTo(bar, out, "LoadScreen\\LS_Bar.png", ok);

    // The off state is drawn in the top 50 rows and the on state in the bottom 50.
    Canvas lamp(menu::LOAD_LAMP.w, menu::LOAD_LAMP.h * 2);
    for (int on = 0; on < 2; ++on) {
        CellScope cell(lamp, 0, on * 50, 420, 50);
        Rgba rim = on ? pal::AMBER : pal::STEEL;
        // Frame around a clear window (the label behind shows through).
        lamp.StrokeRoundRect(1, 3, 418, 44, 8, 2, rim);
        lamp.FillRoundRect(4, 6, 62, 38, 6, pal::SLATE_1);
        // Only the on state gets the amber glow, the bright lamp centre and the underline along
        // the window's foot.
        if (on) {
            lamp.Glow(35, 25, 34, WithAlpha(pal::AMBER, 0.9f));
            lamp.FillCircle(35, 25, 12, Paint::Radial({32, 22}, 14, pal::FIRE_CORE, pal::AMBER));
            lamp.FillRect(70, 44, 340, 2, WithAlpha(pal::AMBER, 0.8f));
        } else {
            lamp.FillCircle(35, 25, 12, Paint::Radial({32, 22}, 14, pal::SLATE_3, pal::INK));
        }
        lamp.StrokeCircle(35, 25, 13, 2, rim);
    }
    SaveTo(lamp, out, "LoadScreen\\LS_connecter.png", ok);

    // Ten 32-pixel cells make the strip exactly 320 wide, matching the size in the file name.
    Canvas dg(320, 56);
    DigitStrip(dg, 32, 56, Face::CONDENSED, 50, pal::TEXT, WithAlpha(pal::CYAN, 0.8f));
    SaveTo(dg, out, "LoadScreen\\LS_Number_32x56.png", ok);
    return ok;
}

// ---- logos --------------------------------------------------------------------------------

bool MakeLogos(const std::string& out) {
    bool ok = true;
    {  // Studio mark: a faceted crystal of thawing silver.
        Canvas c(1280, 720);
        c.Fill(Paint::Radial({640, 330}, 700, Hex(0x141a20), Hex(0x020304)));
        float cx = 640, cy = 290;
        // Six triangles run from the centre to the corners of a hexagon of radius 110, with angle
        // 0 at the top. Each face is shaded by k = 0.55 + 0.4 * |cos(a0 + 0.6)|, which stays
        // within 0.55..0.95, so neighbouring faces differ in brightness.
        for (int i = 0; i < 6; ++i) {
            float a0 = i * PI / 3, a1 = (i + 1) * PI / 3;
            Vec2 p0{cx + std::sin(a0) * 110, cy - std::cos(a0) * 110};
            Vec2 p1{cx + std::sin(a1) * 110, cy - std::cos(a1) * 110};
            float k = 0.55f + 0.4f * std::fabs(std::cos(a0 + 0.6f));
            c.FillPolygon({{cx, cy}, p0, p1}, Mix(Hex(0x6f8596), Hex(0xf2f6fa), k));
        }
        // Dark spokes are drawn over the seams after every face is filled, so no later face covers
        // them.
        for (int i = 0; i < 6; ++i) {
            float a = i * PI / 3;
            c.Line(cx, cy, cx + std::sin(a) * 110, cy - std::cos(a) * 110, 2, Hex(0x0a0e12, 0.7f));
        }
        c.FillCircle(cx, cy, 22, Hex(0x0a0e12));
        c.FillCircle(cx, cy, 12, pal::AMBER);
        c.Glow(cx, cy, 60, WithAlpha(pal::AMBER, 0.5f));
        TextStyle t = Style(Face::SERIF, 54, Hex(0xe8eef4), Align::CENTER);
        t.tracking = 14;
        DrawText(c, "SILVERTHAW", 640, 440, t);
        TextStyle s = Style(Face::SANS_BOLD, 20, pal::TEXT_DIM, Align::CENTER);
        s.tracking = 16;
        DrawText(c, "W O R K S", 640, 512, s);
        SaveTo(c, out, "Image\\bg\\Logo01.png", ok);
    }
    {  // Team mark: nine embers in a ring.
        Canvas c(1280, 720);
        c.Fill(Paint::Radial({640, 360}, 700, Hex(0x1a0e08), Hex(0x030101)));
        float cx = 640, cy = 280;
        c.StrokeCircle(cx, cy, 120, 3, WithAlpha(pal::FIRE_DEEP, 0.7f));
        // The nine embers are 40 degrees apart on the ring of radius 120, and the first sits
        // straight above the centre at (640, 160).
        for (int i = 0; i < 9; ++i) {
            float a = i * 2 * PI / 9;
            float x = cx + std::sin(a) * 120, y = cy - std::cos(a) * 120;
            c.Glow(x, y, 34, WithAlpha(pal::FIRE, 0.7f));
            c.FillPolygon({{x, y - 22}, {x + 10, y + 4}, {x, y + 14}, {x - 10, y + 4}},
                          Paint::Linear({x, y - 22}, {x, y + 14}, pal::FIRE_CORE, pal::FIRE_DEEP));
        }
        TextStyle n = Style(Face::CONDENSED, 120, pal::FIRE_CORE, Align::CENTER);
        n.glow = 10;
        n.glowColor = WithAlpha(pal::FIRE, 0.8f);
        DrawText(c, "9", cx, cy - 72, n);
        TextStyle t = Style(Face::CONDENSED, 50, Hex(0xf4e6d8), Align::CENTER);
        t.tracking = 10;
        DrawText(c, "TEAM NINEFOLD", 640, 452, t);
        DrawText(c, "a small team that makes loud games", 640, 520,
                 Style(Face::SANS, 18, Hex(0xa08a78), Align::CENTER));
        SaveTo(c, out, "Image\\bg\\Logo02.png", ok);
    }
    {  // Technology and credits.
        Canvas c(1280, 720);
        c.Fill(Paint::Linear({0, 0}, {0, 720}, Hex(0x0a1016), Hex(0x020406)));
        Grid(c, 32, WithAlpha(pal::CYAN_DEEP, 0.12f));
        // A waveform over a pixel grid: pictures and sounds made from code.
        for (int i = 0; i < 64; ++i) {
            float x = 384 + i * 8;
            float h = 40 + 36 * std::sin(i * 0.37f) * std::cos(i * 0.11f);
            c.FillRect(x, 220 - h, 5, 2 * h,
                       Paint::Linear({0, 220 - h}, {0, 220 + h}, pal::CYAN_LIGHT, pal::CYAN_DEEP));
        }
        TextStyle t = Style(Face::CONDENSED, 44, pal::TEXT, Align::CENTER);
        t.tracking = 6;
        DrawText(c, "PROCEDURAL ASSETS", 640, 300, t);
        DrawText(c, "Every picture and every sound of this game is generated by code.", 640, 360,
                 Style(Face::SANS, 20, pal::TEXT_DIM, Align::CENTER));
        const char* lines[] = {"Built with SDL2  ·  SDL2_ttf  ·  libpng  ·  Ogg Vorbis",
                               "Type set in DejaVu and Noto Sans CJK JP"};
        for (int i = 0; i < 2; ++i)
            DrawText(c, lines[i], 640, 470 + i * 34,
                     Style(Face::SANS_BOLD, 20, pal::CYAN, Align::CENTER));
        SaveTo(c, out, "Image\\bg\\Logo03.png", ok);
    }
    return ok;
}

// ---- title --------------------------------------------------------------------------------

// The city of Vellmoreth at dusk, seen from the hills.
void Skyline(Canvas& c, uint32_t seed, float base, float hmax, Rgba col, float pitch) {
    // Buildings are laid left to right from x -20 until x passes 1300, with widths of 0.6..1.6
    // pitch, gaps of 0..6 and heights of 0.25..1 hmax. Each body reaches 400 below base so nothing
    // shows underneath; 30% of buildings get a mast, and each 14-pixel floor has a 12% chance of a
    // lit window.
    Rng r(seed);
    for (float x = -20; x < 1300;) {
        float w = r.Uniform(pitch * 0.6f, pitch * 1.6f);
        float h = r.Uniform(hmax * 0.25f, hmax);
        c.FillRect(x, base - h, w, h + 400, col);
        if (r.Uniform() < 0.3f)
            c.FillRect(x + w * 0.4f, base - h - 30, 3, 30, col);
        for (int k = 0; k < int(h / 14); ++k) {
            if (r.Uniform() < 0.12f)
                c.FillRect(x + r.Uniform(2, w - 6), base - h + 8 + k * 14, 3, 4,
                           WithAlpha(pal::AMBER_LIGHT, r.Uniform(0.3f, 0.8f)));
        }
        x += w + r.Uniform(0, 6);
    }
}

bool MakeTitleBackground(const std::string& out) {
    bool ok = true;
    Canvas c(1280, 720);
    c.Fill(Paint::Linear({0, 0}, {0, 720}, Hex(0x0c1420), Hex(0x2a2430))
               .Stop(0.6f, Hex(0x3a2a2a))
               .Stop(1.0f, Hex(0x0a0a0e)));
    c.Glow(450, 140, 420, Hex(0xffb070, 0.25f));
    c.Glow(1000, 500, 500, Hex(0x3fd6f5, 0.06f));
    // The far skyline is drawn first, then the haze band, then a nearer, darker and lower skyline,
    // so the haze sits between the two layers.
    Skyline(c, 3, 520, 260, Hex(0x1a1a24), 60);
    c.FillRect(0, 420, 1280, 300,
               Paint::Linear({0, 420}, {0, 620}, Hex(0x6a6a70, 0.0f), Hex(0x8a8a90, 0.35f)));
    Skyline(c, 5, 600, 200, Hex(0x0e0e14), 44);
    // Grey mist rolling over the lower city.
    c.Save();
    c.SetClip(0, 440, 1280, 280);
    // The mist is painted in 2 by 2 blocks. Alpha = max(0, n - 0.42) * 1.1 * depth, where depth
    // grows from 0 at y 440 to 1 at y 720, and it is capped at 0.6; for example, n = 0.72 at y 580
    // gives 0.3 * 1.1 * 0.5 = 0.165.
    for (int y = 440; y < 720; y += 2) {
        for (int x = 0; x < 1280; x += 2) {
            float n = Fbm(x / 220.0f, y / 70.0f, 17, 4);
            float a = std::max(0.0f, n - 0.42f) * 1.1f * ((y - 440) / 280.0f);
            if (a > 0)
                c.FillRect(float(x), float(y), 2, 2, Hex(0xb0b4bc, std::min(0.6f, a)));
        }
    }
    c.Restore();
    // Three of the squad stand over the city at dusk, lit from behind.
    struct Figure {
        // who is handed to MakePortrait to pick the figure.
        int who;
        // x and y are where the figure is translated to and scale enlarges it. The tint's top
        // alpha is 1 - shade, so shade 0.45 gives 0.55 and the centre figure's 0.62 gives 0.38,
        // which leaves it lighter near the top.
        float x, y, scale, shade;
    } squad[3] = {
        {1, 770, 400, 1.0f, 0.45f}, {0, 1010, 410, 1.0f, 0.45f}, {8, 860, 330, 1.2f, 0.62f}};
    for (const Figure& f : squad) {
        Canvas p = MakePortrait(f.who, false);
        // body is a copy, so p stays untouched for use as the mask and as the source of the
        // glowing silhouette.
        Canvas body = p;
        // Darker towards the bottom so the figures sink into the mist.
        body.FillRect(
            0, 0, 320, 360,
            Paint::Linear({0, 120}, {0, 360}, Hex(0x0a0a10, 1.0f - f.shade), Hex(0x0a0a10, 0.95f)));
        body.MaskBy(p);
        Canvas lit(p.Width(), p.Height());
        lit.Clear();
        // The warm silhouette is drawn first and the darkened body on top of it, so only the glow
        // around the edges stays visible.
        lit.DrawSoftSilhouette(p, 0, 0, 5, Hex(0xffb070, 0.55f));
        lit.Draw(body, 0, 0);
        // Save/Restore brackets the translate and scale, so each figure starts from the
        // untransformed canvas.
        c.Save();
        c.Translate(f.x, f.y);
        c.ScaleBy(f.scale);
        c.DrawTransformed(lit, 0, 0, 0, 0);
        c.Restore();
    }
    c.FillRect(0, 600, 1280, 120,
               Paint::Linear({0, 600}, {0, 720}, Hex(0x9a9ca4, 0.0f), Hex(0x9a9ca4, 0.45f)));
    // A darkening wash over the left side, fading from 0.55 alpha at x 0 to nothing at x 700.
    c.FillRect(0, 0, 1280, 720,
               Paint::Linear({0, 0}, {700, 0}, Hex(0x05070a, 0.55f), Hex(0x05070a, 0.0f)));
    ScanLines(c, 0.08f);
    SaveTo(c, out, "Image\\bg\\aa_aa_01.png", ok);

    // The overlay above the emblem: the game's name and the fine print.
    Canvas o(1280, 720);
    o.Clear();
    TextStyle big = Style(Face::CONDENSED, 150, pal::TEXT);
    big.tracking = 10;
    big.shadow = 8;
    big.shadowOffset = {4, 6};
    big.shadowColor = Hex(0x000000, 0.8f);
    big.paint = Paint::Linear({0, 40}, {0, 200}, Hex(0xffffff), Hex(0xa8b4c0));
    // The name and every line of text below it start near x 660..668, on the right half of the
    // screen.
    DrawText(o, "QRND", 660, 30, big);
    TextStyle sub = Shadowed(Face::SANS_BOLD, 30, pal::AMBER);
    sub.tracking = 12;
    DrawText(o, "- VELLMORETH -", 668, 206, sub);
    o.FillRect(668, 252, 520, 2, WithAlpha(pal::STEEL, 0.8f));
    DrawText(o, "TOP-DOWN ARENA SHOOTER", 668, 262, Style(Face::SANS_BOLD, 13, pal::TEXT_DIM));
    DrawText(o, "update 1.1", 1260, 694, Style(Face::MONO, 12, pal::TEXT_DIM, Align::RIGHT));
    DrawText(o, "© 2026 SILVERTHAW WORKS / TEAM NINEFOLD", 1260, 676,
             Style(Face::SANS, 12, pal::TEXT_DIM, Align::RIGHT));
    SaveTo(o, out, "Image\\bg\\aa_aa_02.png", ok);
    return ok;
}

}  // namespace

Canvas MakeEmblem(const Words& w) {
    // C is the centre of the 400 by 400 canvas; every ring and spoke is measured from it.
    const float C = 200;
    Canvas c(400, 400);
    c.Clear();
    c.FillCircle(C, C, 196, Hex(0x0a0e12, 0.55f));
    c.StrokeCircle(C, C, 192, 5, pal::AMBER);
    c.StrokeCircle(C, C, 178, 2.5f, pal::STEEL_LIGHT);
    // There are 72 ticks, one every 5 degrees. Every sixth tick (every 30 degrees) starts further
    // in, at 158 instead of 168, and is drawn 4 wide instead of 2.5; all of them end at 176.
    for (int i = 0; i < 72; ++i) {
        float a = i * 2 * PI / 72;
        float r0 = i % 6 == 0 ? 158 : 168;
        c.Line(C + std::sin(a) * r0, C - std::cos(a) * r0, C + std::sin(a) * 176,
               C - std::cos(a) * 176, i % 6 == 0 ? 4 : 2.5f, pal::STEEL_LIGHT);
    }
    // The name runs round the ring, one letter at a time, the letters evenly spaced.
    const std::vector<std::string> ring =
        CodePoints(w(place::EMBLEM_RING, story::LABELS.emblemRing));
    TextStyle rs = Style(Face::SANS_BOLD, 17, pal::TEXT);
    // Each code point gets the angle i * 2π / n, with spaces counted in n, so a space leaves an
    // empty slot. Each glyph is drawn 140 above the rotated centre and pivots on its own middle.
    // An empty ring skips the loop, so there is no division by zero.
    for (size_t i = 0; i < ring.size(); ++i) {
        if (ring[i] == " ")
            continue;
        Canvas g = RenderText(ring[i], rs);
        float a = i * 2 * PI / ring.size();
        c.Save();
        c.Translate(C, C);
        c.Rotate(a);
        c.DrawTransformed(g, 0, -140, g.Width() * 0.5f, g.Height() * 0.5f);
        c.Restore();
    }
    c.StrokeCircle(C, C, 124, 2, pal::AMBER);
    // Eight-pointed star with a larkspur bloom in the middle.
    for (int i = 0; i < 8; ++i) {
        // Each spike is a four-point shape whose sides pass through radius 34 at 22.5 degrees
        // either side. Even spikes reach 118 in amber and odd ones reach 80 in steel, which gives
        // the alternating long and short points.
        float a = i * PI / 4, b = a + PI / 8, d = a - PI / 8;
        float r = i % 2 == 0 ? 118 : 80;
        c.FillPolygon({{C, C},
                       {C + std::sin(d) * 34, C - std::cos(d) * 34},
                       {C + std::sin(a) * r, C - std::cos(a) * r},
                       {C + std::sin(b) * 34, C - std::cos(b) * 34}},
                      Paint::Linear({C, C}, {C + std::sin(a) * r, C - std::cos(a) * r},
                                    i % 2 == 0 ? pal::AMBER_LIGHT : pal::STEEL_LIGHT,
                                    i % 2 == 0 ? pal::AMBER_DEEP : pal::STEEL));
    }
    // Five petals of radius 11 are set 72 degrees apart on a circle of radius 16, with the
    // fire-coloured centre drawn over them.
    for (int i = 0; i < 5; ++i) {
        float a = i * 2 * PI / 5;
        c.FillEllipse(C + std::sin(a) * 16, C - std::cos(a) * 16, 11, 11, Hex(0x6a5ad8));
    }
    c.FillCircle(C, C, 8, pal::FIRE_CORE);
    return c;
}

namespace {

// The array order is the cell order in the button strip, and index 6 (QUIT) is the one that gets
// the red accent.
const char* const TITLE_LABEL[7] = {"TUTORIAL", "STORY", "FREE MISSION", "ACHIEVEMENTS",
                                    "CONFIG",   "HELP",  "QUIT"};

// Room for a label between its start at x 74 and the foot of the accent stripe at 282.
constexpr float TITLE_LABEL_MAX_W = 200;

bool MakeTitleButtons(const std::string& out) {
    bool ok = true;
    // Seven 50-high cells are stacked top to bottom, one per entry of TITLE_LABEL.
    Canvas face(menu::TITLE_FACE.w, menu::TITLE_FACE.h * 7);
    face.Clear();
    for (int b = 0; b < 7; ++b) {
        {
            CellScope cell(face, 0, b * 50, 325, 50);
            Rgba accent = b == 6 ? pal::RED : pal::AMBER;
            Plate(face, 0, 4, 318, 42, 0, Hex(0x2a3642, 0.95f), Hex(0x10161c, 0.95f));
            // The accent stripe is a slanted shape spanning x 282..325; its foot at 282 is the
            // limit that TITLE_LABEL_MAX_W allows for.
            face.FillPolygon({{300, 4}, {325, 4}, {307, 46}, {282, 46}}, accent);
            face.FillRect(0, 4, 318, 1, WithAlpha(pal::STEEL_LIGHT, 0.6f));
            face.FillRect(25, 12, 4, 26, accent);
            char num[4];
            // The two-digit numbers run from 01 to 07 and fit the 4-byte buffer together with the
            // terminator.
            std::snprintf(num, sizeof num, "%02d", b + 1);
            DrawText(face, num, 40, 16, Style(Face::MONO, 14, pal::TEXT_DIM));
            // A long label is set smaller, so it ends before the accent stripe.
            TextStyle label = Shadowed(Face::CONDENSED, 28, pal::TEXT);
            // The loop stops at size 18 even if the label is still too wide. The y offset keeps a
            // shrunk label centred on the 28-size line; for example, size 24 is drawn at y 10.
            while (label.size > 18 && MeasureText(TITLE_LABEL[b], label).x > TITLE_LABEL_MAX_W)
                label.size--;
            DrawText(face, TITLE_LABEL[b], 74, 8 + (28 - label.size) * 0.5f, label);
        }
    }
    SaveTo(face, out, "Image\\sys\\Button_Title.png", ok);
    return ok;
}

// The band behind each title button, with the button's note in the language.
bool MakeTitleNotes(const std::string& out, const Words& w) {
    bool ok = true;
    Canvas band(menu::TITLE_BAND.w, menu::TITLE_BAND.h * 7);
    band.Clear();
    for (int b = 0; b < 7; ++b) {
        {
            // The bands are full screen width, 1280, with one 50-high cell per title button, in
            // the same order.
            CellScope cell(band, 0, b * 50, 1280, 50);
            band.FillRect(
                0, 2, 1280, 46,
                Paint::Linear({0, 0}, {1000, 0}, Hex(0x05080c, 0.7f), Hex(0x05080c, 0.0f)));
            band.FillRect(0, 47, 900, 1,
                          Paint::Linear({0, 0}, {900, 0}, WithAlpha(pal::CYAN, 0.5f),
                                        WithAlpha(pal::CYAN, 0.0f)));
            // Each button's note comes through w with place::TITLE_NOTE and is drawn at x 340, to
            // the right of the buttons.
            DrawText(band, w(place::TITLE_NOTE, story::LABELS.titleNote[b]), 340, 16,
                     Shadowed(Face::SANS, 14, pal::TEXT_DIM));
        }
    }
    SaveTo(band, out, w.Folder() + "Image\\sys\\Button_Title_Table.png", ok);
    return ok;
}

// A hit box is never drawn by the game; its size is the target. It carries a faint frame
// so a review sheet shows what it covers.
Canvas HitBox(menu::Size s) {
    Canvas c(s.w, s.h);
    c.Clear();
    Frame(c, 0.5f, 0.5f, s.w - 1.0f, s.h - 1.0f, 1, Hex(0xff00ff, 0.5f));
    return c;
}

bool MakeCommonButtons(const std::string& out) {
    bool ok = true;
    // The labels map to cells 0..3 in order; only BACK (i == 3) gets the cyan accent and the
    // arrow, and its text moves from x 70 to x 78 to clear the arrow.
    const char* labels[4] = {"OK", "NEXT", "START", "BACK"};
    Canvas b(menu::COMMON_BUTTON.w, menu::COMMON_BUTTON.h * 4),
        e(menu::COMMON_EFFECT.w, menu::COMMON_EFFECT.h * 4);
    b.Clear();
    e.Clear();
    for (int i = 0; i < 4; ++i) {
        {
            CellScope cell(b, 0, i * 56, 130, 56);
            Rgba acc = i == 3 ? pal::CYAN : pal::AMBER;
            b.FillRoundRect(
                2, 6, 126, 44, 6,
                Paint::Linear({0, 6}, {0, 50}, Hex(0x2a3642, 0.95f), Hex(0x0e1318, 0.95f)));
            b.StrokeRoundRect(2.5f, 6.5f, 125, 43, 6, 1.5f, pal::STEEL);
            b.FillRect(10, 14, 4, 28, acc);
            if (i == 3) {
                b.FillPolygon({{28, 28}, {40, 18}, {40, 38}}, acc);
                DrawText(b, labels[i], 78, 14,
                         Shadowed(Face::CONDENSED, 24, pal::TEXT, Align::CENTER));
            } else {
                DrawText(b, labels[i], 70, 14,
                         Shadowed(Face::CONDENSED, 24, pal::TEXT, Align::CENTER));
            }
        }
        {
            // Effect cells are 140 by 66, which is 10 pixels more than the 130 by 56 button cells
            // in each direction.
            CellScope cell(e, 0, i * 66, 140, 66);
            // The glow is drawn 10 pixels up and left of the button, so the button's face
            // (2..128, 6..50 in its cell) lies at 12..138, 16..60 here.
            e.StrokeRoundRect(4, 8, 135, 57, 11, 2, WithAlpha(pal::CYAN, 0.45f));
            e.StrokeRoundRect(9, 13, 132, 50, 8, 3, WithAlpha(pal::CYAN_LIGHT, 0.95f));
            e.FillRoundRect(14, 18, 122, 40, 6, WithAlpha(pal::CYAN, 0.12f));
        }
    }
    SaveTo(b, out, "Image\\sys\\button_Common.png", ok);
    SaveTo(e, out, "Image\\sys\\button_Common_Effect.png", ok);
    // Both hit boxes are written by this job, including the one for the title buttons.
    SaveTo(HitBox(menu::COMMON_HIT), out, "Image\\sys\\button_Common_Hitbox.png", ok);
    SaveTo(HitBox(menu::TITLE_HIT), out, "Image\\sys\\Button_Title_Hitbox.png", ok);
    return ok;
}

// Pointers are drawn centred on the pointer position: the tip sits at the picture's centre.
bool MakeCursors(const std::string& out) {
    bool ok = true;
    // Pass k = 0 makes the plain white pointer and k = 1 the amber pointer with a soft glow.
    for (int k = 0; k < 2; ++k) {
        Canvas c(48, 48);
        c.Clear();
        Rgba fill = k ? pal::AMBER : pal::TEXT;
        // The first vertex, (24, 24), is the tip and sits at the centre of the 48 by 48 picture.
        std::vector<Vec2> arrow = {{24, 24}, {24, 44}, {29, 39}, {33, 47},
                                   {37, 45}, {33, 37}, {40, 37}};
        Canvas a(48, 48);
        a.Clear();
        a.FillPolygon(arrow, fill);
        a.StrokePolygon(arrow, 1.5f, pal::INK);
        // The glow is laid down before the shadowed arrow, so the arrow stays on top of it.
        if (k)
            c.DrawSoftSilhouette(a, 0, 0, 4, WithAlpha(pal::AMBER, 0.9f), Blend::NORMAL);
        c.DrawWithShadow(a, 0, 0, 1, 2, 2, Hex(0x000000, 0.6f));
        SaveTo(c, out, k ? "Image\\sys\\Cursor01.png" : "Image\\sys\\Cursor00.png", ok);
    }
    return ok;
}

}  // namespace

void GenerateFrontImages(const std::string& out, const std::vector<Words>& langs) {
    // Each language queues its own prompt, emblem and notes jobs, which write into that language's
    // folder; the jobs below are queued once for all languages.
    for (const Words& w : langs) {
        QueueImageJob([out, w] { return MakePrompt(out, w); });
        // Both out and w are captured by value, so each job keeps its own copies after the loop
        // moves on.
        QueueImageJob([out, w] {
            bool ok = true;
            SaveTo(MakeEmblem(w), out, w.Folder() + "Image\\sys\\XAVLOGO.png", ok);
            return ok;
        });
        QueueImageJob([out, w] { return MakeTitleNotes(out, w); });
    }
    QueueImageJob([out] { return MakeCheck(out); });
    QueueImageJob([out] { return MakeLoading(out); });
    QueueImageJob([out] { return MakeLogos(out); });
    QueueImageJob([out] { return MakeTitleBackground(out); });
    QueueImageJob([out] { return MakeTitleButtons(out); });
    QueueImageJob([out] { return MakeCommonButtons(out); });
    QueueImageJob([out] { return MakeCursors(out); });
}

// Hit boxes of other groups share the same look.
Canvas MakeHitBox(menu::Size s) {
    // HitBox has internal linkage inside the unnamed namespace, so this wrapper is what lets other
    // files produce the same framed hit boxes.
    return HitBox(s);
}
