#pragma once
// PNG reading and writing for the images the game draws and the screenshots it saves.
// Reading treats the bytes as untrusted: any damage makes DecodePng return false,
// never crash, hang or read past the buffer.

#include <cstddef>
#include <cstdint>
#include <vector>

// A decoded picture: width x height pixels, 4 bytes each (R, G, B, A), rows top down.
struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    // False when every pixel is fully opaque.
    bool hasAlpha = false;
};

// Largest picture DecodePng accepts, per side and in pixels.
constexpr int PNG_MAX_SIDE = 16384;
constexpr int64_t PNG_MAX_PIXELS = int64_t(1) << 25;

// Decodes any colour type and bit depth (interlaced or not, with tRNS transparency)
// into 8-bit RGBA. False, with out emptied, when the bytes are not a readable PNG.
bool DecodePng(const uint8_t* data, size_t size, PngImage* out);

// Encodes 8-bit RGBA pixels (stride width * 4) as a PNG file in memory.
bool EncodePng(const uint8_t* rgba, int width, int height, std::vector<uint8_t>* out);

// Encodes and writes a PNG file. False when it cannot be written.
bool WritePngFile(const char* path, const uint8_t* rgba, int width, int height);
