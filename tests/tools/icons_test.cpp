// The game's icons: every hicolor size, the Windows icon file's directory and pictures,
// and the pictures themselves (a round emblem: clear corners, solid middle).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "assetgen.h"
#include "canvas.h"
#include "support/read_file.h"

namespace fs = std::filesystem;

namespace {

// Builds a little-endian unsigned value from `bytes` bytes starting at `at`, shifting in from the
// highest byte down; for bytes 0x04 0x00 at offset 4 it gives 0, then 0 << 8 | 4 = 4. It does no
// bounds check, so callers confirm the file is long enough first.
unsigned Le(const std::vector<uint8_t>& b, size_t at, int bytes) {
    unsigned v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | b[at + i];
    return v;
}

// The icons are written once for the whole suite and removed after it; `ok` keeps WriteIcons'
// result, and each test asserts it before reading anything.
class IconsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id keeps parallel runs apart, and removing the folder first clears anything
        // left behind under the same name.
        dir = fs::temp_directory_path() / ("qrnd-icons-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        ok = WriteIcons(dir.string());
    }
    static void TearDownTestSuite() { fs::remove_all(dir); }
    // For example, 48 gives dir/hicolor/48x48/apps/qrnd.png.
    static fs::path Png(int size) {
        const std::string s = std::to_string(size);
        return dir / "hicolor" / (s + "x" + s) / "apps" / "qrnd.png";
    }
    static inline fs::path dir;
    static inline bool ok = false;
};

TEST_F(IconsTest, EverySizeIsARoundPictureOfItsSize) {
    ASSERT_TRUE(ok);
    for (int size : {16, 32, 48, 64, 128, 256}) {
        Canvas c;
        ASSERT_TRUE(c.ReadPng(Png(size).string())) << size;
        ASSERT_EQ(c.Width(), size);
        ASSERT_EQ(c.Height(), size);
        // Each of the four corners must be fully transparent.
        for (auto [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
            EXPECT_EQ(c.Get(x, y).a, 0.0f) << size << ": corner " << x << "," << y;
        // Solid across the disc: the middle and halfway to the edge on each side.
        const int m = size / 2, q = size / 4;
        // For size 16, m = 8 and q = 4, so the points are (8,8), (4,8), (12,8), (8,4) and (8,12).
        for (auto [x, y] : {std::pair{m, m}, {m - q, m}, {m + q, m}, {m, m - q}, {m, m + q}})
            EXPECT_GT(c.Get(x, y).a, 0.99f) << size << ": " << x << "," << y;
    }
}

TEST_F(IconsTest, WindowsIconFileHoldsTheSizesAsThePngFiles) {
    ASSERT_TRUE(ok);
    const std::vector<uint8_t> ico = ReadFile((dir / "qrnd.ico").string());
    // The 6-byte header holds a reserved zero, the type and the entry count, each two bytes.
    ASSERT_GE(ico.size(), 6u);
    EXPECT_EQ(Le(ico, 0, 2), 0u);
    EXPECT_EQ(Le(ico, 2, 2), 1u) << "type 1: an icon";
    const int sizes[] = {16, 32, 48, 256};
    ASSERT_EQ(Le(ico, 4, 2), 4u);
    for (int i = 0; i < 4; ++i) {
        // Directory entries are 16 bytes each after the header, so entry 3 starts at 6 + 48 = 54.
        const size_t entry = 6 + 16 * size_t(i);
        ASSERT_LE(entry + 16, ico.size());
        // A size byte can only hold 0..255, so 256 is stored as 0 (256 & 0xFF).
        EXPECT_EQ(ico[entry], sizes[i] & 0xFF) << "width (0 for 256)";
        EXPECT_EQ(ico[entry + 1], sizes[i] & 0xFF);
        EXPECT_EQ(Le(ico, entry + 6, 2), 32u) << "bits per pixel";
        // Bytes 8..11 hold the picture's length and 12..15 its offset; the slice must fit in the
        // file before it is copied and compared byte for byte with the hicolor PNG of the same
        // size.
        const size_t bytes = Le(ico, entry + 8, 4), at = Le(ico, entry + 12, 4);
        ASSERT_LE(at + bytes, ico.size());
        const std::vector<uint8_t> png(ico.begin() + long(at), ico.begin() + long(at + bytes));
        EXPECT_EQ(png, ReadFile(Png(sizes[i]).string())) << sizes[i];
    }
}

}  // namespace
