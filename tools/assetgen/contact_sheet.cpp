// Review sheets: every picture of a generated set, on a checkerboard that shows its
// transparency, fitted into a labelled tile (divided pictures with their cell grid), packed
// row by row onto sheets of about 1600 x 1200: FILE.png, FILE_2.png, ... A language sheet
// shows only the pictures with words, as that language shows them.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "assetgen.h"
#include "canvas.h"
#include "images.h"
#include "palette.h"

namespace {

constexpr int SHEET_W = 1600, SHEET_H = 1200, PAD = 10, LABEL = 16;

// Nearest-neighbour enlargement for small pictures (pixels stay visible).
Canvas Enlarge(const Canvas& src, int k) {
    // Each output pixel (x, y) copies source pixel (x / k, y / k), so with k = 3 a 16 x 16 picture
    // becomes 48 x 48 and every source pixel fills a 3 x 3 block. k must be at least 1: with 0 the
    // canvas has no size and the division by k is undefined.
    Canvas out(src.Width() * k, src.Height() * k);
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x) {
            const float* s = src.Px(x / k, y / k);
            float* d = out.Px(x, y);
            // All four channels are copied, alpha included, so transparent pixels stay transparent
            // in the enlargement.
            for (int c = 0; c < 4; ++c)
                d[c] = s[c];
        }
    return out;
}

// label is drawn above the picture. across and down are the cell counts of a divided picture, and
// across 0 means the tile gets no grid.
struct Tile {
    std::string label;
    Canvas pic;
    int across, down;
};

// Fits the picture into a maxW x maxH box and returns a tile: a label strip on top, then the
// fitted picture over a checkerboard, with the cell grid over it for a divided picture.
Canvas MakeTile(const Tile& t, int maxW, int maxH) {
    const Canvas& p = t.pic;
    Canvas fitted;
    // k is the largest scale that keeps both sides inside the box. A 32 x 24 picture in 256 x 256
    // gives k = min(8, 10.67) = 8 and is enlarged by min(4, 8) = 4 to 128 x 96. A 1280 x 720
    // picture in 520 x 300 gives k = min(0.406, 0.417) = 0.406 and is shrunk to 520 x 292.
    float k = std::min(float(maxW) / p.Width(), float(maxH) / p.Height());
    // Only pictures of at most 64 x 64 are enlarged, by a whole factor of at most 4. Pictures that
    // already fit, such as a 100 x 100 one with k = 2.56, keep their own size. Only pictures too
    // large for the box are shrunk, with each side kept at least 1 pixel.
    if (k >= 2 && p.Width() <= 64 && p.Height() <= 64)
        fitted = Enlarge(p, std::min(4, int(k)));
    else if (k < 1)
        fitted = p.Resized(std::max(1, int(p.Width() * k)), std::max(1, int(p.Height() * k)));
    else
        fitted = p;
    // The tile is at least 120 pixels wide even for a narrower picture, and its height is the
    // picture plus LABEL + 4.
    int w = std::max(fitted.Width(), 120), h = fitted.Height() + LABEL + 4;
    Canvas tile(w, h);
    tile.Clear(pal::SLATE_1);
    // Checkerboard behind the picture.
    for (int y = 0; y < fitted.Height(); ++y)
        for (int x = 0; x < fitted.Width(); ++x) {
            // 8 x 8 squares alternate between two greys. The board covers only the fitted
            // picture's area, so the rest of a 120-wide tile beside a narrow picture keeps the
            // slate fill.
            bool dark = ((x / 8) + (y / 8)) % 2;
            tile.Plot(x, y + LABEL + 2, dark ? Hex(0x3a3f45) : Hex(0x5a6068), 1);
        }
    // The picture is drawn after the board so the board shows through its transparent pixels. It
    // starts LABEL + 2 pixels down, below the label.
    tile.Draw(fitted, 0, LABEL + 2);
    if (t.across > 0) {
        float cw = float(fitted.Width()) / t.across, ch = float(fitted.Height()) / t.down;
        for (int i = 1; i < t.across; ++i)
            tile.FillRect(i * cw, LABEL + 2, 1, float(fitted.Height()), Hex(0x3fd6f5, 0.5f));
        for (int j = 1; j < t.down; ++j)
            tile.FillRect(0, LABEL + 2 + j * ch, float(fitted.Width()), 1, Hex(0x3fd6f5, 0.5f));
    }
    TextStyle st;
    st.face = Face::CONDENSED;
    st.size = 11;
    st.paint = pal::TEXT;
    // The label sits at (2, 1), inside the LABEL-high strip above the picture.
    DrawText(tile, t.label, 2, 1, st);
    return tile;
}

// Sheet 1 keeps the given path. Later sheets put _n before the extension in the same folder, so
// for out/review.png sheet 3 is out/review_3.png.
std::string SheetName(const std::string& base, int n) {
    if (n == 1)
        return base;
    std::filesystem::path p(base);
    std::string stem = p.stem().string(), ext = p.extension().string();
    std::filesystem::path out = p.parent_path() / (stem + "_" + std::to_string(n) + ext);
    return out.string();
}

// A picture that cannot be read becomes a 1 x 1 canvas, so a missing file does not stop a mock
// frame from being drawn.
Canvas Load(const std::string& dataDir, const char* path) {
    Canvas c;
    if (!c.ReadPng(JoinPath(dataDir, path)))
        c = Canvas(1, 1);
    return c;
}

// Cell k of a sheet of cells cw x ch.
Canvas Cell(const Canvas& sheet, int k, int cw, int ch) {
    // Draws the whole sheet shifted so that cell k lands at (0, 0) of a cw x ch canvas, with cells
    // numbered row by row. For LockonTag (320 wide, 64 x 64 cells) across is 5, so k = 12 is
    // column 2 of row 2 and the sheet is drawn at (-128, -128).
    Canvas c(cw, ch);
    // across is at least 1, so a sheet narrower than one cell does not divide by zero; it then
    // counts one cell per row.
    int across = std::max(1, sheet.Width() / cw);
    c.Draw(sheet, -(k % across) * cw, -(k / across) * ch);
    return c;
}

// Draws c on f centred at (x, y), turned by angle, as the battle draws its sprites.
void DrawCentred(Canvas& f, const Canvas& c, float x, float y, float angle) {
    // Save and Restore keep the translation and rotation to this one picture. Without Restore,
    // every later draw on f would be moved and turned too.
    f.Save();
    f.Translate(x, y);
    f.Rotate(angle);
    f.DrawTransformed(c, 0, 0, c.Width() * 0.5f, c.Height() * 0.5f);
    f.Restore();
}

// A made-up battle frame put together from the set, the way the battle draws it, so the
// panel, figures and sprites can be judged together.
Canvas MockBattle(const std::string& d) {
    // Pieces are drawn back to front: background, ground marks and drops, enemies, shots, player
    // and effects, and the panel last, so later pieces cover earlier ones.
    Canvas f(1280, 720);
    f.Draw(Load(d, "Image\\bg\\m_a_02.png"), 0, 0);
    auto centred = [&](const Canvas& c, float x, float y, float angle) {
        DrawCentred(f, c, x, y, angle);
    };
    centred(Load(d, "Image\\sys\\GrHBloodStain.png"), 300, 500, 0.5f);
    centred(Load(d, "Image\\sys\\expl_eff.png"), 900, 560, 0);
    Canvas drop = Load(d, "Image\\sys\\item_drop.png");
    for (int k = 0; k < 3; ++k) {
        // Three drops 40 pixels apart at x = 420, 460 and 500. Each sits on an item glow turned 0,
        // 0.3 and 0.6 radians, and uses cell k of the drop sheet.
        centred(Load(d, "Image\\sys\\eff_item.png"), 420.0f + k * 40, 620, 0.3f * k);
        centred(Cell(drop, k, 16, 16), 420.0f + k * 40, 620, 0);
    }
    // Names and positions pair by index. The loop reads eight entries from all three arrays, so
    // they must stay the same length.
    const char* enemies[] = {"e_04", "e_05", "e_06", "e_07", "e_00", "e_09", "e_14", "e_20"};
    float ex[] = {300, 420, 980, 1050, 200, 760, 560, 1120},
          ey[] = {250, 330, 250, 520, 420, 200, 200, 380};
    for (int i = 0; i < 8; ++i) {
        std::string p = std::string("Image\\ch\\enemy\\") + enemies[i] + ".png";
        // The angle points from the enemy towards the screen centre (640, 360), plus a quarter
        // turn of 1.5708. For the enemy at (300, 250), atan2(110, 340) is about 0.313, so it is
        // drawn turned about 1.884 radians.
        float a = std::atan2(360 - ey[i], 640 - ex[i]) + 1.5708f;
        centred(Load(d, p.c_str()), ex[i], ey[i], a);
        // A 25 x 4 red bar whose left edge is 12 pixels left of the enemy's centre and whose top
        // is 28 pixels above it.
        f.FillRect(ex[i] - 12, ey[i] - 28, 25, 4, Hex(0xc82a22));
    }
    // Shots flying to the upper right from the player.
    Canvas shot = Load(d, "Image\\sys\\shot\\01_556.png");
    // Three shots in steps of 40 * 0.7 = 28 pixels to the right and up from (640, 360): at (668,
    // 332), (696, 304) and (724, 276), each turned 0.785 radians like the player.
    for (int i = 1; i <= 3; ++i) {
        f.Save();
        f.Translate(640 + i * 40 * 0.7f, 360 - i * 40 * 0.7f);
        f.Rotate(0.785f);
        f.DrawTransformed(shot, 0, 0, 8, 8);
        f.Restore();
    }
    centred(Load(d, "Image\\ch\\player\\a_00.png"), 640, 360, 0.785f);
    Canvas flash = Load(d, "Image\\sys\\shot\\Muzzleflash.png");
    f.Save();
    f.Translate(640, 360);
    f.Rotate(0.785f);
    // Cell 1 of the flash sheet is turned with the player. The point (25, 75) of the 50 x 100 cell
    // is put on the player's centre.
    f.DrawTransformed(Cell(flash, 1, 50, 100), 0, 0, 25, 75);
    f.Restore();
    // Cell 8 of the 5 x 6 explosion sheet is column 3 of row 1.
    centred(Cell(Load(d, "Image\\sys\\expl_160x160.png"), 8, 160, 160), 1000, 420, 0);
    centred(Cell(Load(d, "Image\\sys\\LockonTag.png"), 12, 64, 64), 860, 640, 0.785f);
    centred(Load(d, "Image\\sys\\attack\\02_bow1.png"), 520, 330, 1.2f);
    f.Line(640 + 19, 360 - 19, 860, 140, 1, Hex(0xff0000));
    centred(Load(d, "Image\\sys\\SIGHT03.png"), 860, 140, 0);
    centred(Cell(Load(d, "Image\\sys\\CrossHair_a.png"), 5, 50, 50), 860, 140, 0);
    Canvas bullet = Load(d, "Image\\sys\\Bullet.png");
    // 24 bullets in columns of 17. Each full column moves 3 pixels left, and each step within a
    // column moves 2 pixels up. So i = 0 is at (834, 154), i = 16 at (834, 122), and i = 17 starts
    // the second column at (831, 154).
    for (int i = 0; i < 24; ++i)
        f.Draw(bullet, 860 - 26 - 3 * (i / 17), 140 + 14 - 2 * (i % 17));
    Canvas bar = Load(d, "Image\\sys\\ReloadingBar.png");
    // The bar is stamped 20 times at x = 880, moving up one pixel each time from y = 157 to y =
    // 138.
    for (int i = 0; i < 20; ++i)
        f.Draw(bar, 860 + 20, 140 + 17 - i);
    // The panel and its figures.
    f.Draw(Load(d, "Image\\sys\\gameT.png"), 0, 0);
    // Each digit sheet is ten cells in one row in the catalogue, and the figures below pick a
    // digit's cell by its index.
    Canvas n10 = Load(d, "Image\\sys\\Number_10x16.png"),
           n32 = Load(d, "Image\\sys\\Number_32x56.png"),
           n27 = Load(d, "Image\\sys\\Number_27x47.png"),
           n11 = Load(d, "Image\\sys\\Number_11x17.png"),
           n15 = Load(d, "Image\\sys\\Number_15x29.png"),
           n20 = Load(d, "Image\\sys\\Number_20x42_1.png");
    int left[3] = {0, 4, 2};
    for (int i = 0; i < 3; ++i)
        f.Draw(Cell(n10, left[i], 10, 16), 653 + 10 * i, 76);
    // Three full-size digits, then two cells drawn at half size with their top-left corners at
    // (680, 35) and (696, 35), each taking 16 x 28 pixels.
    f.Draw(Cell(n32, 2, 32, 56), 568, 7);
    f.Draw(Cell(n32, 3, 32, 56), 614, 7);
    f.Draw(Cell(n32, 7, 32, 56), 646, 7);
    f.Save();
    f.Translate(680, 35);
    f.ScaleBy(0.5f);
    f.DrawTransformed(Cell(n32, 4, 32, 56), 0, 0, 0, 0);
    f.Restore();
    f.Save();
    f.Translate(696, 35);
    f.ScaleBy(0.5f);
    f.DrawTransformed(Cell(n32, 1, 32, 56), 0, 0, 0, 0);
    f.Restore();
    // Seven score digits, 27 pixels apart, at x = 140, 167, ... up to 302.
    int score[7] = {0, 1, 2, 4, 6, 5, 0};
    for (int i = 0; i < 7; ++i)
        f.Draw(Cell(n27, score[i], 27, 47), 140 + 27 * i, 11);
    f.Draw(Load(d, "Image\\sys\\ComboTable.png"), 310, 15);
    f.Draw(Cell(n20, 1, 20, 42), 380, 16);
    f.Draw(Cell(n20, 7, 20, 42), 400, 16);
    Canvas guns = Load(d, "Image\\sys\\Guns.png");
    // Cell 11 of the 10-wide Guns sheet is column 1 of row 1.
    int blockW[2] = {0, 11};
    const char* icons[2] = {"Image\\sys\\item_ar.png", "Image\\sys\\item_sg.png"};
    for (int b = 0; b < 2; ++b) {
        // The second weapon block repeats the first 275 pixels to the right. Only the first gets
        // the Thumb_Equip frame.
        int o = 275 * b;
        f.Draw(Cell(guns, blockW[b], 50, 50), 755 + o, 10);
        f.Draw(Load(d, icons[b]), 811 + o, 11);
        if (b == 0)
            f.Draw(Load(d, "Image\\sys\\Thumb_Equip.png"), 737, 10);
        int res[4] = {0, 1, 2, 0};
        int xs[4] = {833, 844, 856, 867};
        for (int i = 0; i < 4; ++i)
            f.Draw(Cell(n11, res[i], 11, 17), xs[i] + o, 10);
        int mag[3] = {0, 2, 4};
        for (int i = 0; i < 3; ++i)
            f.Draw(Cell(n15, mag[i], 15, 29), 911 + 15 * i + o, 32);
    }
    f.Draw(Load(d, "Image\\sys\\Reloading.png"), 1160, 10);
    Canvas hp = Load(d, "Image\\sys\\Gauge_Health_a.png");
    // Keeps the bottom 420 rows of the 600-tall gauge. Drawing the gauge 180 rows up into a 27 x
    // 420 canvas drops its top 180 rows, and the part is placed so its bottom edge lands at y =
    // 696.
    Canvas hpPart(27, 420);
    hpPart.Draw(hp, 0, -(600 - 420));
    f.Draw(hpPart, 1241, 696 - 420);
    Canvas sk = Load(d, "Image\\sys\\Gauge_Skill_b.png");
    f.Draw(sk, 12, 94);
    f.Draw(Cell(Load(d, "Image\\sys\\SkillBar2.png"), 0, 20, 148), 49, 526);
    return f;
}

// A second made-up frame: a guard skill starting on the snow field, with the skill's
// overlay, the frozen timer and the cut-in over the world.
Canvas MockSkill(const std::string& d) {
    // The overlay Blur_b goes over the world and the player, but under the cut-in and the panel,
    // which are drawn after it.
    Canvas f(1280, 720);
    f.Draw(Load(d, "Image\\bg\\m_a_05.png"), 0, 0);
    auto centred = [&](const Canvas& c, float x, float y, float angle) {
        DrawCentred(f, c, x, y, angle);
    };
    // Names and positions pair by index, and e_16 and e_17 each appear twice.
    const char* enemies[] = {"e_16", "e_17", "e_18", "e_19", "e_16", "e_17"};
    float ex[] = {200, 330, 1010, 1000, 860, 420}, ey[] = {200, 560, 220, 560, 420, 140};
    for (int i = 0; i < 6; ++i) {
        std::string p = std::string("Image\\ch\\enemy\\") + enemies[i] + ".png";
        centred(Load(d, p.c_str()), ex[i], ey[i], std::atan2(360 - ey[i], 640 - ex[i]) + 1.5708f);
    }
    centred(Load(d, "Image\\ch\\player\\a_04.png"), 640, 360, -0.4f);
    f.Draw(Load(d, "Image\\sys\\Blur_b.png"), 0, 0, 0.6f);
    // Cell 1 of both 1200 x 300 cut-in sheets is the second of their four rows. Table and text are
    // drawn at the same place, (0, 280), with the face between them.
    Canvas table = Cell(Load(d, "Image\\sys\\cutin\\cutin_table.png"), 1, 1200, 300);
    Canvas text = Cell(Load(d, "Image\\sys\\cutin\\cutin_txt.png"), 1, 1200, 300);
    Canvas face = Load(d, "Image\\sys\\chaselect\\ChaCutin_04.png");
    f.Draw(table, 0, 280);
    f.Save();
    // The face is drawn twice: once at double size from the frame's top-left with an extra 135 /
    // 255 argument, then at its own size centred at (330, 400).
    f.ScaleBy(2);
    f.DrawTransformed(face, 0, 0, 0, 0, 135 / 255.0f);
    f.Restore();
    centred(face, 330, 400, 0);
    f.Draw(text, 0, 280);
    f.Draw(Load(d, "Image\\sys\\gameT.png"), 0, 0);
    Canvas n32 = Load(d, "Image\\sys\\Number_32x56.png");
    // The timer digits go in the same three places as in the battle frame, with TimeCrack drawn
    // over them.
    f.Draw(Cell(n32, 0, 32, 56), 568, 7);
    f.Draw(Cell(n32, 4, 32, 56), 614, 7);
    f.Draw(Cell(n32, 2, 32, 56), 646, 7);
    f.Draw(Load(d, "Image\\sys\\TimeCrack.png"), 561, 7);
    f.Draw(Load(d, "Image\\sys\\Gauge_Skill_b.png"), 12, 94);
    f.Draw(Cell(Load(d, "Image\\sys\\SkillBar1.png"), 1, 20, 148), 49, 526);
    // The whole 600-tall gauge at y = 96 ends at y = 696, the same bottom edge as the battle
    // frame's 420-row part.
    f.Draw(Load(d, "Image\\sys\\Gauge_Health_a.png"), 1241, 96);
    return f;
}

// Every picture of the set, or with a language only the pictures with words as that
// language shows them (without the mock frames, which are not pictures of the set).
bool WriteSheets(const std::string& dataDir, const std::string& sheetPath, const char* language) {
    // The sheets may go to a folder that does not exist yet.
    const std::filesystem::path folder = std::filesystem::path(sheetPath).parent_path();
    // Passing ec makes create_directories report a failure there instead of throwing.
    std::error_code ec;
    if (!folder.empty())
        std::filesystem::create_directories(folder, ec);
    std::vector<Canvas> tiles;
    int missing = 0;
    // With a language, only the pictures that PictureHasWords accepts are kept.
    for (const ImageEntry& e : ImageCatalogue()) {
        if (language && !PictureHasWords(e.path))
            continue;
        Tile t;
        std::string folder;
        // Japanese, and runs with no language, read from the data folder itself. Any other
        // language reads from lang/<language>/ under it.
        if (language && std::string(language) != "ja")
            folder = std::string("lang/") + language + "/";
        std::string path = JoinPath(dataDir, folder + e.path);
        std::string label = e.path;
        // The label is the file name after the last backslash, so Image\sys\Bullet.png becomes
        // Bullet.png.
        size_t cut = label.rfind('\\');
        if (cut != std::string::npos)
            label = label.substr(cut + 1);
        // A picture that cannot be read becomes a 240 x 18 red note tile and is counted in
        // missing. It has no checkerboard, size or grid, but it still takes its place on the
        // sheet.
        if (!t.pic.ReadPng(path)) {
            ++missing;
            Canvas note(240, 18);
            note.Clear(Hex(0x8e1c1c));
            TextStyle st;
            st.face = Face::CONDENSED;
            st.size = 11;
            st.paint = pal::TEXT;
            DrawText(note, label + " missing", 3, 2, st);
            tiles.push_back(note);
            continue;
        }
        char size[32];
        // The label gets the real size appended, e.g. Number_32x56.png 320x56.
        std::snprintf(size, sizeof size, " %dx%d", t.pic.Width(), t.pic.Height());
        t.label = label + size;
        t.across = e.across;
        t.down = e.down;
        // Pictures at least 600 wide or 400 tall get a 520 x 300 box, others 256 x 256. The 420 x
        // 100 LS_connecter is not big and shrinks to 256 x 60.
        bool big = t.pic.Width() >= 600 || t.pic.Height() >= 400;
        tiles.push_back(MakeTile(t, big ? 520 : 256, big ? 300 : 256));
    }
    // Pack the tiles into rows, rows into sheets.
    int sheetNo = 0;
    size_t i = 0;
    bool ok = true;
    while (i < tiles.size()) {
        Canvas sheet(SHEET_W, SHEET_H);
        sheet.Clear(pal::INK);
        // (x, y) is where the next tile's top-left corner goes. rowH is the tallest tile in the
        // current row and sets where the next row starts.
        int x = PAD, y = PAD, rowH = 0;
        size_t placed = 0;
        while (i < tiles.size()) {
            const Canvas& t = tiles[i];
            // A tile that would cross the right margin starts a new row, unless it is the first in
            // its row (x == PAD), so a row is never left empty.
            if (x + t.Width() > SHEET_W - PAD && x > PAD) {
                x = PAD;
                y += rowH + PAD;
                rowH = 0;
            }
            // A tile that would cross the bottom margin ends this sheet and goes on the next.
            // Because placed > 0 is required, each sheet takes at least one tile, so the outer
            // loop always ends.
            if (y + t.Height() > SHEET_H - PAD && placed > 0)
                break;
            sheet.Draw(t, x, y);
            x += t.Width() + PAD;
            rowH = std::max(rowH, t.Height());
            ++i;
            ++placed;
        }
        ++sheetNo;
        // WritePng runs before && ok, so every sheet is written even after an earlier failure, and
        // ok keeps any failure.
        ok = sheet.WritePng(SheetName(sheetPath, sheetNo)) && ok;
    }
    // The two mock frames take the numbers after the picture sheets: with 3 picture sheets they
    // are FILE_4.png and FILE_5.png.
    if (!language) {
        ++sheetNo;
        ok = MockBattle(dataDir).WritePng(SheetName(sheetPath, sheetNo)) && ok;
        ++sheetNo;
        ok = MockSkill(dataDir).WritePng(SheetName(sheetPath, sheetNo)) && ok;
    }
    if (ok) {
        // sheetNo includes the mock frames, and the picture count includes the missing-picture
        // notes.
        std::printf("qrnd-assets: %d review sheet(s), %zu pictures, %d missing\n", sheetNo,
                    tiles.size(), missing);
    } else {
        std::fprintf(stderr, "qrnd-assets: could not write the review sheets to %s\n",
                     sheetPath.c_str());
    }
    return ok;
}

}  // namespace

// All pictures of the set, then the two mock frames.
bool WriteContactSheets(const std::string& dataDir, const std::string& sheetPath) {
    return WriteSheets(dataDir, sheetPath, nullptr);
}

bool WriteContactSheets(const std::string& dataDir, const std::string& sheetPath,
                        const std::string& language) {
    // language outlives the call, so the pointer from c_str() stays valid while WriteSheets uses
    // it.
    return WriteSheets(dataDir, sheetPath, language.c_str());
}
