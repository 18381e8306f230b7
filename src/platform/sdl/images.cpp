// Images: PNG files decoded into textures, whole or cut into cells, loaded at once or
// through the background loader.
#include "platform/sdl/images.h"

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/common/asset_file.h"
#include "platform/common/png_image.h"
#include "platform/platform.h"
#include "platform/sdl/backend.h"
#include "platform/sdl/loader.h"
#include "platform/sdl/raster.h"

namespace {

// Image handles are numbered from here, apart from font and sound handles.
constexpr int IMAGE_HANDLE_BASE = 0x01000000;
// Most cells one divided image may be cut into.
constexpr int MAX_CELLS = 4096;
// Headless: pictures with transparency from this many pixels up keep their pixels for
// direct blending (full-screen overlays, cut-ins); smaller ones go through SDL.
constexpr int64_t DIRECT_BLEND_MIN_PIXELS = 256 * 256;

// One decoded file: its texture, shared by the cells cut from it.
struct Sheet {
    SDL_Texture* texture = nullptr;
    SDL_Texture* opaque = nullptr;  // made on the first draw without transparency
    bool opaqueTried = false;
    std::string path;
    bool localised = false;  // read from the active language's folder
    int width = 0, height = 0;
    bool hasAlpha = false;
    int users = 0;
    // See ImageSource::pixels: the texture's own pixels in the software renderer.
    const uint32_t* pixels = nullptr;
    int pitch = 0;  // in pixels
};

enum class ImageState : uint8_t { PENDING, READY, FAILED, DELETED };

struct Image {
    ImageState state = ImageState::PENDING;
    int sheet = -1;
    SDL_Rect cell{};
};

std::vector<Sheet> sheets;
std::vector<Image> images;

Image* FindImage(int handle) {
    long index = long(handle) - IMAGE_HANDLE_BASE;
    if (index < 0 || index >= long(images.size()))
        return nullptr;
    return &images[size_t(index)];
}

// Textures hold the screen's own pixel layout, so the software renderer blends them
// on its fast paths: ARGB8888 for pictures with transparency, XRGB8888 for opaque
// ones (blending those by an opacity then needs no per-pixel alpha).
// A streaming texture of the software renderer shows its own pixels to a lock.
SDL_Texture* MakeTexture(const PngImage& png, bool withAlpha, bool streaming = false) {
    Uint32 format = withAlpha ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888;
    SDL_Texture* texture = SDL_CreateTexture(
        gBackend.renderer, format,
        streaming ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, png.width, png.height);
    if (!texture)
        return nullptr;
    if (SDL_UpdateTexture(texture, nullptr, png.rgba.data(), png.width * 4) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

// Decodes a picture into ARGB8888 words (B, G, R, A bytes).
bool DecodePicture(const std::vector<uint8_t>& bytes, PngImage* png) {
    if (!DecodePng(bytes.data(), bytes.size(), png))
        return false;
    uint8_t* p = png->rgba.data();
    for (size_t i = 0; i < png->rgba.size(); i += 4)
        std::swap(p[i], p[i + 2]);
    return true;
}

// Reads (the active language's version first) and decodes a picture. Thread-safe.
bool ReadPicture(const std::string& path, PngImage* png, bool* localised = nullptr) {
    std::vector<uint8_t> bytes;
    return ReadAssetFile(path.c_str(), &bytes, localised) && DecodePicture(bytes, png);
}

// The request of one load: the file, and the cells its handles take.
struct LoadRequest {
    std::string path;
    int firstHandle = 0;
    int count = 1;
    int across = 1, down = 1, cellWidth = 0, cellHeight = 0;  // 0: the whole picture
    PngImage png;
    bool decoded = false;
    bool localised = false;
};

// Turns a decoded picture into the request's handles (main thread). False when the
// picture cannot hold the cells or no texture can be made.
bool FinishLoad(LoadRequest* request) {
    bool anyWanted = false;
    for (int i = 0; i < request->count; ++i)
        anyWanted |= FindImage(request->firstHandle + i)->state == ImageState::PENDING;
    bool ok = request->decoded && anyWanted;
    const PngImage& png = request->png;
    if (ok && request->cellWidth > 0) {
        ok = int64_t(request->across) * request->cellWidth <= png.width &&
             int64_t(request->down) * request->cellHeight <= png.height;
    }
    // Headless, large pictures with transparency are blended by the backend itself
    // from the texture's pixels (draw.cpp); drawing with its own copies, every one.
    bool direct =
        gBackend.ownCopies || (gBackend.headless && png.hasAlpha &&
                               int64_t(png.width) * png.height >= DIRECT_BLEND_MIN_PIXELS);
    SDL_Texture* texture = ok ? MakeTexture(png, png.hasAlpha, direct) : nullptr;
    int sheetIndex = -1;
    if (texture) {
        Sheet sheet;
        sheet.texture = texture;
        sheet.path = request->path;
        sheet.localised = request->localised;
        sheet.width = png.width;
        sheet.height = png.height;
        sheet.hasAlpha = png.hasAlpha;
        if (direct)
            sheet.pixels = RasterTexturePixels(texture, &sheet.pitch);
        sheets.push_back(std::move(sheet));
        sheetIndex = int(sheets.size()) - 1;
    }
    for (int i = 0; i < request->count; ++i) {
        Image* image = FindImage(request->firstHandle + i);
        if (image->state != ImageState::PENDING)
            continue;
        if (sheetIndex < 0) {
            image->state = ImageState::FAILED;
            continue;
        }
        image->state = ImageState::READY;
        image->sheet = sheetIndex;
        if (request->cellWidth > 0) {
            image->cell = SDL_Rect{(i % request->across) * request->cellWidth,
                                   (i / request->across) * request->cellHeight, request->cellWidth,
                                   request->cellHeight};
        } else {
            image->cell = SDL_Rect{0, 0, png.width, png.height};
        }
        sheets[size_t(sheetIndex)].users++;
    }
    request->png = PngImage();
    if (sheetIndex >= 0 && sheets[size_t(sheetIndex)].users == 0) {
        SDL_DestroyTexture(texture);
        sheets[size_t(sheetIndex)].texture = nullptr;
    }
    return sheetIndex >= 0;
}

// Creates the handles of a request and loads it, at once or in the background.
// Returns false only for a load at once that failed.
bool StartLoad(std::shared_ptr<LoadRequest> request) {
    request->firstHandle = IMAGE_HANDLE_BASE + int(images.size());
    images.resize(images.size() + size_t(request->count));
    if (!gBackend.asyncLoad) {
        request->decoded = ReadPicture(request->path, &request->png, &request->localised);
        return FinishLoad(request.get());
    }
    LoaderQueue(
        [request] {
            request->decoded = ReadPicture(request->path, &request->png, &request->localised);
        },
        [request] { FinishLoad(request.get()); });
    return true;
}

void ReleaseSheet(int index) {
    Sheet& sheet = sheets[size_t(index)];
    if (--sheet.users > 0)
        return;
    RasterFlush();  // queued copies of the sheet land before it goes
    if (sheet.texture)
        SDL_DestroyTexture(sheet.texture);
    if (sheet.opaque)
        SDL_DestroyTexture(sheet.opaque);
    sheet.texture = sheet.opaque = nullptr;
    sheet.path = std::string();
    sheet.pixels = nullptr;
}

// The opaque twin of a sheet with transparency, for draws that ignore alpha: decoded
// again from the file once, on first use, so no pixel copy is kept for every image.
SDL_Texture* OpaqueTexture(Sheet* sheet) {
    if (!sheet->opaqueTried) {
        sheet->opaqueTried = true;
        PngImage png;
        if (ReadPicture(sheet->path, &png) && png.width == sheet->width &&
            png.height == sheet->height) {
            sheet->opaque = MakeTexture(png, false);
        }
    }
    return sheet->opaque ? sheet->opaque : sheet->texture;
}

}  // namespace

bool ImageForDraw(int handle, bool trans, ImageSource* source) {
    Image* image = FindImage(handle);
    if (!image || image->state != ImageState::READY)
        return false;
    Sheet* sheet = &sheets[size_t(image->sheet)];
    source->cell = image->cell;
    source->hasAlpha = sheet->hasAlpha;
    source->texture = sheet->texture;
    source->pixels = sheet->pixels;
    source->pitch = sheet->pitch;
    if (!trans && sheet->hasAlpha && gBackend.ownCopies && sheet->pixels) {
        // The backend's own copies ignore the alpha: no opaque twin is needed.
        source->opaque = true;
        source->hasAlpha = false;
    } else if (!trans && sheet->hasAlpha) {
        source->pixels = nullptr;
        source->texture = OpaqueTexture(sheet);
        source->hasAlpha = source->texture == sheet->texture;
    }
    return source->texture != nullptr;
}

void ImagesReloadForLanguage() {
    LoaderFinishAll();
    RasterFlush();  // queued copies land before any texture goes
    for (Sheet& sheet : sheets) {
        if (!sheet.texture || sheet.path.empty())
            continue;
        // Only pictures with a version in the new language, or read from the old
        // one's folder, change.
        std::vector<uint8_t> bytes;
        const bool localised = ReadLocalisedAssetFile(sheet.path.c_str(), &bytes);
        if (!localised && !sheet.localised)
            continue;
        if (!localised && !ReadAssetFile(sheet.path.c_str(), &bytes))
            continue;
        PngImage png;
        // The cells cut from the sheet stay where they are: a version of another size
        // is not taken.
        if (!DecodePicture(bytes, &png) || png.width != sheet.width || png.height != sheet.height)
            continue;
        SDL_Texture* texture = MakeTexture(png, png.hasAlpha, sheet.pixels != nullptr);
        if (!texture)
            continue;
        SDL_DestroyTexture(sheet.texture);
        if (sheet.opaque)
            SDL_DestroyTexture(sheet.opaque);
        sheet.texture = texture;
        sheet.opaque = nullptr;
        sheet.opaqueTried = false;
        sheet.hasAlpha = png.hasAlpha;
        sheet.localised = localised;
        if (sheet.pixels)
            sheet.pixels = RasterTexturePixels(texture, &sheet.pitch);
    }
}

void ImagesShutdown() {
    RasterDiscard();
    for (Sheet& sheet : sheets) {
        if (sheet.texture)
            SDL_DestroyTexture(sheet.texture);
        if (sheet.opaque)
            SDL_DestroyTexture(sheet.opaque);
    }
    sheets = std::vector<Sheet>();
    images = std::vector<Image>();
}

ImageHandle LoadGraph(const char* path) {
    if (!gBackend.initialised || !path)
        return -1;
    auto request = std::make_shared<LoadRequest>();
    request->path = path;
    if (!StartLoad(request))
        return -1;
    return request->firstHandle;
}

int LoadDivGraph(const char* path, int allNum, int xNum, int yNum, int w, int h,
                 ImageHandle* handles) {
    if (!handles || allNum <= 0 || allNum > MAX_CELLS)
        return -1;
    for (int i = 0; i < allNum; ++i)
        handles[i] = -1;
    if (!gBackend.initialised || !path || xNum <= 0 || yNum <= 0 || w <= 0 || h <= 0 ||
        int64_t(xNum) * yNum < allNum || w > PNG_MAX_SIDE || h > PNG_MAX_SIDE)
        return -1;
    auto request = std::make_shared<LoadRequest>();
    request->path = path;
    request->count = allNum;
    request->across = xNum;
    request->down = (allNum + xNum - 1) / xNum;
    request->cellWidth = w;
    request->cellHeight = h;
    if (!StartLoad(request))
        return -1;
    for (int i = 0; i < allNum; ++i)
        handles[i] = request->firstHandle + i;
    return 0;
}

int DeleteGraph(ImageHandle handle) {
    Image* image = FindImage(handle);
    if (!image || image->state == ImageState::DELETED)
        return -1;
    if (image->state == ImageState::READY)
        ReleaseSheet(image->sheet);
    image->state = ImageState::DELETED;
    image->sheet = -1;
    return 0;
}

int GetGraphSize(ImageHandle handle, int* width, int* height) {
    Image* image = FindImage(handle);
    bool ok = image && image->state == ImageState::READY;
    if (width)
        *width = ok ? image->cell.w : 0;
    if (height)
        *height = ok ? image->cell.h : 0;
    return ok ? 0 : -1;
}

int SetCreateGraphColorBitDepth(int bits) {
    gBackend.imageColorBits = bits;
    return 0;
}

int SetUseASyncLoadFlag(int flag) {
    gBackend.asyncLoad = flag != FALSE;
    return 0;
}

int GetASyncLoadNum() {
    if (!gBackend.initialised)
        return 0;
    LoaderPoll(false);
    return JournalLoads(LoaderPendingCount());
}
