// Greedy word wrapping: each line takes words while the line measured so far, with
// the next word, fits the width. Leading spaces of a paragraph (an indented line)
// stay with its first word. A paragraph of several lines does not end on one word
// alone: the last word of the line before moves down to it when the two fit.

#include "app/text_wrap.h"

#include <cstring>

namespace {

// Length of the UTF-8 (or ASCII) character starting at p.
int CharBytes(const char* p) {
    const unsigned char b = static_cast<unsigned char>(*p);
    int n = b < 0x80             ? 1
            : (b & 0xe0) == 0xc0 ? 2
            : (b & 0xf0) == 0xe0 ? 3
            : (b & 0xf8) == 0xf0 ? 4
                                 : 1;
    for (int i = 1; i < n; ++i)
        if (!p[i])
            return i;
    return n;
}

struct Output {
    char (*lines)[WRAP_LINE_BYTES];
    int maxLines;
    int count = 0;
    void Add(const char* from, int length) {
        if (count < maxLines) {
            const int n = length < WRAP_LINE_BYTES - 1 ? length : WRAP_LINE_BYTES - 1;
            std::memcpy(lines[count], from, size_t(n));
            lines[count][n] = '\0';
        }
        ++count;
    }
};

// The last two lines of a paragraph are held back until it ends, so the last one can
// take a word from the one before.
struct Held {
    const char* p;
    Output* out;
    int from[2], length[2];
    int count = 0;
    void Add(int at, int n) {
        if (count == 2) {
            out->Add(p + from[0], length[0]);
            from[0] = from[1];
            length[0] = length[1];
            count = 1;
        }
        from[count] = at;
        length[count] = n;
        ++count;
    }
    // A last line of one word takes the last word of the line before, when the line
    // before keeps a word and the two fit the width together.
    void Finish(FontHandle font, int width) {
        if (count == 2 && OneWord(from[1], length[1])) {
            int cut = from[0] + length[0];
            while (cut > from[0] && p[cut - 1] != ' ')
                --cut;
            int keep = cut;
            while (keep > from[0] && p[keep - 1] == ' ')
                --keep;
            const int end = from[1] + length[1];
            if (keep > from[0] && cut < from[0] + length[0] &&
                GetDrawStringWidthToHandle(p + cut, end - cut, font) <= width) {
                length[0] = keep - from[0];
                from[1] = cut;
                length[1] = end - cut;
            }
        }
        for (int i = 0; i < count; ++i)
            out->Add(p + from[i], length[i]);
        count = 0;
    }
    bool OneWord(int at, int n) const {
        while (n > 0 && p[at + n - 1] == ' ')
            --n;
        for (int i = 0; i < n; ++i)
            if (p[at + i] == ' ')
                return false;
        return n > 0;
    }
};

// Wraps one paragraph (no '\n' inside) of length bytes.
void WrapParagraph(const char* p, int length, FontHandle font, int width, Output* out) {
    if (length == 0) {
        out->Add(p, 0);
        return;
    }
    Held held{p, out, {0, 0}, {0, 0}, 0};
    int start = 0;
    while (start < length) {
        // The longest run of whole words from start that fits.
        int end = start, fitEnd = -1;
        // Leading spaces of the paragraph belong to its first word.
        while (end < length && p[end] == ' ' && start == 0)
            ++end;
        for (;;) {
            while (end < length && p[end] != ' ')
                ++end;
            if (GetDrawStringWidthToHandle(p + start, end - start, font) > width)
                break;
            fitEnd = end;
            if (end >= length)
                break;
            while (end < length && p[end] == ' ')
                ++end;
        }
        if (fitEnd < 0) {
            // Not even one word fits: as many characters as do (at least one).
            fitEnd = start + CharBytes(p + start);
            while (fitEnd < length && p[fitEnd] != ' ') {
                const int next = fitEnd + CharBytes(p + fitEnd);
                if (GetDrawStringWidthToHandle(p + start, next - start, font) > width)
                    break;
                fitEnd = next;
            }
        }
        held.Add(start, fitEnd - start);
        start = fitEnd;
        while (start < length && p[start] == ' ')
            ++start;
    }
    held.Finish(font, width);
}

}  // namespace

int WrapText(const char* text, FontHandle font, int width, char (*lines)[WRAP_LINE_BYTES],
             int maxLines) {
    Output out{lines, maxLines};
    if (!text)
        return 0;
    const char* p = text;
    for (;;) {
        const char* end = std::strchr(p, '\n');
        const int length = end ? int(end - p) : int(std::strlen(p));
        WrapParagraph(p, length, font, width, &out);
        if (!end)
            break;
        p = end + 1;
    }
    return out.count;
}
