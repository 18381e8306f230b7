// The generated picture set as a whole: every picture the game loads exists with the size
// its screen relies on (cell grids, full-screen pictures, gauge strips), the anchor points
// the battle draws about hold something visible, each language redraws exactly the
// pictures with words, and two generations are byte-identical.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "assetgen.h"
#include "canvas.h"
#include "images.h"
#include "words.h"

namespace fs = std::filesystem;

namespace {

fs::path TempDir(const char* name) {
    fs::path p = fs::temp_directory_path() /
                 (std::string("qrnd_images_") + name + "_" + std::to_string(::getpid()));
    fs::remove_all(p);
    return p;
}

std::vector<char> Bytes(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

class ImageSet : public ::testing::Test {
protected:
    // The build's generated set when there is one, else a set generated here.
    static void SetUpTestSuite() {
#ifdef QRND_DATA_DIR
        dir = new fs::path(QRND_DATA_DIR);
        generated = fs::is_directory(*dir);
        owned = false;
#else
        dir = new fs::path(TempDir("a"));
        generated = GenerateImages(dir->string());
        owned = true;
#endif
    }
    static void TearDownTestSuite() {
        if (owned)
            fs::remove_all(*dir);
        delete dir;
    }
    static fs::path File(const std::string& catalogPath) {
        return JoinPath(dir->string(), catalogPath);
    }
    static Canvas Read(const std::string& catalogPath) {
        Canvas c;
        EXPECT_TRUE(c.ReadPng(File(catalogPath).string())) << catalogPath;
        return c;
    }
    static fs::path* dir;
    static bool generated, owned;
};
fs::path* ImageSet::dir = nullptr;
bool ImageSet::generated = false;
bool ImageSet::owned = false;

TEST_F(ImageSet, EveryPictureOfTheCatalogueExists) {
    ASSERT_TRUE(generated);
    for (const ImageEntry& e : ImageCatalogue()) {
        EXPECT_TRUE(fs::is_regular_file(File(e.path))) << "missing " << e.path;
    }
}

TEST_F(ImageSet, SizesMatchTheGridsAndLayouts) {
    for (const ImageEntry& e : ImageCatalogue()) {
        if (e.width == 0 || !fs::exists(File(e.path)))
            continue;
        Canvas c = Read(e.path);
        EXPECT_EQ(c.Width(), e.width) << e.path;
        EXPECT_EQ(c.Height(), e.height) << e.path;
        if (e.across > 0) {
            EXPECT_EQ(c.Width(), e.across * e.cellW) << e.path;
            EXPECT_EQ(c.Height(), e.down * e.cellH) << e.path;
        }
    }
}

// Alpha at a point of a picture.
float AlphaAt(const Canvas& c, int x, int y) {
    return c.Get(x, y).a;
}

TEST_F(ImageSet, AnchorPointsHoldTheVisiblePart) {
    // Shots are drawn about their point (8, 8): the projectile's head is there.
    for (const char* shot :
         {"00_9mm", "01_556", "02_762", "03_50c", "04_buck", "06_heat", "07_mm", "08_40mm"}) {
        Canvas c = Read(std::string("Image\\sys\\shot\\") + shot + ".png");
        EXPECT_GT(AlphaAt(c, 8, 8), 0.5f) << shot;
    }
    // The muzzle is 27 pixels ahead of the player's centre: every flash cell (placed with
    // its point (25, 75) on the centre) is bright just ahead of it.
    Canvas flash = Read("Image\\sys\\shot\\Muzzleflash.png");
    for (int k = 0; k < 10; ++k) {  // the burst and bloom phases
        int col = k % 2, row = k / 2;
        EXPECT_GT(AlphaAt(flash, col * 50 + 25, row * 100 + 75 - 27 - 4), 0.5f)
            << "cell " << row * 3 + col;
    }
    // The panel covers the top band and leaves the field open.
    Canvas panel = Read("Image\\sys\\gameT.png");
    EXPECT_GT(AlphaAt(panel, 400, 60), 0.9f);
    EXPECT_EQ(AlphaAt(panel, 640, 360), 0.0f);
    EXPECT_EQ(AlphaAt(panel, 300, 600), 0.0f);
    // The empty enemy attack draws nothing; the fade picture is opaque black.
    Canvas none = Read("Image\\sys\\attack\\11_null.png");
    for (int y = 0; y < none.Height(); ++y)
        for (int x = 0; x < none.Width(); ++x)
            EXPECT_EQ(AlphaAt(none, x, y), 0.0f);
    Canvas black = Read("Image\\sys\\Black.png");
    Rgba px = black.Get(640, 360);
    EXPECT_EQ(px.a, 1.0f);
    EXPECT_EQ(px.r + px.g + px.b, 0.0f);
    // Gauge strips are solid all the way, so every height reads the same.
    for (const char* g : {"Gauge_Health_a", "Gauge_Skill_a", "Gauge_Skill_b"}) {
        Canvas c = Read(std::string("Image\\sys\\") + g + ".png");
        for (int y = 0; y < 600; y += 37)
            EXPECT_EQ(AlphaAt(c, 13, y), 1.0f) << g << " row " << y;
    }
}

// Each language besides Japanese has its own copy of every picture with words, the size
// of the Japanese one and with other words on it, and no copy of any other picture.
TEST_F(ImageSet, EachLanguageRedrawsThePicturesWithWordsAndNoOthers) {
    ASSERT_TRUE(generated);
    std::vector<Words> langs = PictureLanguages((*dir / "lang").string());
    if (langs.size() < 2)
        GTEST_SKIP() << "a set without compiled catalogues holds Japanese only";
    size_t withWords = 0;
    for (const ImageEntry& e : ImageCatalogue())
        withWords += PictureHasWords(e.path);
    EXPECT_GT(withWords, 60u);
    for (const Words& w : langs) {
        if (w.Japanese())
            continue;
        for (const ImageEntry& e : ImageCatalogue()) {
            fs::path own = File(w.Folder() + e.path);
            if (!PictureHasWords(e.path)) {
                EXPECT_FALSE(fs::exists(own)) << "duplicated without words: " << own;
                continue;
            }
            ASSERT_TRUE(fs::is_regular_file(own)) << own;
            Canvas ja = Read(e.path), other = Read(w.Folder() + e.path);
            EXPECT_EQ(other.Width(), ja.Width()) << own;
            EXPECT_EQ(other.Height(), ja.Height()) << own;
            EXPECT_FALSE(Bytes(own) == Bytes(File(e.path))) << "same as Japanese: " << own;
        }
        size_t files = 0;
        for (const auto& f : fs::recursive_directory_iterator(*dir / "lang" / w.code))
            files += f.is_regular_file();
        EXPECT_EQ(files, withWords) << w.code;
    }
}

TEST_F(ImageSet, GenerationIsDeterministic) {
    ASSERT_TRUE(generated);
    fs::path again = TempDir("b");
    // Every language of the set is drawn again, so its pictures are compared too.
    ASSERT_TRUE(GenerateImages(again.string(), PictureLanguages((*dir / "lang").string())));
    size_t compared = 0;
    for (const auto& f : fs::recursive_directory_iterator(again)) {
        if (!f.is_regular_file() || f.path().extension() != ".png")
            continue;
        fs::path other = *dir / fs::relative(f.path(), again);
        ASSERT_TRUE(fs::exists(other)) << other;
        EXPECT_TRUE(Bytes(f.path()) == Bytes(other)) << "differs: " << f.path();
        ++compared;
    }
    EXPECT_GT(compared, 100u);
    fs::remove_all(again);
}

}  // namespace
