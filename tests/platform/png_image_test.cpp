// The PNG reader on the reference test images and on damaged files.
#include "platform/common/png_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

// Test images are read from the png folder under the data directory the build passes in as
// QRND_TESTDATA_DIR.
const std::string PNG_DIR = std::string(QRND_TESTDATA_DIR) + "/png";

// Returns the file's bytes, or an empty vector when it cannot be opened.
std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::vector<uint8_t> bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return bytes;
    int c;
    while ((c = std::fgetc(f)) != EOF)
        bytes.push_back(uint8_t(c));
    std::fclose(f);
    return bytes;
}

// Sorted names of the .png files in one subfolder; the error_code overload makes a missing folder
// yield an empty list instead of throwing.
std::vector<std::string> PngFiles(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator(PNG_DIR + "/" + folder, ec))
        if (entry.path().extension() == ".png")
            names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Decodes a file from the valid folder, recording a test failure on a refusal but still returning
// the image so the caller's checks run.
PngImage Decode(const std::string& name) {
    PngImage image;
    std::vector<uint8_t> bytes = ReadBytes(PNG_DIR + "/valid/" + name);
    EXPECT_TRUE(DecodePng(bytes.data(), bytes.size(), &image)) << name;
    return image;
}

uint32_t PixelOf(const PngImage& image, int x, int y) {
    // Pixels are stored row by row, four bytes each: for x 31, y 0 in a 32-wide image the pixel
    // starts at byte 124.
    const uint8_t* p = &image.rgba[(size_t(y) * image.width + x) * 4];
    // Packs the pixel as 0xRRGGBBAA, so alpha sits in the low byte and red in the top one.
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Skips the test instead of failing it when the test images are not installed.
#define REQUIRE_TESTDATA()                 \
    if (!std::filesystem::exists(PNG_DIR)) \
        GTEST_SKIP() << "no " << PNG_DIR;

TEST(PngDecode, EveryValidFileDecodesToItsSize) {
    REQUIRE_TESTDATA();
    std::vector<std::string> names = PngFiles("valid");
    ASSERT_GE(names.size(), 60u);
    for (const std::string& name : names) {
        PngImage image = Decode(name);
        EXPECT_EQ(image.width, 32) << name;
        EXPECT_EQ(image.height, 32) << name;
        EXPECT_EQ(image.rgba.size(), 32u * 32u * 4u) << name;
    }
}

TEST(PngDecode, InterlacedFilesMatchTheirPlainTwins) {
    REQUIRE_TESTDATA();
    for (const std::string& name : PngFiles("valid")) {
        // Interlaced files are named with a leading i before the name of their non-interlaced
        // twin.
        if (name[0] != 'i')
            continue;
        PngImage interlaced = Decode(name);
        PngImage plain = Decode(name.substr(1));
        EXPECT_EQ(interlaced.rgba, plain.rgba) << name;
        EXPECT_EQ(interlaced.hasAlpha, plain.hasAlpha) << name;
    }
}

// Extracts one byte of a packed pixel: shift 24 is red, 16 green, 8 blue.
int Channel(uint32_t p, int shift) {
    return int((p >> shift) & 0xff);
}

// Largest difference of R, G or B over the pixels visible in both a and b, and the
// number of pixels whose alpha differs (not counted when b is an opaque version).
int VisibleDifference(const PngImage& a, const PngImage& b, bool bOpaque,
                      int* alphaMismatches = nullptr) {
    int worst = 0, mismatches = 0;
    // Assumes 32 by 32 images, the size every valid test file is checked to have.
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            uint32_t pa = PixelOf(a, x, y), pb = PixelOf(b, x, y);
            // Pixels whose alpha differs are only counted, not compared by colour.
            if (!bOpaque && (pa & 0xff) != (pb & 0xff)) {
                ++mismatches;
                continue;
            }
            // A pixel fully transparent in a has no visible colour, so its red, green and blue are
            // not compared.
            if ((pa & 0xff) == 0)
                continue;
            for (int shift : {8, 16, 24})
                worst = std::max(worst, std::abs(Channel(pa, shift) - Channel(pb, shift)));
        }
    }
    if (alphaMismatches)
        *alphaMismatches = mismatches;
    return worst;
}

// One picture stored as 16-bit and 8-bit colour, as palettes and as grey, with tRNS
// transparency and opaque: the same transparency everywhere, the same colours within
// each storage, and colours close to each other across them (a palette holds only
// 256 of the picture's colours; one visible pixel of the picture took the palette's
// transparent entry).
TEST(PngDecode, ColourPaletteAndGreyVersionsOfOnePictureAgree) {
    REQUIRE_TESTDATA();
    struct Case {
        const char* name;
        bool opaque;
        int maxDifference;  // from the 16-bit colour version
        int maxAlphaMismatches;
    };
    const Case cases[] = {
        {"ftbgn2c16.png", false, 0, 0},  {"ftbrn2c08.png", false, 0, 0},
        {"ftp0n2c08.png", true, 0, 0},   {"ftbbn3p08.png", false, 24, 1},
        {"ftbgn3p08.png", false, 24, 1}, {"ftbwn3p08.png", false, 24, 1},
        {"ftbyn3p08.png", false, 24, 1}, {"ftp1n3p08.png", false, 24, 1},
        {"ftp0n3p08.png", true, 24, 0},
    };
    PngImage reference = Decode("ftbbn2c16.png");
    ASSERT_TRUE(reference.hasAlpha);
    int transparent = 0;
    // Alpha is every fourth byte, starting at index 3.
    for (size_t i = 3; i < reference.rgba.size(); i += 4)
        transparent += reference.rgba[i] == 0;
    // Both bounds require the reference to mix transparent and opaque pixels by a margin of 100,
    // so the alpha checks below compare something.
    EXPECT_GT(transparent, 100);
    EXPECT_LT(transparent, 32 * 32 - 100);
    for (const Case& c : cases) {
        int mismatches = 0;
        EXPECT_LE(VisibleDifference(reference, Decode(c.name), c.opaque, &mismatches),
                  c.maxDifference)
            << c.name;
        EXPECT_LE(mismatches, c.maxAlphaMismatches) << c.name;
    }
    PngImage palette = Decode("ftbbn3p08.png");
    // The other palette versions must match the first one exactly, in colour and alpha.
    for (const char* name : {"ftbgn3p08.png", "ftbwn3p08.png", "ftbyn3p08.png", "ftp1n3p08.png"}) {
        int mismatches = 0;
        EXPECT_EQ(VisibleDifference(palette, Decode(name), false, &mismatches), 0) << name;
        EXPECT_EQ(mismatches, 0) << name;
    }

    // Grey versions: R = G = B, transparent where the colour one is, and the 16-bit
    // grey scaled to 8 bits within rounding of the 8-bit grey.
    PngImage grey16 = Decode("ftbwn0g16.png");
    PngImage grey8 = Decode("ftp0n0g08.png");
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            uint32_t p = PixelOf(grey16, x, y);
            // Red must equal green and blue in every 16-bit grey pixel, and its alpha must match
            // the reference's at the same spot.
            ASSERT_EQ(Channel(p, 24), Channel(p, 16));
            ASSERT_EQ(Channel(p, 24), Channel(p, 8));
            ASSERT_EQ(p & 0xff, PixelOf(reference, x, y) & 0xff) << x << "," << y;
        }
    }
    // Passing true leaves alpha out, so only colour is compared, allowing a difference of one from
    // rounding 16 bits down to 8.
    EXPECT_LE(VisibleDifference(grey16, grey8, true), 1);
}

TEST(PngDecode, KnownPixelsOfEveryColourType) {
    REQUIRE_TESTDATA();
    struct Case {
        const char* name;
        int x, y;
        uint32_t rgba;
    };
    const Case cases[] = {
        {"basn0g01.png", 0, 0, 0xffffffff},   {"basn0g01.png", 31, 0, 0x000000ff},
        {"basn0g02.png", 5, 20, 0xaaaaaaff},  {"basn0g04.png", 16, 16, 0x888888ff},
        {"basn0g08.png", 31, 0, 0x1f1f1fff},  {"basn0g16.png", 31, 0, 0xbababaff},
        {"basn2c08.png", 31, 0, 0xffffe0ff},  {"basn2c16.png", 0, 0, 0xffff00ff},
        {"basn2c16.png", 31, 0, 0x00ff00ff},  {"basn2c16.png", 0, 31, 0xff0000ff},
        {"basn3p01.png", 31, 0, 0x2266ffff},  {"basn3p02.png", 0, 31, 0xff0000ff},
        {"basn3p04.png", 31, 0, 0x00ff99ff},  {"basn3p08.png", 5, 20, 0xffa444ff},
        {"basn4a08.png", 31, 0, 0xffffffff},  {"basn4a08.png", 16, 16, 0x7b7b7b83},
        {"basn4a16.png", 5, 20, 0x92929252},  {"basn6a08.png", 0, 0, 0xff000800},
        {"basn6a08.png", 5, 20, 0x03ff7f29},  {"basn6a16.png", 16, 16, 0x0000fff7},
        {"ftbbn0g01.png", 0, 0, 0x00000000},  {"ftbbn0g01.png", 16, 16, 0xffffffff},
        {"ftbbn0g04.png", 5, 20, 0x666666ff}, {"ftbrn2c08.png", 5, 20, 0x00a400ff},
    };
    for (const Case& c : cases) {
        PngImage image = Decode(c.name);
        ASSERT_EQ(image.width, 32);
        EXPECT_EQ(PixelOf(image, c.x, c.y), c.rgba) << c.name << " at " << c.x << "," << c.y;
    }
}

TEST(PngDecode, OpaqueFilesReportNoAlphaAndTransparentOnesDo) {
    REQUIRE_TESTDATA();
    for (const std::string& name : PngFiles("valid")) {
        std::string base = name[0] == 'i' ? name.substr(1) : name;
        // rfind at position 0 tests for a prefix: files starting with ft have alpha unless they
        // start with ftp0, others only when their name holds a08 or a16.
        bool expectAlpha = base.rfind("ft", 0) == 0 ? base.rfind("ftp0", 0) != 0
                                                    : (base.find("a08") != std::string::npos ||
                                                       base.find("a16") != std::string::npos);
        EXPECT_EQ(Decode(name).hasAlpha, expectAlpha) << name;
    }
}

TEST(PngDecode, DamagedFilesDecodeOrFailCleanly) {
    REQUIRE_TESTDATA();
    std::vector<std::string> names = PngFiles("damaged");
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        std::vector<uint8_t> bytes = ReadBytes(PNG_DIR + "/damaged/" + name);
        PngImage image;
        // A damaged file may still decode, but then its buffer must match its size; a refusal must
        // leave the image empty with width 0.
        if (DecodePng(bytes.data(), bytes.size(), &image)) {
            EXPECT_EQ(image.rgba.size(), size_t(image.width) * image.height * 4) << name;
        } else {
            EXPECT_TRUE(image.rgba.empty()) << name;
            EXPECT_EQ(image.width, 0) << name;
        }
    }
}

// Every prefix of a valid file, and a file with flipped bytes, must fail or decode
// without reading past the buffer (the sanitizer build checks the reads).
TEST(PngDecode, TruncatedAndCorruptedBytesNeverOverrun) {
    REQUIRE_TESTDATA();
    std::vector<uint8_t> bytes = ReadBytes(PNG_DIR + "/valid/basn6a16.png");
    ASSERT_FALSE(bytes.empty());
    PngImage image;
    // Every seventh prefix length, from 0 up to less than the whole file, must be refused.
    for (size_t n = 0; n < bytes.size(); n += 7) {
        std::vector<uint8_t> prefix(bytes.begin(), bytes.begin() + long(n));
        EXPECT_FALSE(DecodePng(prefix.data(), prefix.size(), &image)) << n;
    }
    // Corrupts one byte at a time, every thirteenth from offset 8, past the PNG signature; the
    // result is ignored since only out-of-bounds reads matter here.
    for (size_t i = 8; i < bytes.size(); i += 13) {
        std::vector<uint8_t> copy = bytes;
        copy[i] ^= 0x5a;
        DecodePng(copy.data(), copy.size(), &image);
    }
    // A null buffer of length zero must be refused as well.
    EXPECT_FALSE(DecodePng(nullptr, 0, &image));
}

// Bitwise CRC-32 with the reflected polynomial PNG chunks use; the mask from 0 minus the low bit
// applies the polynomial only when that bit is set.
uint32_t Crc32(const uint8_t* data, size_t n) {
    uint32_t crc = 0xffffffffu;
    for (size_t i = 0; i < n; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xffffffffu;
}

TEST(PngDecode, OversizedDimensionsAreRefusedBeforeAllocating) {
    // A valid header claiming 100000 x 100000 pixels (CRC fixed up), then the 1-pixel
    // image data: refused by the size limit, not by a failed allocation.
    std::vector<uint8_t> rgba(4, 255);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(EncodePng(rgba.data(), 1, 1, &bytes));
    const uint8_t big[4] = {0x00, 0x01, 0x86, 0xa0};
    for (int i = 0; i < 4; ++i)
        bytes[16 + i] = bytes[20 + i] = big[i];
    uint32_t crc = Crc32(&bytes[12], 17);  // chunk type and data of IHDR
    for (int i = 0; i < 4; ++i)
        bytes[29 + i] = uint8_t(crc >> (24 - 8 * i));
    PngImage image;
    EXPECT_FALSE(DecodePng(bytes.data(), bytes.size(), &image));
    EXPECT_TRUE(image.rgba.empty());
}

TEST(PngEncode, RoundTripKeepsEveryPixel) {
    // A 7 by 5 image with odd sizes; the byte pattern wraps modulo 256, so byte 7 holds 7 times 37
    // plus 11, 270, stored as 14.
    std::vector<uint8_t> rgba(7 * 5 * 4);
    for (size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = uint8_t(i * 37 + 11);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(EncodePng(rgba.data(), 7, 5, &bytes));
    PngImage image;
    ASSERT_TRUE(DecodePng(bytes.data(), bytes.size(), &image));
    EXPECT_EQ(image.width, 7);
    EXPECT_EQ(image.height, 5);
    EXPECT_EQ(image.rgba, rgba);
    std::vector<uint8_t> again;
    ASSERT_TRUE(EncodePng(rgba.data(), 7, 5, &again));
    // Encoding the same pixels twice must give identical bytes.
    EXPECT_EQ(bytes, again);
}

}  // namespace
