// The config screen's language control: two cells (Japanese chosen, English chosen),
// each a panel with the heading and both languages by their own names, the chosen one
// lit. The same picture serves every language: each name is written in its own.
#include <string>

#include "images.h"
#include "menu_draw.h"
#include "palette.h"

namespace {

// Cell size and the two choices' boxes inside a cell (the game's hit boxes, config
// screen: LANGUAGE_CONTROL in src/frontend/config_screen.h).
constexpr int CELL_W = 320, CELL_H = 80;
constexpr int CHOICE_Y = 38, CHOICE_W = 140, CHOICE_H = 32;
constexpr int CHOICE_X[2] = {14, 166};

bool MakeLanguageControl(const std::string& out) {
    bool ok = true;
    Canvas c(CELL_W * 2, CELL_H);
    c.Clear();
    for (int chosen = 0; chosen < 2; ++chosen) {
        CellScope cell(c, chosen * CELL_W, 0, CELL_W, CELL_H);
        c.FillRoundRect(2, 2, CELL_W - 4, CELL_H - 4, 6, Hex(0x0e1318, 0.95f));
        c.StrokeRoundRect(2.5f, 2.5f, CELL_W - 5, CELL_H - 5, 6, 1.5f, pal::STEEL);
        DrawText(c, "LANGUAGE", 14, 9, Style(Face::SANS_BOLD, 14, pal::CYAN));
        DrawText(c, "\xe8\xa8\x80\xe8\xaa\x9e", CELL_W - 14, 7,
                 Style(Face::JP_BOLD, 14, pal::TEXT_DIM, Align::RIGHT));  // 言語
        for (int k = 0; k < 2; ++k) {
            const bool lit = k == chosen;
            const float x = float(CHOICE_X[k]), y = float(CHOICE_Y);
            const Rgba accent = lit ? pal::AMBER : pal::STEEL;
            c.FillRoundRect(
                x, y, CHOICE_W, CHOICE_H, 4,
                lit ? Paint::Linear({0, y}, {0, y + CHOICE_H}, Scale(pal::AMBER, 0.55f),
                                    Scale(pal::AMBER, 0.3f))
                    : Paint::Linear({0, y}, {0, y + CHOICE_H}, pal::SLATE_3, pal::SLATE_1));
            c.StrokeRoundRect(x + 0.5f, y + 0.5f, CHOICE_W - 1, CHOICE_H - 1, 4, 1.5f, accent);
            const float cx = x + CHOICE_W / 2.0f;
            if (k == 0)
                DrawText(c, "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e", cx, y + 5,  // 日本語
                         Style(Face::JP_BOLD, 17, lit ? pal::TEXT : pal::TEXT_DIM, Align::CENTER));
            else
                DrawText(
                    c, "English", cx, y + 6,
                    Style(Face::SANS_BOLD, 17, lit ? pal::TEXT : pal::TEXT_DIM, Align::CENTER));
        }
    }
    SaveTo(c, out, "Image\\sys\\Language_Button.png", ok);
    return ok;
}

}  // namespace

bool GenerateLanguageImages(const std::string& outDir) {
    QueueImageJob([outDir] { return MakeLanguageControl(outDir); });
    return true;
}
