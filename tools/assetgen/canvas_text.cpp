// Text on the canvas: faces found with fontconfig, glyphs rendered by SDL2_ttf
// (TTF_RenderUTF8_Blended) into an alpha mask, then painted, outlined, shadowed or glowed.
// SDL2_ttf and FreeType are not thread-safe, so every use of a font holds one lock; the
// result does not depend on which thread draws first.
#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

#include "canvas.h"

namespace {

std::mutex fontLock;

const char* FacePattern(Face f) {
    switch (f) {
        case Face::SANS:
            return "DejaVu Sans:style=Book";
        case Face::SANS_BOLD:
            return "DejaVu Sans:style=Bold";
        case Face::CONDENSED:
            return "DejaVu Sans:style=Condensed Bold";
        case Face::MONO:
            return "DejaVu Sans Mono:style=Bold";
        case Face::SERIF:
            return "DejaVu Serif:style=Bold";
        case Face::JP:
            return "Noto Sans CJK JP:style=Regular";
        case Face::JP_BOLD:
            return "Noto Sans CJK JP:style=Bold";
    }
    return "sans";
}

// Looks a face up once (caller holds fontLock).
std::string FindFace(Face f, int* index) {
    // Kept for the whole run (never destroyed, so fonts stay valid until the process ends).
    static auto& found = *new std::map<int, std::pair<std::string, int>>;
    auto it = found.find(int(f));
    if (it == found.end()) {
        std::string file;
        int idx = 0;
        if (FcInit()) {
            FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(FacePattern(f)));
            FcConfigSubstitute(nullptr, pat, FcMatchPattern);
            FcDefaultSubstitute(pat);
            FcResult res;
            FcPattern* m = FcFontMatch(nullptr, pat, &res);
            if (m) {
                FcChar8* path = nullptr;
                if (FcPatternGetString(m, FC_FILE, 0, &path) == FcResultMatch && path)
                    file = reinterpret_cast<const char*>(path);
                FcPatternGetInteger(m, FC_INDEX, 0, &idx);
                FcPatternDestroy(m);
            }
            FcPatternDestroy(pat);
            // Each face is looked up once; fontconfig's configuration is released again
            // right away instead of staying loaded (and unreleased) until the process ends.
            FcFini();
        }
        it = found.emplace(int(f), std::make_pair(file, idx)).first;
    }
    if (index)
        *index = it->second.second;
    return it->second.first;
}

// An open font per (face, size, outline), kept for the run (caller holds fontLock).
TTF_Font* OpenFont(Face f, int size, int outline) {
    static bool ready = false;
    static auto& open = *new std::map<std::tuple<int, int, int>, TTF_Font*>;
    if (!ready) {
        if (TTF_Init() != 0)
            return nullptr;
        ready = true;
    }
    auto key = std::make_tuple(int(f), size, outline);
    auto it = open.find(key);
    if (it != open.end())
        return it->second;
    int idx = 0;
    std::string file = FindFace(f, &idx);
    TTF_Font* font = file.empty() ? nullptr : TTF_OpenFontIndex(file.c_str(), size, idx);
    if (font) {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        TTF_SetFontKerning(font, 1);
        if (outline > 0)
            TTF_SetFontOutline(font, outline);
    }
    open.emplace(key, font);
    return font;
}

// Splits UTF-8 into characters (for letter spacing).
std::vector<std::string> Chars(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

// Renders a line into the alpha of a canvas (white), with letter spacing; the mask's
// (0, 0) is the top-left of the line box widened by `outline` on every side.
Canvas RenderMask(const std::string& text, Face f, int size, int outline, float tracking) {
    std::lock_guard<std::mutex> lock(fontLock);
    TTF_Font* font = OpenFont(f, size, outline);
    if (!font || text.empty())
        return Canvas(1, 1);
    std::vector<std::string> parts;
    if (tracking != 0)
        parts = Chars(text);
    else
        parts.push_back(text);
    // Advance of each part, from the plain face so outlines line up with the fill.
    TTF_Font* plain = outline > 0 ? OpenFont(f, size, 0) : font;
    std::vector<int> xs;
    float pen = 0;
    for (auto& p : parts) {
        xs.push_back(int(std::lround(pen)));
        int w = 0, h = 0;
        TTF_SizeUTF8(plain, p.c_str(), &w, &h);
        pen += float(w) + tracking;
    }
    int width = int(std::ceil(pen - tracking)) + 2 * outline + 2;
    int height = TTF_FontHeight(plain) + 2 * outline + 2;
    Canvas m(std::max(width, 1), std::max(height, 1));
    SDL_Color white{255, 255, 255, 255};
    for (size_t i = 0; i < parts.size(); ++i) {
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, parts[i].c_str(), white);
        if (!s)
            continue;
        SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        if (!conv)
            continue;
        SDL_LockSurface(conv);
        for (int y = 0; y < conv->h; ++y) {
            const uint32_t* row = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(conv->pixels) + size_t(y) * conv->pitch);
            for (int x = 0; x < conv->w; ++x) {
                int tx = xs[i] + x, ty = y;
                if (tx < 0 || ty < 0 || tx >= m.Width() || ty >= m.Height())
                    continue;
                float a = ((row[x] >> 24) & 255) / 255.0f;
                float* d = m.Px(tx, ty);
                float na = std::min(1.0f, d[3] + a * (1 - d[3]));
                d[0] = d[1] = d[2] = d[3] = na;
            }
        }
        SDL_UnlockSurface(conv);
        SDL_FreeSurface(conv);
    }
    return m;
}

}  // namespace

std::string FontFile(Face f, int* index) {
    std::lock_guard<std::mutex> lock(fontLock);
    return FindFace(f, index);
}

Vec2 MeasureText(const std::string& utf8, const TextStyle& st) {
    std::lock_guard<std::mutex> lock(fontLock);
    TTF_Font* font = OpenFont(st.face, st.size, 0);
    if (!font)
        return Vec2{0, 0};
    int w = 0, h = 0;
    if (st.tracking != 0) {
        auto parts = Chars(utf8);
        float pen = 0;
        for (auto& p : parts) {
            TTF_SizeUTF8(font, p.c_str(), &w, &h);
            pen += float(w) + st.tracking;
        }
        return Vec2{parts.empty() ? 0 : pen - st.tracking, float(TTF_FontHeight(font))};
    }
    TTF_SizeUTF8(font, utf8.c_str(), &w, &h);
    return Vec2{float(w), float(TTF_FontHeight(font))};
}

Canvas RenderText(const std::string& utf8, const TextStyle& st, int* originX, int* originY) {
    int ol = int(std::ceil(st.outline));
    float fx = std::max(st.shadow * 1.5f + std::fabs(st.shadowOffset.x), st.glow * 1.5f);
    float fy = std::max(st.shadow * 1.5f + std::fabs(st.shadowOffset.y), st.glow * 1.5f);
    int padX = ol + int(std::ceil(fx)) + 2, padY = ol + int(std::ceil(fy)) + 2;
    Canvas fill = RenderMask(utf8, st.face, st.size, 0, st.tracking);
    Canvas out(fill.Width() + 2 * padX, fill.Height() + 2 * padY);
    // A text's own picture is no picture of the layout (DrawText notes the text itself).
    out.SetUnlaid();
    // Paint the fill mask: the paint is evaluated in the line's own space, (0, 0) at the
    // top-left of the line box.
    Canvas painted(fill.Width(), fill.Height());
    painted.SetUnlaid();
    for (int y = 0; y < fill.Height(); ++y)
        for (int x = 0; x < fill.Width(); ++x) {
            float a = fill.Px(x, y)[3];
            if (a > 0)
                painted.Plot(x, y, st.paint.At(x + 0.5f, y + 0.5f), a);
        }
    Canvas body(out.Width(), out.Height());
    body.SetUnlaid();
    if (ol > 0) {
        Canvas edge = RenderMask(utf8, st.face, st.size, ol, st.tracking);
        edge.SetUnlaid();
        edge.Tint(st.outlineColor);
        edge.MultiplyAlpha(st.outlineColor.a);
        body.Draw(edge, padX - ol, padY - ol);
    }
    body.Draw(painted, padX, padY);
    if (st.glow > 0)
        out.DrawSoftSilhouette(body, 0, 0, st.glow, st.glowColor);
    if (st.shadow > 0)
        out.DrawSoftSilhouette(body, int(std::lround(st.shadowOffset.x)),
                               int(std::lround(st.shadowOffset.y)), st.shadow, st.shadowColor);
    out.Draw(body, 0, 0);
    if (originX)
        *originX = padX;
    if (originY)
        *originY = padY;
    return out;
}

float DrawText(Canvas& c, const std::string& utf8, float x, float y, const TextStyle& st) {
    int ox = 0, oy = 0;
    Canvas t = RenderText(utf8, st, &ox, &oy);
    float w = float(t.Width() - 2 * ox);
    float left = x;
    if (st.align == Align::CENTER)
        left = x - w * 0.5f;
    if (st.align == Align::RIGHT)
        left = x - w;
    c.Draw(t, int(std::lround(left)) - ox, int(std::lround(y)) - oy);
    if (RecordingLayout()) {
        // The text's place in the layout is the ink of its letters alone (no shadow or
        // glow), where Draw put them.
        const Xform& at = c.Transform();
        c.LayText(utf8, RenderMask(utf8, st.face, st.size, 0, st.tracking),
                  int(std::lround(left)) + int(std::lround(at.tx)),
                  int(std::lround(y)) + int(std::lround(at.ty)), st.face, st.size);
    }
    return w;
}
