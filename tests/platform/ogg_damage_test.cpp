// Damaged and foreign Ogg files through the game's sound loader: each is refused
// whole before a decoder sees it, and every sound the game ships (and the freedesktop
// files) still loads, plays to its end and loops.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/common/ogg_pages.h"
#include "platform/common/ogg_sound.h"
#include "platform/ogg_files.h"
#include "platform/platform.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/audio_mixer.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Inputs that once crashed a reader; every one is kept and replayed here.
const fs::path kCorpus = fs::path(QRND_TEST_CORPUS_DIR) / "ogg";

void Put32(Bytes* page, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        (*page)[at + i] = uint8_t(v >> (8 * i));
}

void Put64(Bytes* page, size_t at, int64_t v) {
    Put32(page, at, uint32_t(uint64_t(v)));
    Put32(page, at + 4, uint32_t(uint64_t(v) >> 32));
}

// Writes the page's checksum, so a case carries only the fault it was made with.
void Seal(Bytes* page) {
    Put32(page, 22, 0);
    Put32(page, 22, OggPageChecksum(page->data(), page->size()));
}

// The pages of a well-formed file, each as its own bytes.
std::vector<Bytes> Pages(const Bytes& file) {
    std::vector<Bytes> pages;
    for (size_t pos = 0; pos + 27 <= file.size();) {
        size_t segments = file[pos + 26];
        size_t length = 27 + segments;
        for (size_t i = 0; i < segments; ++i)
            length += file[pos + 27 + i];
        pages.emplace_back(file.begin() + long(pos), file.begin() + long(pos + length));
        pos += length;
    }
    return pages;
}

Bytes Join(const std::vector<Bytes>& pages) {
    Bytes file;
    for (const Bytes& p : pages)
        file.insert(file.end(), p.begin(), p.end());
    return file;
}

struct Damaged {
    const char* what;
    Bytes bytes;
};

// Every way of damaging a good file the loader must refuse, one fault at a time.
std::vector<Damaged> DamagedCases(const Bytes& good, const Bytes& other) {
    const std::vector<Bytes> pages = Pages(good);
    const size_t last = pages.size() - 1;
    const size_t middle = pages.size() / 2;
    std::vector<Damaged> cases;
    auto edit = [&](const char* what, auto change) {
        std::vector<Bytes> p = pages;
        change(p);
        cases.push_back({what, Join(p)});
    };
    cases.push_back({"empty", {}});
    cases.push_back({"capture pattern only", {'O', 'g', 'g', 'S'}});
    cases.push_back({"cut inside the first page", Bytes(good.begin(), good.begin() + 40)});
    cases.push_back(
        {"cut inside a middle page", Bytes(good.begin(), good.begin() + long(good.size() / 2))});
    cases.push_back({"last byte missing", Bytes(good.begin(), good.end() - 1)});
    edit("last page missing", [&](std::vector<Bytes>& p) { p.pop_back(); });
    edit("checksum byte flipped", [&](std::vector<Bytes>& p) { p[middle][23] ^= 0x01; });
    edit("body byte flipped", [&](std::vector<Bytes>& p) { p[middle].back() ^= 0x80; });
    edit("a page missing", [&](std::vector<Bytes>& p) { p.erase(p.begin() + long(middle)); });
    edit("sequence number skips one", [&](std::vector<Bytes>& p) {
        for (size_t i = middle; i < p.size(); ++i) {
            Put32(&p[i], 18, uint32_t(i + 1));
            Seal(&p[i]);
        }
    });
    edit("a page repeated",
         [&](std::vector<Bytes>& p) { p.insert(p.begin() + long(middle), p[middle]); });
    edit("a middle page of another stream", [&](std::vector<Bytes>& p) {
        Put32(&p[middle], 14, 0xBADC0DE);
        Seal(&p[middle]);
    });
    cases.push_back({"a second stream after the first", [&] {
                         Bytes b = good;
                         b.insert(b.end(), other.begin(), other.end());
                         return b;
                     }()});
    edit("a second stream opened beside the first",
         [&](std::vector<Bytes>& p) { p.insert(p.begin() + 1, Pages(other)[0]); });
    edit("a second opening page", [&](std::vector<Bytes>& p) {
        p[middle][5] |= 0x02;
        Seal(&p[middle]);
    });
    edit("granule position falls", [&](std::vector<Bytes>& p) {
        Put64(&p[last - 1], 6, 0);
        Seal(&p[last - 1]);
    });
    edit("granule position negative", [&](std::vector<Bytes>& p) {
        Put64(&p[last], 6, -2);
        Seal(&p[last]);
    });
    edit("stream ends mid-packet", [&](std::vector<Bytes>& p) {
        // The last lacing value says the final packet goes on past the last page.
        Bytes& page = p[last];
        size_t lacing = 27 + page[26] - 1;
        size_t grow = 255 - page[lacing];
        page[lacing] = 255;
        page.insert(page.end(), grow, 0x55);
        Seal(&page);
    });
    edit("continuation flag without an open packet", [&](std::vector<Bytes>& p) {
        p[last][5] |= 0x01;
        Seal(&p[last]);
    });
    edit("no closing flag on the last page", [&](std::vector<Bytes>& p) {
        p[last][5] &= uint8_t(~0x04);
        Seal(&p[last]);
    });
    edit("a closing flag before the end", [&](std::vector<Bytes>& p) {
        p[middle][5] |= 0x04;
        Seal(&p[middle]);
    });
    edit("garbage after the last page",
         [&](std::vector<Bytes>& p) { p.push_back(Bytes(100, 0x42)); });
    edit("one zero byte after the last page", [&](std::vector<Bytes>& p) { p.push_back({0}); });
    edit("garbage before the first page", [&](std::vector<Bytes>& p) {
        p.insert(p.begin(), Bytes{'I', 'D', '3', 0});
    });
    edit("unknown header flag", [&](std::vector<Bytes>& p) {
        p[middle][5] |= 0x08;
        Seal(&p[middle]);
    });
    edit("unknown stream version", [&](std::vector<Bytes>& p) {
        p[middle][4] = 1;
        Seal(&p[middle]);
    });
    edit("segment table runs past the end", [&](std::vector<Bytes>& p) {
        p[last][26] = 255;
        Seal(&p[last]);
    });
    return cases;
}

class OggDamageTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioShutdown();
        ASSERT_TRUE(AudioInit(true));
    }
    void TearDown() override {
        SetCreateSoundDataType(DX_SOUNDDATATYPE_MEMNOPRESS);
        AudioShutdown();
    }

    // Loads bytes as an effect and as music; whatever loads must play and, played
    // once, come to an end, and looping it must not spin the mixer.
    static void LoadAndPlayEither(const Bytes& bytes, bool mustRefuse) {
        for (int type : {DX_SOUNDDATATYPE_MEMNOPRESS, DX_SOUNDDATATYPE_MEMPRESS}) {
            SCOPED_TRACE(type);
            SoundHandle h = AudioLoadSoundFromMemory(bytes.data(), bytes.size(), type);
            if (mustRefuse) {
                EXPECT_EQ(h, -1);
            }
            if (h == -1) {
                EXPECT_EQ(PlaySoundMem(h, DX_PLAYTYPE_BACK), -1);
                continue;
            }
            PlaySoundMem(h, DX_PLAYTYPE_LOOP);
            AudioMix(nullptr, 100000);
            PlaySoundMem(h, DX_PLAYTYPE_BACK);
            AudioMix(nullptr, int(std::min<int64_t>(AudioSoundLengthFrames(h), 1 << 24)) + 1);
            EXPECT_EQ(CheckSoundMem(h), 0);
            DeleteSoundMem(h);
        }
    }
};

TEST(OggPages, ChecksumIsTheOggCrc) {
    const char* text = "123456789";
    EXPECT_EQ(OggPageChecksum(reinterpret_cast<const uint8_t*>(text), 9), 0x89A1897Fu);
    EXPECT_EQ(OggPageChecksum(nullptr, 0), 0u);
}

TEST_F(OggDamageTest, EveryDamagedCaseIsRefusedByTheCheckAndTheLoader) {
    const Bytes good = EncodeTone(220500, 44100, 2, 330, 0.5);
    const Bytes other = EncodeTone(3000, 22050, 1, 550, 0.5);
    ASSERT_GE(Pages(good).size(), 5u);
    // The pages as cut here make up the file again, and the file passes.
    ASSERT_EQ(Join(Pages(good)), good);
    ASSERT_TRUE(OggPagesArePlain(good.data(), good.size()));
    LoadAndPlayEither(good, false);
    for (const Damaged& c : DamagedCases(good, other)) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(OggPagesArePlain(c.bytes.data(), c.bytes.size()));
        LoadAndPlayEither(c.bytes, true);
    }
}

TEST_F(OggDamageTest, InputsThatOnceCrashedAreHandled) {
    ASSERT_TRUE(fs::is_directory(kCorpus)) << kCorpus;
    int files = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(kCorpus)) {
        SCOPED_TRACE(e.path().filename().string());
        const Bytes bytes = ReadFile(e.path().string());
        ASSERT_FALSE(bytes.empty());
        LoadAndPlayEither(bytes, false);
        ++files;
    }
    EXPECT_GT(files, 0);
}

// The first frame at which two runs of samples differ, or -1 when they agree.
int64_t FirstDifference(const int16_t* a, const int16_t* b, int64_t frames) {
    auto at = std::mismatch(a, a + frames * 2, b).first;
    return at == a + frames * 2 ? -1 : (at - a) / 2;
}

// Every shipped sound (the generated set) and the freedesktop files: each passes the
// check and, loaded as music, plays its stated length and goes round seamlessly to
// its top again. Short ones are also decoded whole as effects: the same samples as the
// music gives, and played once the music stops at its end.
TEST_F(OggDamageTest, ShippedSoundsLoadPlayToTheirEndAndLoop) {
    std::vector<std::string> paths;
    for (const std::string& name : FreedesktopFiles())
        paths.push_back(std::string(kFreedesktop) + "/" + name);
#ifdef QRND_BUILD_DATA_DIR
    const fs::path shipped = fs::path(QRND_BUILD_DATA_DIR) / "sound";
    if (fs::is_directory(shipped)) {
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(shipped)) {
            if (e.is_regular_file() && e.path().extension() == ".ogg")
                paths.push_back(e.path().string());
        }
    }
#endif
    if (paths.empty())
        GTEST_SKIP() << "neither the generated sounds nor the freedesktop files are here";
    std::sort(paths.begin(), paths.end());
    constexpr int64_t SHORT = 5 * 44100;
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const Bytes bytes = ReadFile(path);
        EXPECT_TRUE(OggPagesArePlain(bytes.data(), bytes.size()));
        SoundHandle music =
            AudioLoadSoundFromMemory(bytes.data(), bytes.size(), DX_SOUNDDATATYPE_MEMPRESS);
        ASSERT_NE(music, -1);
        const int64_t frames = AudioSoundLengthFrames(music);
        ASSERT_GT(frames, 0);
        // Looped: the first round, then the opening of the second.
        const int64_t head = std::min<int64_t>(frames, 44100);
        std::vector<int16_t> round(size_t(std::min(frames, SHORT)) * 2);
        std::vector<int16_t> again(size_t(head) * 2);
        PlaySoundMem(music, DX_PLAYTYPE_LOOP);
        AudioMix(round.data(), int(round.size() / 2));
        AudioMix(nullptr, int(frames - int64_t(round.size() / 2)));
        AudioMix(again.data(), int(head));
        EXPECT_EQ(FirstDifference(again.data(), round.data(), head), -1);
        EXPECT_EQ(CheckSoundMem(music), 1);
        if (frames <= SHORT) {
            SoundHandle effect =
                AudioLoadSoundFromMemory(bytes.data(), bytes.size(), DX_SOUNDDATATYPE_MEMNOPRESS);
            int64_t decoded = 0;
            const int16_t* pcm = AudioSoundSamples(effect, &decoded);
            ASSERT_NE(pcm, nullptr);
            ASSERT_EQ(decoded, frames);
            EXPECT_EQ(FirstDifference(round.data(), pcm, frames), -1);
            DeleteSoundMem(effect);
            // Played once from the top, it plays its length and stops (a stream learns
            // of its end on the read after its last frame).
            PlaySoundMem(music, DX_PLAYTYPE_BACK, TRUE);
            AudioMix(nullptr, int(frames) - 1);
            EXPECT_EQ(CheckSoundMem(music), 1);
            AudioMix(nullptr, 2);
            EXPECT_EQ(CheckSoundMem(music), 0);
        }
        DeleteSoundMem(music);
    }
}

}  // namespace
