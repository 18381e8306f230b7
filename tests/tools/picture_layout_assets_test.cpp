// The pictures with words in every language, as the generator draws them: no text runs
// into or touches another text, a rule or a frame's edge, or a picture drawn into the same
// picture (a text may lie wholly on one, as a title over a field); no text is cut off by
// the edge of its picture or cell; no label is drawn empty; and no caption is left with
// nothing to name (another caption straight under it).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "assetgen.h"
#include "canvas.h"
#include "images.h"
#include "words.h"

namespace fs = std::filesystem;

namespace {

using Layouts = std::map<std::string, std::vector<LaidOut>>;

class PictureLayout : public ::testing::Test {
protected:
    // One generation of the whole set with the layout recorded, in every language the
    // build compiled a catalogue for.
    static void SetUpTestSuite() {
#ifdef QRND_DATA_DIR
        langs = new std::vector<Words>(PictureLanguages(std::string(QRND_DATA_DIR) + "/lang"));
#else
        langs = new std::vector<Words>(1);
#endif
        const fs::path dir =
            fs::temp_directory_path() / ("qrnd_picture_layout_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        RecordLayout(true);
        generated = GenerateImages(dir.string(), *langs);
        RecordLayout(false);
        laid = new Layouts(TakeRecordedLayouts());
        fs::remove_all(dir);
    }
    static void TearDownTestSuite() {
        delete laid;
        delete langs;
    }
    void SetUp() override {
        ASSERT_TRUE(generated);
        ASSERT_GE(langs->size(), 2u) << "Japanese and at least English";
    }
    // Calls check(where, items) for every picture with words in every language.
    template <class Check>
    static void EachPictureWithWords(Check check) {
        size_t pictures = 0;
        for (const Words& w : *langs)
            for (const ImageEntry& e : ImageCatalogue()) {
                if (!PictureHasWords(e.path))
                    continue;
                const std::string path = w.Folder() + e.path;
                auto it = laid->find(path);
                ASSERT_NE(it, laid->end()) << "no layout recorded for " << path;
                check(w.code + " " + e.path, it->second);
                ++pictures;
            }
        EXPECT_GT(pictures, 150u);
    }
    static std::vector<Words>* langs;
    static Layouts* laid;
    static bool generated;
};
std::vector<Words>* PictureLayout::langs = nullptr;
Layouts* PictureLayout::laid = nullptr;
bool PictureLayout::generated = false;

bool Within(const LaidOut& inner, const LaidOut& outer) {
    return inner.x0 >= outer.x0 && inner.x1 <= outer.x1 && inner.y0 >= outer.y0 &&
           inner.y1 <= outer.y1;
}

// How far apart two boxes are, across the axis they are apart on (below 0: overlapping).
float Gap(const LaidOut& a, const LaidOut& b) {
    return std::max(std::max(b.x0 - a.x1, a.x0 - b.x1), std::max(b.y0 - a.y1, a.y0 - b.y1));
}

// The room a text keeps clear round it: a fifth of its size (of the smaller one between
// two texts), so a 34-pixel title stays 7 pixels from the row of icons beside it.
float Room(const LaidOut& t, const LaidOut& o) {
    return float(o.kind == LaidOut::TEXT ? std::min(t.size, o.size) : t.size) / 5;
}

std::string Said(const LaidOut& t) {
    return "\"" + t.text + "\" at (" + std::to_string(int(t.x0)) + ", " +
           std::to_string(int(t.y0)) + ")-(" + std::to_string(int(t.x1)) + ", " +
           std::to_string(int(t.y1)) + ")";
}

std::string Box(const LaidOut& b) {
    return std::string(b.kind == LaidOut::RULE ? "rule" : "picture") + " at (" +
           std::to_string(int(b.x0)) + ", " + std::to_string(int(b.y0)) + ")-(" +
           std::to_string(int(b.x1)) + ", " + std::to_string(int(b.y1)) + ")";
}

// A caption: a small bold label in capitals (up to 14 pixels, the size the pictures set
// captions in) that names what follows it.
bool IsCaption(const LaidOut& t) {
    if (t.kind != LaidOut::TEXT || t.face != Face::SANS_BOLD || t.size > 14)
        return false;
    bool capital = false;
    for (unsigned char ch : t.text) {
        if (ch >= 0x80 || (ch >= 'a' && ch <= 'z'))
            return false;
        capital = capital || (ch >= 'A' && ch <= 'Z');
    }
    return capital;
}

// The Japanese pictures stay as their design drew them: its chapter tiles set each title
// across the field's giant (the other languages' tiles set their titles on a plate over the
// giant's feet).
const char* const JAPANESE_TITLES_OVER_THE_GIANT = "ja Image\\sys\\mission\\ChapThumb.png";

TEST_F(PictureLayout, TextsKeepClearOfEachOtherAndOfWhatIsDrawnBesideThem) {
    size_t texts = 0;
    bool designsOwn = false;
    EachPictureWithWords([&](const std::string& where, const std::vector<LaidOut>& items) {
        for (size_t i = 0; i < items.size(); ++i) {
            const LaidOut& t = items[i];
            if (t.kind != LaidOut::TEXT || t.Empty())
                continue;
            ++texts;
            EXPECT_FALSE(t.cut) << where << ": cut off by its picture's edge: " << Said(t);
            for (size_t j = 0; j < items.size(); ++j) {
                const LaidOut& o = items[j];
                if (j == i || o.Empty() || (o.kind == LaidOut::TEXT && j < i))
                    continue;
                // A text set on a picture (a title over a field) lies wholly inside it.
                if (o.kind == LaidOut::PICTURE && Within(t, o))
                    continue;
                const float gap = Gap(t, o);
                if (gap >= Room(t, o))
                    continue;
                if (o.kind == LaidOut::PICTURE && where == JAPANESE_TITLES_OVER_THE_GIANT) {
                    designsOwn = true;
                    continue;
                }
                ADD_FAILURE() << where << ": " << Said(t) << (gap < 0 ? " runs into " : " touches ")
                              << (o.kind == LaidOut::TEXT ? Said(o) : "a " + Box(o)) << " (" << gap
                              << " pixels apart, " << Room(t, o) << " kept clear)";
            }
        }
    });
    EXPECT_GT(texts, 1000u);
    EXPECT_TRUE(designsOwn) << "the Japanese chapter tiles keep their titles clear of the giants "
                               "now: no picture needs leaving out";
}

TEST_F(PictureLayout, NoEmptyLabelAndNoCaptionWithNothingToName) {
    size_t captions = 0;
    EachPictureWithWords([&](const std::string& where, const std::vector<LaidOut>& items) {
        for (const LaidOut& t : items) {
            if (t.kind != LaidOut::TEXT)
                continue;
            // A text drawn with no letter to show leaves an empty label in its place.
            EXPECT_FALSE(t.Empty()) << where << ": an empty label \"" << t.text << "\"";
            if (t.Empty() || !IsCaption(t))
                continue;
            ++captions;
            // What lies straight under a caption is what it names, never another caption.
            const LaidOut* under = nullptr;
            for (const LaidOut& o : items)
                if (&o != &t && !o.Empty() && o.y0 >= t.y1 && o.x0 < t.x1 && t.x0 < o.x1 &&
                    (!under || o.y0 < under->y0))
                    under = &o;
            if (under && IsCaption(*under))
                ADD_FAILURE() << where << ": the caption " << Said(t)
                              << " names nothing: the next thing under it is the caption "
                              << Said(*under);
        }
    });
    EXPECT_GT(captions, 100u);
}

}  // namespace
