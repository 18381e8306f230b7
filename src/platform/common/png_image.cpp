/*
 * Decodes PNG bytes in memory into 8-bit RGBA and encodes RGBA back into PNG bytes in memory,
 * through libpng. Each direction keeps libpng's structures in a context struct and does its work
 * in a function with its own setjmp. A libpng error longjmps there, the function returns false,
 * and the public caller destroys the structures and empties the output. Decoding caps the side
 * lengths, pixel count and chunk memory, and marks hasAlpha only afterwards. WritePngFile encodes
 * first and then writes the whole buffer to the file.
 */
#include "platform/common/png_image.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "platform/common/os_paths.h"

namespace {

// Reading from memory: the read callback refuses to go past the end.
struct MemoryReader {
    const uint8_t* data;
    size_t size;
    size_t pos;
};

void ReadFromMemory(png_structp png, png_bytep dest, png_size_t length) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    // pos never passes size, so the remaining count cannot wrap. A short read raises png_error,
    // which reaches StopOnError and jumps back out of DecodeInto.
    if (length > reader->size - reader->pos)
        png_error(png, "truncated file");
    std::memcpy(dest, reader->data + reader->pos, length);
    reader->pos += length;
}

// Benign errors become warnings (see png_set_benign_errors), and these are dropped.
void IgnoreWarning(png_structp, png_const_charp) {}

// libpng requires that its error handler not return, so it jumps to the setjmp of the running
// DecodeInto or EncodeInto.
void StopOnError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

// Everything the decoder holds lives here, outside the setjmp frame, so a jump back
// leaves no local in an undefined state.
struct DecodeContext {
    png_structp png = nullptr;
    png_infop info = nullptr;
    MemoryReader reader{};
    std::vector<png_bytep> rows;
    PngImage* out = nullptr;
};

bool DecodeInto(DecodeContext* ctx) {
    png_structp png = ctx->png;
    png_infop info = ctx->info;
    // Returns nonzero when StopOnError jumps back; any libpng call below may jump here.
    if (setjmp(png_jmpbuf(png)))
        return false;

    png_set_read_fn(png, &ctx->reader, ReadFromMemory);
    png_set_user_limits(png, PNG_MAX_SIDE, PNG_MAX_SIDE);
    // Keeps at most 1000 ancillary chunks, and caps any one chunk allocation at 8u << 20 = 8 MiB.
    png_set_chunk_cache_max(png, 1000);
    png_set_chunk_malloc_max(png, 8u << 20);
    // Ancillary chunks we never use are skipped unread (profiles, texts, physical size).
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
    static const png_byte ignored[] = {
        'i', 'C', 'C', 'P', 0, 'i', 'T', 'X', 't', 0, 't', 'E', 'X', 't', 0, 'z', 'T', 'X', 't', 0,
        'p', 'C', 'A', 'L', 0, 's', 'C', 'A', 'L', 0, 's', 'P', 'L', 'T', 0, 'e', 'X', 'I', 'f', 0};
    // Eight four-letter names, each followed by a zero byte, hence the count 8.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, ignored, 8);
    png_set_benign_errors(png, 1);

    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colorType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, &interlace, nullptr, nullptr);
    if (width == 0 || height == 0 || width > PNG_MAX_SIDE || height > PNG_MAX_SIDE)
        return false;
    // The product is taken in 64 bits so it cannot wrap before the comparison.
    if (int64_t(width) * int64_t(height) > PNG_MAX_PIXELS)
        return false;

    // Every format becomes 8-bit RGBA: palettes and small grey depths expand, tRNS
    // becomes alpha, 16-bit samples are scaled down, grey is copied to R, G and B.
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    if (bitDepth == 16)
        png_set_scale_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    // Only formats without alpha get a filler, opaque 0xff, so every pixel ends up with four
    // bytes.
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    // With this, png_read_image runs every pass of an interlaced image.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // After the transforms each row must be exactly 4 bytes per pixel (width 100 gives 400). Any
    // other size is refused so the rows below cannot overrun.
    if (png_get_rowbytes(png, info) != size_t(width) * 4)
        return false;

    PngImage* out = ctx->out;
    // The rows point into this buffer, so it is sized once, before they are taken.
    out->rgba.assign(size_t(width) * height * 4, 0);
    ctx->rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        ctx->rows[y] = out->rgba.data() + size_t(y) * width * 4;
    png_read_image(png, ctx->rows.data());
    // Also reads the chunks after the image data, so damage there fails the decode too.
    png_read_end(png, nullptr);
    out->width = int(width);
    out->height = int(height);
    return true;
}

struct WriteBuffer {
    std::vector<uint8_t>* out;
};

void WriteToMemory(png_structp png, png_bytep data, png_size_t length) {
    auto* buffer = static_cast<WriteBuffer*>(png_get_io_ptr(png));
    buffer->out->insert(buffer->out->end(), data, data + length);
}

void NoFlush(png_structp) {}

struct EncodeContext {
    png_structp png = nullptr;
    png_infop info = nullptr;
    WriteBuffer buffer{};
    std::vector<png_bytep> rows;
};

bool EncodeInto(EncodeContext* ctx, const uint8_t* rgba, int width, int height) {
    png_structp png = ctx->png;
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, &ctx->buffer, WriteToMemory, NoFlush);
    png_set_IHDR(png, ctx->info, png_uint_32(width), png_uint_32(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // A fixed compression setting keeps the same pixels giving the same bytes.
    png_set_compression_level(png, 6);
    png_write_info(png, ctx->info);
    ctx->rows.resize(size_t(height));
    for (int y = 0; y < height; ++y)
        ctx->rows[size_t(y)] = const_cast<png_bytep>(rgba + size_t(y) * size_t(width) * 4);
    png_write_image(png, ctx->rows.data());
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

bool DecodePng(const uint8_t* data, size_t size, PngImage* out) {
    // Cleared first, so every early return leaves an empty image.
    out->width = out->height = 0;
    out->rgba.clear();
    out->hasAlpha = false;
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0)
        return false;

    DecodeContext ctx;
    ctx.out = out;
    ctx.reader = MemoryReader{data, size, 0};
    ctx.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, StopOnError, IgnoreWarning);
    if (!ctx.png)
        return false;
    ctx.info = png_create_info_struct(ctx.png);
    bool ok = ctx.info && DecodeInto(&ctx);
    // Runs on success and on failure. With no info struct it passes nullptr instead of a pointer
    // to null.
    png_destroy_read_struct(&ctx.png, ctx.info ? &ctx.info : nullptr, nullptr);
    if (!ok) {
        out->width = out->height = 0;
        out->rgba.clear();
        // Releases whatever memory a partial decode allocated.
        out->rgba.shrink_to_fit();
        return false;
    }
    // Checks every fourth byte, the alpha. Pixel (10, 20, 30, 0x80) sets hasAlpha; an all-0xff
    // image leaves it false.
    for (size_t i = 3; i < out->rgba.size(); i += 4) {
        if (out->rgba[i] != 0xff) {
            out->hasAlpha = true;
            break;
        }
    }
    return true;
}

bool EncodePng(const uint8_t* rgba, int width, int height, std::vector<uint8_t>* out) {
    out->clear();
    if (!rgba || width <= 0 || height <= 0)
        return false;
    EncodeContext ctx;
    ctx.buffer.out = out;
    ctx.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, StopOnError, IgnoreWarning);
    if (!ctx.png)
        return false;
    ctx.info = png_create_info_struct(ctx.png);
    bool ok = ctx.info && EncodeInto(&ctx, rgba, width, height);
    png_destroy_write_struct(&ctx.png, ctx.info ? &ctx.info : nullptr);
    if (!ok)
        out->clear();
    return ok;
}

bool WritePngFile(const char* path, const uint8_t* rgba, int width, int height) {
    std::vector<uint8_t> bytes;
    if (!path || !EncodePng(rgba, width, height, &bytes))
        return false;
    FILE* f = OsOpenFile(path, "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose runs even after a short fwrite, and its result counts because buffered bytes are
    // written out only then.
    ok = (std::fclose(f) == 0) && ok;
    return ok;
}
