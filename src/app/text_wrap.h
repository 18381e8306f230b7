#pragma once
// Breaking a text into lines that fit a width when drawn with a font: at spaces, and
// at every '\n' of the text. A word wider than the whole width is broken between
// characters. A paragraph of several lines does not end on one word alone where the
// word before can join it. Start-up and language switches only (it measures with the
// font).

#include "platform/platform.h"

constexpr int WRAP_LINE_BYTES = 160;

// Writes the lines of text (without their breaking space) into lines[], at most
// maxLines of them, each cut to WRAP_LINE_BYTES - 1 bytes. Returns the number of
// lines the text needs, which may exceed maxLines (the rest is dropped).
int WrapText(const char* text, FontHandle font, int width, char (*lines)[WRAP_LINE_BYTES],
             int maxLines);
