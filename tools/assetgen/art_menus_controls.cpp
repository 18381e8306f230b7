// The controls page: its panel with the column heads, the button that opens it from the
// config screen, the row highlight and the reset button.
#include "images.h"
#include "menu_draw.h"
#include "palette.h"

namespace {

// Sizes and places the page relies on (src/frontend/controls_screen.h).
constexpr int BUTTON_W = 300, BUTTON_H = 60;
// Row r starts at y = ROW_Y0 + ROW_PITCH * r and is 30 high, so each 32-pixel pitch leaves a
// 2-pixel gap for the divider line; the last row (r = 13) spans y 576..606, inside the panel that
// ends at 642.
constexpr int ROW_X = 140, ROW_Y0 = 160, ROW_PITCH = 32, ROW_W = 1000, ROW_H = 30;
constexpr int ROW_COUNT = 14;
constexpr int RESET_W = 250, RESET_H = 56;

bool MakeControls(const std::string& out) {
    bool ok = true;
    Canvas t(1280, 720);
    t.Clear();
    HeaderStrip(t, 40, 40, 1200, "CONTROLS",
                "CHOOSE AN ACTION, THEN PRESS ITS NEW KEY, MOUSE BUTTON OR CONTROLLER INPUT",
                pal::CYAN);
    Panel(t, 120, 112, 1040, 530, 0.88f);
    DrawText(t, "ACTION", 160, 126, Style(Face::SANS_BOLD, 14, pal::CYAN));
    DrawText(t, "KEYBOARD / MOUSE", 560, 126, Style(Face::SANS_BOLD, 14, pal::CYAN));
    DrawText(t, "CONTROLLER", 860, 126, Style(Face::SANS_BOLD, 14, pal::CYAN));
    // Every row gets a divider half a pixel below its bottom edge, but only even rows get the
    // faint band, so the table reads as alternating stripes.
    for (int r = 0; r < ROW_COUNT; ++r) {
        const float y = float(ROW_Y0 + ROW_PITCH * r);
        if (r % 2 == 0)
            t.FillRect(ROW_X, y, ROW_W, ROW_H, Hex(0xffffff, 0.04f));
        t.FillRect(ROW_X, y + ROW_H + 0.5f, ROW_W, 1, Hex(0x5b6b7b, 0.35f));
    }
    DrawText(t,
             "Escape, Enter, Y, N, Backspace and Alt keep their own meaning. "
             "The right stick always aims.",
             160, 614, Style(Face::SANS, 12, pal::TEXT_DIM));
    SaveTo(t, out, "Image\\sys\\controls_table.png", ok);

    // The config screen's button: cell 0 at rest, cell 1 under the pointer.
    Canvas b(BUTTON_W * 2, BUTTON_H);
    b.Clear();
    // Both passes draw with the same coordinates; only the cell origin at k * BUTTON_W separates
    // them, giving a 600 by 60 strip with the resting look at x 0 and the pointer look at x 300.
    for (int k = 0; k < 2; ++k) {
        CellScope cell(b, k * BUTTON_W, 0, BUTTON_W, BUTTON_H);
        const Rgba acc = k ? pal::AMBER : pal::STEEL;
        b.FillRoundRect(2, 4, BUTTON_W - 4, BUTTON_H - 8, 6, Hex(0x0e1318, 0.95f));
        b.StrokeRoundRect(2.5f, 4.5f, BUTTON_W - 5, BUTTON_H - 9, 6, 1.5f, acc);
        DrawText(b, "CONTROLS", 16, 10, Style(Face::CONDENSED, 22, k ? pal::TEXT : pal::TEXT_DIM));
        DrawText(b, "keys, mouse buttons, controller", 16, 36, Style(Face::SANS_BOLD, 12, acc));
        // A right-pointing triangle spanning x 266..280 and y 20..40, so its tip sits on the
        // cell's vertical middle at y 30.
        b.FillPolygon({{BUTTON_W - 34.0f, 20}, {BUTTON_W - 34.0f, 40}, {BUTTON_W - 20.0f, 30}},
                      acc);
    }
    SaveTo(b, out, "Image\\sys\\Controls_Button.png", ok);

    // Row highlight: cell 0 chosen, cell 1 waiting for the new key.
    Canvas row(ROW_W, ROW_H * 2);
    row.Clear();
    // The two states are stacked, not side by side, so this strip is 1000 by 60, and each cell
    // matches one table row's size so it can lie over it.
    for (int k = 0; k < 2; ++k) {
        CellScope cell(row, 0, k * ROW_H, ROW_W, ROW_H);
        const Rgba acc = k ? pal::CYAN : pal::AMBER;
        row.FillRect(0, 0, ROW_W, ROW_H, WithAlpha(acc, 0.18f));
        Frame(row, 0.5f, 0.5f, ROW_W - 1, ROW_H - 1, 1, acc);
        row.FillRect(0, 0, 4, ROW_H, acc);
        // Only the waiting cell carries the prompt, set right-aligned so it ends 12 pixels before
        // the row's right edge, at x 988.
        if (k)
            DrawText(row, "PRESS A KEY, BUTTON OR CONTROLLER INPUT", ROW_W - 12, 8,
                     Style(Face::SANS_BOLD, 11, pal::CYAN, Align::RIGHT));
    }
    SaveTo(row, out, "Image\\sys\\Controls_Row.png", ok);

    // The same two-state layout as the config button: resting look in the left cell, pointer look
    // in the right, 500 by 56 in all.
    Canvas reset(RESET_W * 2, RESET_H);
    reset.Clear();
    for (int k = 0; k < 2; ++k) {
        CellScope cell(reset, k * RESET_W, 0, RESET_W, RESET_H);
        const Rgba acc = k ? pal::AMBER : pal::STEEL;
        reset.FillRoundRect(2, 2, RESET_W - 4, RESET_H - 4, 6, Hex(0x0e1318, 0.95f));
        reset.StrokeRoundRect(2.5f, 2.5f, RESET_W - 5, RESET_H - 5, 6, 1.5f, acc);
        // The label is centred on x 125, the middle of each 250-wide cell.
        DrawText(reset, "RESET TO DEFAULTS", RESET_W / 2.0f, 16,
                 Style(Face::CONDENSED, 20, k ? pal::TEXT : pal::TEXT_DIM, Align::CENTER));
    }
    SaveTo(reset, out, "Image\\sys\\Controls_Reset.png", ok);
    // The same flag was passed to all four SaveTo calls, so the job's result covers every picture
    // this function writes.
    return ok;
}

}  // namespace

void GenerateControlsImages(const std::string& out) {
    // The lambda captures out by value, so the queued job keeps its own copy of the path after
    // this function has returned.
    QueueImageJob([out] { return MakeControls(out); });
}
