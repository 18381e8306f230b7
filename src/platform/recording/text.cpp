// The recording backend's fonts and strings: each string drawn is logged with its text.

#include <cstdarg>
#include <cstdio>

#include "platform/platform.h"
#include "platform/recording/recording_local.h"

using namespace rec;

// Gives out font handles as consecutive numbers from FIRST_FONT and ignores every font setting.
// Each string draw is logged as an entry with its position, colours, font and text. The formatted
// form prints into a bounded buffer and then logs through the plain form.
FontHandle CreateFontToHandle(const char*, int, int, int, int, int, int) {
    // Once MAX_FONTS handles exist, -1 is returned and the count stays unchanged.
    if (b.fontCount >= MAX_FONTS)
        return -1;
    return FIRST_FONT + b.fontCount++;
}

int DrawStringToHandle(int x, int y, const char* text, unsigned int color, FontHandle font,
                       unsigned int edgeColor, int) {
    // An unknown handle gets -1 and nothing is logged.
    if (!FontValid(font))
        return -1;
    RecDraw* d = NewDraw(REC_DRAW_STRING, font);
    // With no entry to fill, the draw is dropped but still returns 0.
    if (!d)
        return 0;
    d->x = x;
    d->y = y;
    d->color = color;
    d->edgeColor = edgeColor;
    CopyText(d->text, sizeof d->text, text);
    return 0;
}

int DrawFormatStringToHandle(int x, int y, unsigned int color, FontHandle font, const char* format,
                             ...) {
    char text[256];
    va_list args;
    va_start(args, format);
    // Text beyond 255 characters is cut off.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return DrawStringToHandle(x, y, text, color, font, 0, FALSE);
}
