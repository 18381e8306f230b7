// The drawing surface's file side: PNG writing with fixed settings (the same canvas always
// gives the same bytes), PNG reading for review sheets and tests, and area resizing.
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "canvas.h"

namespace {

float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

}  // namespace

// Area-averaged resize (premultiplied), so large pictures shrink without shimmer.
Canvas Canvas::Resized(int w, int h) const {
    const Canvas& src = *this;
    Canvas out(w, h);
    float sx = float(src.Width()) / w, sy = float(src.Height()) / h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float x0 = x * sx, x1 = (x + 1) * sx, y0 = y * sy, y1 = (y + 1) * sy;
            float acc[4] = {0, 0, 0, 0}, wsum = 0;
            for (int j = int(y0); j < int(std::ceil(y1)) && j < src.Height(); ++j)
                for (int i = int(x0); i < int(std::ceil(x1)) && i < src.Width(); ++i) {
                    float wx = std::min(x1, i + 1.0f) - std::max(x0, float(i));
                    float wy = std::min(y1, j + 1.0f) - std::max(y0, float(j));
                    float wgt = std::max(0.0f, wx) * std::max(0.0f, wy);
                    const float* p = src.Px(i, j);
                    for (int c = 0; c < 4; ++c)
                        acc[c] += p[c] * wgt;
                    wsum += wgt;
                }
            float* d = out.Px(x, y);
            for (int c = 0; c < 4; ++c)
                d[c] = wsum > 0 ? acc[c] / wsum : 0;
        }
    return out;
}

// --- PNG ---------------------------------------------------------------------------------------

bool Canvas::WritePng(const std::string& path) const {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    // Straight 8-bit colour, worked out first: the file keeps only the channels the
    // picture uses (no alpha when every pixel is opaque, one grey sample when red, green
    // and blue agree everywhere), which the game's reader expands to the same RGBA.
    std::vector<uint8_t> pixels(size_t(w_) * size_t(h_) * 4);
    bool opaque = true, grey = true;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            const float* p = Px(x, y);
            float a = Clamp01(p[3]);
            int a8 = int(std::lround(a * 255));
            uint8_t* o = &pixels[(size_t(y) * size_t(w_) + size_t(x)) * 4];
            opaque = opaque && a8 == 255;
            if (a8 == 0) {
                o[0] = o[1] = o[2] = o[3] = 0;
                continue;
            }
            for (int c = 0; c < 3; ++c)
                o[c] = uint8_t(std::lround(Clamp01(p[c] / p[3]) * 255));
            o[3] = uint8_t(a8);
            grey = grey && o[0] == o[1] && o[1] == o[2];
        }
    const size_t colour = grey ? 1 : 3;
    const size_t channels = colour + (opaque ? 0 : 1);
    const int type =
        (grey ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_RGB) | (opaque ? 0 : PNG_COLOR_MASK_ALPHA);
    // Packed in place: each pixel's kept samples move down to its new position.
    for (size_t i = 0, n = size_t(w_) * size_t(h_); i < n && channels != 4; ++i) {
        const uint8_t kept[4] = {pixels[i * 4], pixels[i * 4 + 1], pixels[i * 4 + 2],
                                 pixels[i * 4 + 3]};
        uint8_t* to = &pixels[i * channels];
        for (size_t c = 0; c < colour; ++c)
            to[c] = kept[c];
        if (!opaque)
            to[colour] = kept[3];
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, uint32_t(w_), uint32_t(h_), 8, type, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    const size_t stride = size_t(w_) * channels;
    for (int y = 0; y < h_; ++y)
        png_write_row(png, &pixels[size_t(y) * stride]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}

bool Canvas::ReadPng(const std::string& path) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str()))
        return false;
    img.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> buf(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, buf.data(), 0, nullptr)) {
        png_image_free(&img);
        return false;
    }
    *this = Canvas(int(img.width), int(img.height));
    for (size_t i = 0; i < size_t(w_) * h_; ++i) {
        float a = buf[i * 4 + 3] / 255.0f;
        for (int c = 0; c < 3; ++c)
            px_[i * 4 + c] = buf[i * 4 + c] / 255.0f * a;
        px_[i * 4 + 3] = a;
    }
    return true;
}
