// The battle HUD: the panel frame gameT.png (a full-screen picture drawn at (0, 0) whose
// plates sit under the figures the battle draws over it), the health and skill gauge
// strips, the weapon pictures, the class-free marks (reloading, empty, highlight), the
// combo plate, the skill bars and the frozen-time crack.
//
// Where the battle draws over the panel (screen pixels): score digits 140..329 x 11..58,
// combo plate at (310, 15) with digits 360..420, timer 568..712 x 7..63, enemies left
// 653..683 x 76..92, weapon in hand 737..970 (picture at 755, class at 811, reserve at
// 833..878 x 10..27, magazine at 911..956 x 32..61), weapon on standby 275 pixels to the
// right, skill gauge 12..39 x 94..694 with its bar at (49, 526), health gauge 1241..1268 x
// 96..696.
#include <cmath>

#include "art_battle.h"
#include "art_battle_draw.h"
#include "art_battle_parts.h"
#include "picture_texts.h"
#include "story_text.h"

using art::PI;

namespace {

const Rgba SKILL_COL[4] = {Hex(0xe8eef4), Hex(0x4a9af0), Hex(0x5fd16b), Hex(0xe8413c)};
const char* SKILL_SHORT[4] = {"SLOW", "GUARD", "HEAL", "STRIKE"};

TextStyle Label(int size, Rgba col, Align a = Align::LEFT, Face f = Face::CONDENSED) {
    TextStyle st;
    st.face = f;
    st.size = size;
    st.paint = col;
    st.align = a;
    return st;
}

// A recessed plate: darker face, inner shadow at the top, light rim at the bottom.
void Recess(Canvas& c, float x, float y, float w, float h, float r) {
    c.FillRoundRect(x, y, w, h, r,
                    Paint::Linear({0, y}, {0, y + h}, Hex(0x05070a, 0.85f), Hex(0x0e1318, 0.85f)));
    c.StrokeRoundRect(x, y, w, h, r, 1, Hex(0x000000, 0.6f));
    c.FillRect(x + r, y + h - 1, w - 2 * r, 1, WithAlpha(pal::STEEL, 0.5f));
}

// A raised panel face with a steel rim.
void Plate(Canvas& c, float x, float y, float w, float h, float r) {
    c.FillRoundRect(x, y, w, h, r, Paint::Linear({0, y}, {0, y + h}, pal::SLATE_2, pal::SLATE_0));
    c.StrokeRoundRect(x + 0.5f, y + 0.5f, w - 1, h - 1, r, 1, WithAlpha(pal::STEEL, 0.8f));
    c.FillRect(x + r, y + 1.5f, w - 2 * r, 1, Hex(0xffffff, 0.08f));
}

void DrawRotatedText(Canvas& c, const std::string& s, float cx, float cy, const TextStyle& st,
                     float angle) {
    int ox = 0, oy = 0;
    Canvas t = RenderText(s, st, &ox, &oy);
    c.Save();
    c.Translate(cx, cy);
    c.Rotate(angle);
    c.DrawTransformed(t, 0, 0, t.Width() * 0.5f, t.Height() * 0.5f);
    c.Restore();
}

bool WritePanel(const std::string& out, const Words& w) {
    Canvas c(1280, 720);
    // Top band with a drop shadow onto the field.
    Canvas band(1280, 100);
    band.FillRect(0, 0, 1280, 70, Paint::Linear({0, 0}, {0, 70}, pal::SLATE_2, pal::SLATE_0));
    band.FillRoundRect(548, 40, 184, 56, 8,
                       Paint::Linear({0, 60}, {0, 96}, pal::SLATE_1, pal::SLATE_0));  // enemies tab
    band.NoiseShade(3, 0.05f, 17, 2);
    c.DrawWithShadow(band, 0, 0, 0, 4, 4, Hex(0x000000, 0.6f));
    c.FillRect(0, 69, 548, 1.5f, WithAlpha(pal::AMBER, 0.8f));
    c.FillRect(732, 69, 548, 1.5f, WithAlpha(pal::AMBER, 0.8f));
    c.StrokeRoundRect(548.5f, 40, 183, 55.5f, 8, 1.2f, WithAlpha(pal::AMBER, 0.8f));
    c.FillRect(549.5f, 60, 181, 10, Paint::Linear({0, 60}, {0, 70}, pal::SLATE_1, pal::SLATE_1));

    // Score.
    Recess(c, 132, 6, 204, 58, 6);
    DrawText(c, "SCORE", 22, 14, Label(22, pal::AMBER, Align::LEFT, Face::SANS_BOLD));
    DrawText(c, "POINTS", 24, 42, Label(11, pal::TEXT_DIM));
    // Combo area (the combo plate is its own picture).
    c.FillRect(344, 12, 1, 46, WithAlpha(pal::STEEL, 0.4f));
    // Timer.
    Recess(c, 560, 3, 164, 64, 7);
    DrawText(c, "TIME", 684, 10, Label(13, pal::CYAN));
    c.FillCircle(609, 27, 2.6f, pal::AMBER);  // colon between minutes and seconds
    c.FillCircle(609, 45, 2.6f, pal::AMBER);
    c.FillCircle(678.5f, 58, 1.8f, pal::AMBER_DEEP);  // decimal point
    // Enemies left, under the timer.
    Recess(c, 650, 73, 38, 21, 4);
    DrawText(c, w(place::HOSTILES_LEFT, story::LABELS.hostilesLeft), 644, 76,
             Label(13, pal::TEXT_DIM, Align::RIGHT));
    // Weapon blocks.
    for (int b = 0; b < 2; ++b) {
        float x = 737 + 275 * b;
        Recess(c, x + 15, 6, 56, 58, 5);    // weapon picture
        Recess(c, x + 93, 6, 52, 25, 4);    // reserve
        Recess(c, x + 170, 29, 52, 35, 4);  // magazine
        DrawText(c, "RESERVE", x + 104, 33, Label(10, pal::TEXT_DIM));
        DrawText(c, b == 0 ? "IN HAND" : "STANDBY", x + 104, 47,
                 Label(11, b == 0 ? pal::AMBER : pal::STEEL_LIGHT));
        if (b == 1)
            c.FillRect(x - 3, 10, 1, 50, WithAlpha(pal::STEEL, 0.5f));
    }
    // Side gauges: skill on the left, health on the right.
    struct Gauge {
        float x;
        const char* label;
        Rgba col;
    };
    for (Gauge g : {Gauge{12, "SKILL", pal::VIOLET}, Gauge{1241, "HP", pal::GREEN}}) {
        Plate(c, g.x - 6, 74, 39, 630, 8);
        Recess(c, g.x - 2, 92, 31, 606, 4);
        DrawText(c, g.label, g.x + 13.5f, 76, Label(12, g.col, Align::CENTER, Face::SANS_BOLD));
        for (int i = 1; i < 4; ++i)
            c.FillRect(g.x + 29, 96 + i * 150, 3, 1, WithAlpha(pal::STEEL_LIGHT, 0.7f));
    }
    Plate(c, 45, 520, 28, 160, 5);
    Recess(c, 48, 525, 22, 150, 3);
    return art::Save(c, out, w.Folder() + "Image\\sys\\gameT.png");
}

// A gauge strip 27 x 600, read from the bottom.
Canvas GaugeStrip(Rgba bottom, Rgba mid, Rgba top, float glow) {
    Canvas c(27, 600);
    Paint p = Paint::Linear({0, 600}, {0, 0}, bottom, top);
    p.Stop(0.5f, mid);
    c.FillRect(0, 0, 27, 600, p);
    // Rounded bevel across the width.
    c.FillRect(0, 0, 27, 600,
               Paint::Linear({0, 0}, {27, 0}, Hex(0xffffff, 0.25f), Hex(0x000000, 0.35f)));
    c.FillRect(3, 0, 4, 600, Hex(0xffffff, 0.18f + glow * 0.2f));
    for (int y = 20; y < 600; y += 20)
        c.FillRect(0, float(y), 27, 1.2f, Hex(0x000000, 0.35f));
    c.FillRect(0, 0, 1, 600, Hex(0x000000, 0.5f));
    c.FillRect(26, 0, 1, 600, Hex(0x000000, 0.5f));
    return c;
}

bool WriteGauges(const std::string& out) {
    bool ok = art::Save(GaugeStrip(Hex(0xd8302a), Hex(0xe8c02a), Hex(0x4ad86a), 0), out,
                        "Image\\sys\\Gauge_Health_a.png");
    ok = art::Save(GaugeStrip(Hex(0x3a1a8a), Hex(0x6a3ac8), Hex(0x9a70ff), 0), out,
                   "Image\\sys\\Gauge_Skill_a.png") &&
         ok;
    ok = art::Save(GaugeStrip(Hex(0x1aa0d0), Hex(0x5ae0ff), Hex(0xe8fcff), 1), out,
                   "Image\\sys\\Gauge_Skill_b.png") &&
         ok;
    return ok;
}

bool WriteGuns(const std::string& out) {
    Canvas s(500, 150);
    for (int w = 0; w < 22; ++w) {
        CellScope cell(s, (w % 10) * 50, (w / 10) * 50, 50, 50);
        DrawGunSide(s, w, 2, 6, 46, 38, Hex(0xb8c2cc), Hex(0xf0f6fa));
    }
    return art::Save(s, out, "Image\\sys\\Guns.png");
}

bool WriteSkillBars(const std::string& out) {
    bool ok = true;
    for (int ready = 0; ready < 2; ++ready) {
        Canvas s(80, 148);
        for (int k = 0; k < 4; ++k) {
            CellScope cell(s, k * 20, 0, 20, 148);
            Rgba col = SKILL_COL[k];
            if (ready) {
                s.FillRoundRect(
                    1, 1, 18, 146, 4,
                    Paint::Linear({0, 0}, {20, 0}, Lighten(col, 0.3f), Darken(col, 0.2f)));
                s.Glow(10, 74, 60, Hex(0xffffff, 0.25f));
                TextStyle st = Label(13, Hex(0x0a0c10), Align::LEFT, Face::SANS_BOLD);
                DrawRotatedText(s, std::string(SKILL_SHORT[k]) + " READY", 10, 74, st, -PI / 2);
            } else {
                s.FillRoundRect(1, 1, 18, 146, 4, Darken(col, 0.75f));
                s.StrokeRoundRect(1.5f, 1.5f, 17, 145, 4, 1, WithAlpha(col, 0.7f));
                DrawRotatedText(s, SKILL_SHORT[k], 10, 74,
                                Label(13, col, Align::LEFT, Face::SANS_BOLD), -PI / 2);
            }
        }
        ok = art::Save(s, out, ready ? "Image\\sys\\SkillBar2.png" : "Image\\sys\\SkillBar1.png") &&
             ok;
    }
    return ok;
}

bool WriteMarks(const std::string& out) {
    bool ok = true;
    // Highlight of the weapon in hand, drawn at (737, 10) over its block.
    Canvas h(234, 56);
    h.FillRoundRect(0.5f, 0.5f, 233, 55, 5, Hex(0xffb02e, 0.07f));
    for (int k = 0; k < 4; ++k) {
        float x = (k % 2) ? 233 : 1, y = (k / 2) ? 55 : 1, sx = (k % 2) ? -1 : 1,
              sy = (k / 2) ? -1 : 1;
        h.Polyline({{x, y + sy * 10}, {x, y}, {x + sx * 14, y}}, 2.2f, pal::AMBER);
    }
    h.FillPolygon({{4, 20}, {12, 28}, {4, 36}}, pal::AMBER);
    ok = art::Save(h, out, "Image\\sys\\Thumb_Equip.png") && ok;

    Canvas r(72, 20);
    r.FillRoundRect(0.5f, 0.5f, 71, 19, 3, Hex(0x2a1a04, 0.9f));
    r.StrokeRoundRect(0.5f, 0.5f, 71, 19, 3, 1, pal::AMBER);
    DrawText(r, "RELOAD", 36, 2, Label(13, pal::AMBER_LIGHT, Align::CENTER, Face::SANS_BOLD));
    ok = art::Save(r, out, "Image\\sys\\Reloading.png") && ok;

    // Drawn at (792, 37) over the lower part of the weapon picture.
    Canvas e(44, 18);
    e.FillRoundRect(0.5f, 0.5f, 43, 17, 3, Hex(0x2a0606, 0.9f));
    e.StrokeRoundRect(0.5f, 0.5f, 43, 17, 3, 1, pal::RED);
    DrawText(e, "EMPTY", 22, 2, Label(12, Hex(0xff8a80), Align::CENTER, Face::CONDENSED));
    ok = art::Save(e, out, "Image\\sys\\Empty.png") && ok;

    // Frozen time: cracked ice over the timer, drawn at (561, 7).
    Canvas k(162, 60);
    k.FillRoundRect(1, 1, 160, 58, 6,
                    Paint::Linear({0, 0}, {0, 60}, Hex(0x9eeeff, 0.28f), Hex(0x3fd6f5, 0.12f)));
    Rng rr(1234);
    Vec2 hit{52, 26};
    for (int i = 0; i < 11; ++i) {
        float a = i * 0.571f + rr.Uniform(-0.2f, 0.2f);
        std::vector<Vec2> pts{hit};
        Vec2 p = hit;
        for (int s = 0; s < 6; ++s) {
            a += rr.Uniform(-0.35f, 0.35f);
            p = art::Polar(p.x, p.y, rr.Uniform(8, 16), a);
            pts.push_back(p);
        }
        k.Polyline(pts, 1.2f, Hex(0xffffff, 0.85f));
    }
    for (int ring = 1; ring <= 2; ++ring)
        k.StrokeCircle(hit.x, hit.y, 9.0f * ring, 0.8f, Hex(0xffffff, 0.5f));
    k.StrokeRoundRect(1, 1, 160, 58, 6, 1.5f, Hex(0x9eeeff, 0.9f));
    ok = art::Save(k, out, "Image\\sys\\TimeCrack.png") && ok;
    return ok;
}

// The combo plate at (310, 15): the digits land at x 50..110 of it, the label after them.
bool WriteComboPlate(const std::string& out, const Words& w) {
    Canvas t(250, 48);
    t.FillRoundRect(40, 1, 206, 46, 6,
                    Paint::Linear({40, 0}, {246, 0}, Hex(0x0e1318, 0.85f), Hex(0x0e1318, 0.2f)));
    t.FillRect(40, 1, 3, 46, pal::AMBER);
    DrawText(t, "COMBO", 116, 5, Label(22, pal::AMBER, Align::LEFT, Face::SANS_BOLD));
    DrawText(t, w(place::COMBO_BONUS, story::LABELS.comboBonus), 117, 30,
             Label(LabelSize(w, 11), pal::TEXT_DIM));
    return art::Save(t, out, w.Folder() + "Image\\sys\\ComboTable.png");
}

}  // namespace

bool WriteHudPictures(const std::string& out) {
    bool ok = WriteGauges(out);
    ok = WriteGuns(out) && ok;
    ok = WriteSkillBars(out) && ok;
    ok = WriteMarks(out) && ok;
    return ok;
}

bool WriteHudWordPictures(const std::string& out, const Words& w) {
    bool ok = WritePanel(out, w);
    ok = WriteComboPlate(out, w) && ok;
    return ok;
}
