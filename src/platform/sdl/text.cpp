// Text: font handles over SDL2_ttf with the faces shipped beside the game (else the
// ones fontconfig finds, or on Windows the system's own; in the browser only the
// shipped ones), Shift-JIS (or, in a language
// other than Japanese, UTF-8) strings decoded to Unicode, and a glyph cache per font so text drawn
// every frame renders and allocates nothing after each glyph's first use.
#include <SDL.h>
#include <SDL_ttf.h>
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
#define QRND_FONTCONFIG 1
#include <fontconfig/fontconfig.h>
#endif

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/common/asset_file.h"
#include "platform/common/game_log.h"
#include "platform/common/language.h"
#include "platform/common/os_paths.h"
#include "platform/platform.h"
#include "platform/sdl/backend.h"
#include "platform/sdl/raster.h"

namespace {

constexpr int FONT_HANDLE_BASE = 0x02000000;
constexpr int DEFAULT_FONT_SIZE = 16;
constexpr int DEFAULT_THICKNESS = 6;
constexpr int BOLD_THICKNESS = 7;
constexpr int GLYPH_SLOTS = 1024;  // per font, a power of two
constexpr int GLYPH_CACHE_LIMIT = GLYPH_SLOTS * 7 / 8;
constexpr int MAX_TEXT_CHARS = 1024;

struct FaceFile {
    std::string path;
    int index = 0;
};

struct Faces {
    bool searched = false;
    bool haveMain = false, haveLatin = false;
    FaceFile main;   // Japanese-capable
    FaceFile latin;  // fallback for what the main face lacks
};

Faces faces;

// The packages (and the build folder) carry their fonts in fonts/ beside the executable,
// cut down to the characters the game draws: the Japanese face (Noto Sans CJK, its
// first face is the Japanese one) and a Latin fallback.
constexpr const char* SHIPPED_MAIN_FACE = "NotoSansCJK-Regular.ttc";
constexpr const char* SHIPPED_LATIN_FACE = "DejaVuSans.ttf";

bool FaceFileExists(const std::string& path, FaceFile* out) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file)
        return false;
    SDL_RWclose(file);
    out->path = path;
    out->index = 0;
    return true;
}

// The face in fonts/ of the game data's folder (an installed copy's shared data), else
// in fonts/ beside the executable.
bool ShippedFace(const char* name, FaceFile* out) {
#ifdef _WIN32
    const std::string sub = std::string("fonts\\") + name;
#else
    const std::string sub = std::string("fonts/") + name;
#endif
    std::string data = AssetFilesBaseDir();
    if (!data.empty() && data.back() != '/' && data.back() != '\\')
        data += '/';
    if (FaceFileExists(data + sub, out))
        return true;
    char* base = SDL_GetBasePath();
    if (!base)
        return false;
    std::string path = std::string(base) + sub;
    SDL_free(base);
    return FaceFileExists(path, out);
}

#ifdef _WIN32
// A face from the Windows font folder.
bool SystemFace(const char* name, FaceFile* out) {
    const std::string fonts = OsFontFolder();
    return !fonts.empty() && FaceFileExists(fonts + "\\" + name, out);
}

bool FindMainFace(FaceFile* out) {
    return ShippedFace(SHIPPED_MAIN_FACE, out) || SystemFace("YuGothM.ttc", out) ||
           SystemFace("meiryo.ttc", out) || SystemFace("msgothic.ttc", out);
}

bool FindLatinFace(FaceFile* out) {
    return ShippedFace(SHIPPED_LATIN_FACE, out) || SystemFace("segoeui.ttf", out) ||
           SystemFace("arial.ttf", out);
}

// Font names are not looked up on Windows: every font uses the game's own face.
bool FindNamedFace(const char*, FaceFile*) {
    return false;
}
#elif !defined(QRND_FONTCONFIG)
// The page carries the game's faces in fonts/ of its file system, and nothing else.
bool FindMainFace(FaceFile* out) {
    return ShippedFace(SHIPPED_MAIN_FACE, out);
}

bool FindLatinFace(FaceFile* out) {
    return ShippedFace(SHIPPED_LATIN_FACE, out);
}

bool FindNamedFace(const char*, FaceFile*) {
    return false;
}
#else
// The file of the face fontconfig picks for a pattern, if it holds the character
// mustHave.
bool MatchFace(const char* pattern, FcChar32 mustHave, FaceFile* out) {
    FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!query)
        return false;
    FcConfigSubstitute(nullptr, query, FcMatchPattern);
    FcDefaultSubstitute(query);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, query, &result);
    FcPatternDestroy(query);
    if (!match)
        return false;
    bool ok = false;
    FcChar8* file = nullptr;
    FcCharSet* charset = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch &&
        FcCharSetHasChar(charset, mustHave)) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        out->path = reinterpret_cast<const char*>(file);
        out->index = index;
        ok = true;
    }
    FcPatternDestroy(match);
    return ok;
}

bool FindMainFace(FaceFile* out) {
    constexpr FcChar32 HIRAGANA_A = 0x3042;
    return ShippedFace(SHIPPED_MAIN_FACE, out) ||
           MatchFace("Noto Sans CJK JP:lang=ja", HIRAGANA_A, out) ||
           MatchFace("sans-serif:lang=ja", HIRAGANA_A, out);
}

bool FindLatinFace(FaceFile* out) {
    return ShippedFace(SHIPPED_LATIN_FACE, out) || MatchFace("DejaVu Sans", 'A', out) ||
           MatchFace("sans-serif", 'A', out);
}

bool FindNamedFace(const char* name, FaceFile* out) {
    return MatchFace(name, 'A', out);
}
#endif

void FindFaces() {
    if (faces.searched)
        return;
    faces.searched = true;
    faces.haveMain = FindMainFace(&faces.main);
    faces.haveLatin = FindLatinFace(&faces.latin);
    if (!faces.haveMain && faces.haveLatin) {
        GameLogProblem(
            "no Japanese font found (install fonts-noto-cjk); Japanese text will show as boxes");
        faces.main = faces.latin;
        faces.haveMain = true;
    } else if (!faces.haveMain) {
        GameLogProblem("no font found (install fonts-noto-cjk); text is not shown");
    }
}

// One rendered picture of a glyph: its texture and size, and when the backend copies
// pictures itself, the texture's pixels (row length pitch).
struct GlyphImage {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    const uint32_t* pixels = nullptr;
    int pitch = 0;
};

struct Glyph {
    uint32_t codepoint = 0;
    bool used = false;
    GlyphImage fill, edge;
    int advance = 0;
};

void DestroyGlyphImages(Glyph* g) {
    for (GlyphImage* image : {&g->fill, &g->edge}) {
        if (image->texture)
            SDL_DestroyTexture(image->texture);
        *image = GlyphImage();
    }
}

struct Font {
    TTF_Font* face = nullptr;
    TTF_Font* edgeFace = nullptr;
    TTF_Font* latin = nullptr;
    TTF_Font* latinEdge = nullptr;
    bool antialiased = false;
    bool edged = false;
    int edgeSize = 1;
    int lineSkip = 0;
    int cached = 0;
    std::vector<Glyph> glyphs;  // open addressing, GLYPH_SLOTS entries
};

std::vector<std::unique_ptr<Font>> fonts;

TTF_Font* OpenFace(const FaceFile& file, int size, int style, int outline) {
    TTF_Font* font = TTF_OpenFontIndex(file.path.c_str(), size, file.index);
    if (!font)
        return nullptr;
    TTF_SetFontStyle(font, style);
    if (outline > 0)
        TTF_SetFontOutline(font, outline);
    return font;
}

void CloseFont(Font* font) {
    RasterFlush();
    for (Glyph& g : font->glyphs)
        DestroyGlyphImages(&g);
    font->glyphs.clear();
    for (TTF_Font* f : {font->face, font->edgeFace, font->latin, font->latinEdge})
        if (f)
            TTF_CloseFont(f);
    font->face = font->edgeFace = font->latin = font->latinEdge = nullptr;
}

Font* FindFont(int handle) {
    long index = long(handle) - FONT_HANDLE_BASE;
    if (index < 0 || index >= long(fonts.size()) || !fonts[size_t(index)])
        return nullptr;
    return fonts[size_t(index)].get();
}

// A texture of the surface's pixels that the backend can copy itself: a streaming
// ARGB8888 texture of the software renderer, whose pixels stay at hand.
SDL_Texture* OwnCopyTexture(SDL_Surface* surface, GlyphImage* image) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb)
        return nullptr;
    SDL_Texture* texture = SDL_CreateTexture(gBackend.renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STREAMING, argb->w, argb->h);
    if (texture && SDL_UpdateTexture(texture, nullptr, argb->pixels, argb->pitch) == 0)
        image->pixels = RasterTexturePixels(texture, &image->pitch);
    SDL_FreeSurface(argb);
    return texture;
}

void RenderGlyphTexture(TTF_Font* face, uint32_t codepoint, bool antialiased, GlyphImage* image) {
    *image = GlyphImage();
    if (!face)
        return;
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = antialiased ? TTF_RenderGlyph32_Blended(face, codepoint, white)
                                       : TTF_RenderGlyph32_Solid(face, codepoint, white);
    if (!surface)
        return;
    SDL_Texture* texture = gBackend.ownCopies
                               ? OwnCopyTexture(surface, image)
                               : SDL_CreateTextureFromSurface(gBackend.renderer, surface);
    if (texture) {
        image->texture = texture;
        image->w = surface->w;
        image->h = surface->h;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    SDL_FreeSurface(surface);
}

// Renders one glyph (from the Latin face when the main one lacks it) into g.
void MakeGlyph(Font* font, uint32_t codepoint, Glyph* g) {
    g->codepoint = codepoint;
    bool useLatin = font->latin && !TTF_GlyphIsProvided32(font->face, codepoint) &&
                    TTF_GlyphIsProvided32(font->latin, codepoint);
    TTF_Font* face = useLatin ? font->latin : font->face;
    TTF_Font* edgeFace = useLatin ? font->latinEdge : font->edgeFace;
    int minx, maxx, miny, maxy, advance = 0;
    if (TTF_GlyphMetrics32(face, codepoint, &minx, &maxx, &miny, &maxy, &advance) != 0)
        advance = 0;
    g->advance = advance;
    if (codepoint == ' ' || codepoint == 0x3000)
        return;  // spaces only move the pen
    RenderGlyphTexture(face, codepoint, font->antialiased, &g->fill);
    if (font->edged)
        RenderGlyphTexture(edgeFace, codepoint, font->antialiased, &g->edge);
}

// The cached glyph of a code point, rendered on first use. When the cache is full the
// glyph is rendered into scratch, which the caller releases after drawing.
const Glyph* GlyphOf(Font* font, uint32_t codepoint, Glyph* scratch) {
    uint32_t slot = (codepoint * 2654435761u) & (GLYPH_SLOTS - 1);
    for (int probe = 0; probe < GLYPH_SLOTS; ++probe) {
        Glyph& g = font->glyphs[slot];
        if (g.used && g.codepoint == codepoint)
            return &g;
        if (!g.used) {
            if (font->cached >= GLYPH_CACHE_LIMIT)
                break;
            MakeGlyph(font, codepoint, &g);
            g.used = true;
            font->cached++;
            return &g;
        }
        slot = (slot + 1) & (GLYPH_SLOTS - 1);
    }
    *scratch = Glyph();
    MakeGlyph(font, codepoint, scratch);
    return scratch;
}

void DrawGlyphTexture(const GlyphImage& image, int x, int y, unsigned int color, int alpha) {
    if (!image.texture)
        return;
    RasterTexture t;
    t.texture = image.texture;
    t.pixels = image.pixels;
    t.pitch = image.pitch;
    SDL_GetTextureBlendMode(image.texture, &t.blend);
    SDL_GetTextureScaleMode(image.texture, &t.scale);
    t.r = Uint8(color >> 16);
    t.g = Uint8(color >> 8);
    t.b = Uint8(color);
    t.alpha = Uint8(alpha);
    RasterCopyWhole(t, SDL_Rect{x, y, image.w, image.h});
}

}  // namespace

void TextInit() {
    FindFaces();
    // The renderer's draw queue grows here, not in the first frame that draws through
    // it (the battle's laser sight).
    RasterWarmUp();
}

void TextShutdown() {
    for (auto& font : fonts)
        if (font)
            CloseFont(font.get());
    fonts = std::vector<std::unique_ptr<Font>>();
#ifdef QRND_FONTCONFIG
    // Releases fontconfig's configuration too; the faces found stay known, and a later
    // search starts fontconfig again. Not with a window on Wayland: the title bars
    // libdecor draws there hold fontconfig's caches until the process ends, and
    // fontconfig aborts when they are released under them.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!gBackend.window || !driver || std::strcmp(driver, "wayland") != 0)
        FcFini();
#endif
}

FontHandle CreateFontToHandle(const char* fontName, int size, int thick, int fontType, int,
                              int edgeSize, int italic) {
    if (!gBackend.initialised || !TTF_WasInit())
        return -1;
    if (size <= 0)
        size = DEFAULT_FONT_SIZE;
    if (size > 256)
        size = 256;
    if (thick < 0)
        thick = DEFAULT_THICKNESS;
    if (fontType < 0)
        fontType = DX_FONTTYPE_NORMAL;
    if (edgeSize <= 0)
        edgeSize = 1;
    if (edgeSize > 8)
        edgeSize = 8;
    FaceFile named;
    bool useNamed = fontName && *fontName && FindNamedFace(fontName, &named);
    if (!useNamed && !faces.haveMain)
        return -1;
    const FaceFile& mainFile = useNamed ? named : faces.main;

    auto font = std::make_unique<Font>();
    int style = (thick >= BOLD_THICKNESS ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);
    font->antialiased =
        fontType == DX_FONTTYPE_ANTIALIASING || fontType == DX_FONTTYPE_ANTIALIASING_EDGE;
    font->edged = fontType == DX_FONTTYPE_EDGE || fontType == DX_FONTTYPE_ANTIALIASING_EDGE;
    font->edgeSize = edgeSize;
    font->face = OpenFace(mainFile, size, style, 0);
    if (!font->face)
        return -1;
    if (font->edged)
        font->edgeFace = OpenFace(mainFile, size, style, edgeSize);
    if (faces.haveLatin && faces.latin.path != mainFile.path) {
        font->latin = OpenFace(faces.latin, size, style, 0);
        if (font->edged && font->latin)
            font->latinEdge = OpenFace(faces.latin, size, style, edgeSize);
    }
    font->lineSkip = TTF_FontLineSkip(font->face);
    font->glyphs.resize(GLYPH_SLOTS);
    fonts.push_back(std::move(font));
    return FONT_HANDLE_BASE + int(fonts.size()) - 1;
}

int DrawStringToHandle(int x, int y, const char* text, unsigned int color, FontHandle handle,
                       unsigned int edgeColor, int) {
    if (!gBackend.initialised || !text)
        return -1;
    Font* font = FindFont(handle);
    if (!font)
        return -1;
    int alpha = BackendDrawAlpha();
    if (alpha <= 0)
        return 0;
    uint32_t codepoints[MAX_TEXT_CHARS];
    int count = LanguageTextToCodepoints(text, codepoints, MAX_TEXT_CHARS);
    int penX = x, penY = y;
    for (int i = 0; i < count; ++i) {
        uint32_t c = codepoints[i];
        if (c == '\n') {
            penX = x;
            penY += font->lineSkip;
            continue;
        }
        Glyph scratch;
        const Glyph* g = GlyphOf(font, c, &scratch);
        DrawGlyphTexture(g->edge, penX - font->edgeSize, penY - font->edgeSize, edgeColor, alpha);
        DrawGlyphTexture(g->fill, penX, penY, color, alpha);
        penX += g->advance;
        if (g == &scratch) {
            RasterFlush();  // the queued copies of this glyph land before it goes
            DestroyGlyphImages(&scratch);
        }
    }
    return 0;
}

int DrawFormatStringToHandle(int x, int y, unsigned int color, FontHandle handle,
                             const char* format, ...) {
    if (!format)
        return -1;
    char buffer[MAX_TEXT_CHARS];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return DrawStringToHandle(x, y, buffer, color, handle);
}

namespace {

// The code points of the first length bytes of text (all when length < 0).
int TextCodepoints(const char* text, int length, uint32_t* out) {
    char copy[MAX_TEXT_CHARS];
    if (length >= 0) {
        const int n = length < MAX_TEXT_CHARS - 1 ? length : MAX_TEXT_CHARS - 1;
        int i = 0;
        while (i < n && text[i])
            copy[i] = text[i], ++i;
        copy[i] = '\0';
        text = copy;
    }
    return LanguageTextToCodepoints(text, out, MAX_TEXT_CHARS);
}

}  // namespace

int GetDrawStringWidthToHandle(const char* text, int length, FontHandle handle) {
    Font* font = FindFont(handle);
    if (!font || !text)
        return -1;
    uint32_t codepoints[MAX_TEXT_CHARS];
    const int count = TextCodepoints(text, length, codepoints);
    int width = 0, widest = 0;
    for (int i = 0; i < count; ++i) {
        if (codepoints[i] == '\n') {
            width = 0;
            continue;
        }
        Glyph scratch;
        const Glyph* g = GlyphOf(font, codepoints[i], &scratch);
        width += g->advance;
        widest = width > widest ? width : widest;
        if (g == &scratch)
            DestroyGlyphImages(&scratch);
    }
    return widest;
}

int PrepareStringToHandle(const char* text, FontHandle handle) {
    Font* font = FindFont(handle);
    if (!font || !text)
        return -1;
    uint32_t codepoints[MAX_TEXT_CHARS];
    const int count = TextCodepoints(text, -1, codepoints);
    for (int i = 0; i < count; ++i) {
        Glyph scratch;
        if (GlyphOf(font, codepoints[i], &scratch) == &scratch)
            DestroyGlyphImages(&scratch);
    }
    return 0;
}

bool TextFacesDrawAll(const char* utf8) {
    // Every font opens the same two face files, so the first open one answers for all.
    for (const auto& font : fonts) {
        if (!font || !font->face)
            continue;
        uint32_t codepoints[MAX_TEXT_CHARS];
        const int n = Utf8ToCodepoints(utf8, codepoints, MAX_TEXT_CHARS);
        for (int i = 0; i < n; ++i)
            if (!TTF_GlyphIsProvided32(font->face, codepoints[i]) &&
                !(font->latin && TTF_GlyphIsProvided32(font->latin, codepoints[i])))
                return false;
        return true;
    }
    return true;
}
