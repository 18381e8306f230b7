// The 22 weapons as side-view silhouettes: each built from a receiver, barrel, stock,
// magazine, grip and optional sight, handguard, bipod or launcher tube, so every weapon
// reads differently at 50 x 50.
#include <algorithm>
#include <cmath>

#include "art_battle.h"
#include "art_battle_draw.h"

namespace {

// FIXED, SKELETON and PAD add a 22-unit stock to the gun's length. NO_STOCK adds nothing.
enum Stock { NO_STOCK, FIXED, SKELETON, PAD };
// STRAIGHT, CURVED, DRUM and BOX hang below the receiver. TUBE lies under the barrel, and CYLINDER
// sits on the receiver. PISTOL_MAG and NO_MAG draw nothing.
enum Mag { NO_MAG, STRAIGHT, CURVED, DRUM, BOX, TUBE, CYLINDER, PISTOL_MAG };
enum Sight { NO_SIGHT, DOT, SCOPE, LONG_SCOPE };

// One weapon's silhouette recipe. The lengths are summed and centred in the frame by DrawGunSide.
struct GunShape {
    const char* name;
    float body;    // receiver length (units of a 100-unit-long frame)
    float barrel;  // barrel length beyond the receiver
    float height;  // receiver height
    float bore;    // barrel thickness
    Stock stock;
    Mag mag;
    Sight sight;
    bool handguard, bipod, tube;  // tube: a wide launcher barrel
};

// Rifles are long, handguns short; the frame is later fitted to the box by its length.
const GunShape GUNS[22] = {
    {"Burst Carbine", 34, 26, 11, 3, FIXED, CURVED, DOT, true, false, false},
    {"Assault Rifle", 36, 30, 11, 3, FIXED, CURVED, NO_SIGHT, true, false, false},
    {"PDW", 30, 14, 12, 3, SKELETON, STRAIGHT, DOT, false, false, false},
    {"Compact Rifle", 32, 22, 11, 3, SKELETON, CURVED, DOT, true, false, false},
    {"Drum LMG", 38, 34, 13, 4, FIXED, DRUM, NO_SIGHT, true, true, false},
    {"Battle Rifle", 38, 34, 12, 3.5f, FIXED, BOX, SCOPE, true, false, false},
    {"GPMG", 40, 36, 13, 4, FIXED, BOX, NO_SIGHT, true, true, false},
    {"Heavy MG", 44, 40, 15, 5, PAD, BOX, NO_SIGHT, false, true, false},
    {"Belt MG", 42, 38, 14, 4, FIXED, BOX, DOT, true, true, false},
    {"Pistol", 22, 4, 10, 3, NO_STOCK, PISTOL_MAG, NO_SIGHT, false, false, false},
    {"Machine Pistol", 24, 8, 10, 3, NO_STOCK, STRAIGHT, NO_SIGHT, false, false, false},
    {"Auto Shotgun", 38, 30, 13, 4.5f, FIXED, BOX, NO_SIGHT, true, false, false},
    {"Pump Shotgun", 34, 36, 11, 4.5f, FIXED, TUBE, NO_SIGHT, true, false, false},
    {"Marksman Rifle", 38, 38, 11, 3, FIXED, BOX, SCOPE, true, false, false},
    {"Bolt Sniper", 40, 48, 11, 3, FIXED, BOX, LONG_SCOPE, false, true, false},
    {"Semi Sniper", 40, 44, 12, 3, SKELETON, BOX, LONG_SCOPE, true, false, false},
    {"Magnum Revolver", 20, 16, 11, 4, NO_STOCK, CYLINDER, NO_SIGHT, false, false, false},
    {"Throwing Knives", 0, 0, 0, 0, NO_STOCK, NO_MAG, NO_SIGHT, false, false, false},
    {"HEAT Launcher", 36, 26, 14, 9, FIXED, NO_MAG, DOT, false, false, true},
    {"Ring Launcher", 34, 18, 20, 7, FIXED, CYLINDER, NO_SIGHT, false, false, true},
    {"Missile Pod", 46, 6, 20, 0, NO_STOCK, NO_MAG, DOT, false, false, false},
    {"40mm Launcher", 30, 22, 12, 10, FIXED, NO_MAG, NO_SIGHT, false, false, true},
};

// Knives: three blades fanned.
void DrawKnives(Canvas& c, Rgba body, Rgba rim) {
    // Three blades are drawn at rotations -0.45, -0.1 and 0.25 about (50, 30). Save and Restore
    // keep each blade's transform from building on the previous one.
    for (int k = -1; k <= 1; ++k) {
        c.Save();
        c.Translate(50, 30);
        c.Rotate(k * 0.35f - 0.1f);
        // The rim-coloured outline is drawn first, and a lighter inner blade 1.5 units narrower is
        // drawn over it. Then come the guard and the darker handle.
        c.FillPolygon({{-4, 12}, {4, 12}, {3, -26}, {0, -34}, {-3, -26}}, rim);
        c.FillPolygon({{-2.5f, 10}, {2.5f, 10}, {1.5f, -25}, {0, -31}, {-1.5f, -25}},
                      Lighten(body, 0.5f));
        c.FillRoundRect(-5, 12, 10, 4, 1.5f, body);
        c.FillRoundRect(-3, 16, 6, 14, 2, Darken(body, 0.2f));
        c.Restore();
    }
}

}  // namespace

const char* WeaponName(int w) {
    // Any index outside 0 to 21 yields an empty name rather than reading past the table.
    return (w >= 0 && w < 22) ? GUNS[w].name : "";
}

void DrawGunSide(Canvas& dst, int weapon, float x, float y, float w, float h, Rgba body, Rgba rim) {
    // An out-of-range weapon draws nothing.
    if (weapon < 0 || weapon >= 22)
        return;
    const GunShape& g = GUNS[weapon];
    // Draw into a 100 x 60 frame, then fit it into the box keeping proportions.
    Canvas c(200, 120);
    c.Save();
    c.ScaleBy(2);
    // Weapon 17 has an all-zero shape in the table, so it uses the knife drawing instead.
    if (weapon == 17) {
        DrawKnives(c, body, rim);
    } else {
        // Length is receiver + barrel + 22 for a stock, centred in 100 units. The Assault Rifle
        // gives 36 + 30 + 22 = 88, so x0 = 6 and the receiver starts at 28. The Pistol gives 26,
        // so x0 = rx = 37.
        float total = g.body + g.barrel + (g.stock == NO_STOCK ? 0 : 22);
        float x0 = (100 - total) * 0.5f;
        float rx = x0 + (g.stock == NO_STOCK ? 0 : 22);  // receiver start
        float ry = 24;                                   // receiver top
        Rgba dark = Darken(body, 0.25f);
        // Stock.
        switch (g.stock) {
            case FIXED:
                c.FillPolygon({{rx, ry + 2},
                               {rx - 22, ry + 4},
                               {rx - 22, ry + g.height + 6},
                               {rx - 16, ry + g.height + 6},
                               {rx, ry + g.height}},
                              body);
                break;
            case SKELETON:
                c.Polyline({{rx, ry + 3},
                            {rx - 20, ry + 4},
                            {rx - 20, ry + g.height + 4},
                            {rx, ry + g.height - 1}},
                           3, body);
                break;
            case PAD:
                c.FillRect(rx - 14, ry + 3, 14, 4, dark);
                c.FillRoundRect(rx - 22, ry - 1, 8, g.height + 6, 2, body);
                break;
            case NO_STOCK:
                break;
        }
        // Magazine below the receiver.
        float mx = rx + g.body * 0.45f;
        float my = ry + g.height - 1;
        switch (g.mag) {
            case STRAIGHT:
                c.FillRect(mx, my, 6, 16, dark);
                break;
            case CURVED:
                c.FillPolygon({{mx, my}, {mx + 7, my}, {mx + 11, my + 15}, {mx + 4, my + 17}},
                              dark);
                break;
            case DRUM:
                c.FillCircle(mx + 4, my + 9, 10, dark);
                c.StrokeCircle(mx + 4, my + 9, 6, 1.5f, body);
                break;
            case BOX:
                c.FillRoundRect(mx - 2, my, 12, 11, 1.5f, dark);
                break;
            case TUBE:
                // The tube magazine runs from the receiver's front along the barrel and stops 6
                // units short of its length. For the Pump Shotgun, that is 30 units.
                c.FillRoundRect(rx + g.body, ry + g.height - 5, g.barrel - 6, 5, 2, dark);
                break;
            case CYLINDER:
                // The cylinder covers 30% to 75% of the receiver and stands 1 unit above it and 2
                // below.
                c.FillRoundRect(rx + g.body * 0.3f, ry - 1, g.body * 0.45f, g.height + 3, 3, dark);
                break;
            case PISTOL_MAG:
                break;
            case NO_MAG:
                break;
        }
        // Pistol grip and trigger guard.
        float gx = rx + (g.stock == NO_STOCK ? g.body * 0.15f : g.body * 0.22f);
        c.FillPolygon({{gx, ry + g.height - 1},
                       {gx + 7, ry + g.height - 1},
                       {gx + 4, ry + g.height + 13},
                       {gx - 4, ry + g.height + 12}},
                      body);
        c.StrokeCircle(gx + 10, ry + g.height + 2, 4, 1.5f, body);
        // Receiver and barrel.
        if (weapon == 20) {
            // A box of missile tubes on a grip.
            c.FillRoundRect(rx, ry - 8, g.body, g.height + 8, 3, body);
            // Tube mouths are placed in rows 8 units apart near the front of the box.
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 2; ++j)
                    c.FillCircle(rx + g.body - 4 - j * 0.0f, ry - 2 + i * 8 + j * 0.0f, 2.5f, dark);
            // A rim-coloured strip marks the front face of the pod.
            c.FillRect(rx + g.body - 2, ry - 6, 4, g.height + 4, rim);
        } else {
            // The barrel starts 2 units below the receiver's top. Launcher tubes are raised by 0.3
            // of their bore, so HEAT's bore of 9 puts its top at ry - 0.7.
            c.FillRoundRect(rx, ry, g.body, g.height, 2, body);
            float by = ry + 2 + (g.tube ? -g.bore * 0.3f : 0);
            // A tube barrel reaches 6 units back into the receiver with rounded corners. A plain
            // barrel overlaps by only 2 units.
            if (g.tube)
                c.FillRoundRect(rx + g.body - 6, by, g.barrel + 6, g.bore, 2, body);
            else
                c.FillRect(rx + g.body - 2, by, g.barrel + 2, g.bore, body);
            // The handguard covers the first 55% of the barrel.
            if (g.handguard)
                c.FillRoundRect(rx + g.body - 2, ry + 1, g.barrel * 0.55f, g.height - 3, 2, dark);
            // Muzzle.
            c.FillRect(rx + g.body + g.barrel - 3, by - 1, 4, g.bore + 2, rim);
        }
        // Top rim light.
        c.FillRect(rx + 2, ry, std::max(0.0f, g.body - 4), 1.2f, rim);
        // Sight.
        switch (g.sight) {
            case DOT:
                // The dot sight is a small box at 45% of the receiver, with a red dot at its front
                // end.
                c.FillRoundRect(rx + g.body * 0.45f, ry - 5, 8, 5, 1.5f, dark);
                c.FillCircle(rx + g.body * 0.45f + 6.5f, ry - 3, 1.2f, pal::RED);
                break;
            case SCOPE:
            case LONG_SCOPE: {
                // Scopes are 18 or 26 units long, standing on two mounts 3 units high, with a
                // rim-coloured lens at the front.
                float sl = g.sight == SCOPE ? 18 : 26;
                float sx = rx + g.body * 0.25f;
                c.FillRect(sx + 3, ry - 3, 3, 3, dark);
                c.FillRect(sx + sl - 6, ry - 3, 3, 3, dark);
                c.FillRoundRect(sx, ry - 8, sl, 5, 2.5f, dark);
                c.FillRect(sx + sl - 2, ry - 9, 3, 7, rim);
                break;
            }
            case NO_SIGHT:
                break;
        }
        if (g.bipod) {
            // The bipod's legs splay 4 units each way from a point halfway along the barrel.
            float bx = rx + g.body + g.barrel * 0.5f;
            c.Line(bx, ry + 4, bx - 4, ry + 20, 1.8f, dark);
            c.Line(bx, ry + 4, bx + 4, ry + 20, 1.8f, dark);
        }
    }
    c.Restore();
    // Fit the length the weapon uses into the box (short guns drawn larger).
    float used = weapon == 17 ? 56.0f : g.body + g.barrel + (g.stock == NO_STOCK ? 0 : 22) + 4;
    // The scale is fitted to the length actually used, plus 4, and to a height of 46. A 50 × 50
    // box gives the Assault Rifle min(50/92, 50/46) = 0.54 and the Pistol min(50/30, 50/46) =
    // 1.09, so short guns are limited by height.
    float k = std::min(w / used, h / 46.0f);
    dst.Save();
    dst.Translate(x + w * 0.5f, y + h * 0.5f);
    // The extra 0.5 undoes the canvas's doubling.
    dst.ScaleBy(k * 0.5f);
    dst.DrawTransformed(c, 0, 0, 100, 68);
    dst.Restore();
}
