// The generated sound set: every file the game loads exists, decodes as 44.1 kHz Ogg
// Vorbis with its intended channels and length, music loops without a click at the
// seam, the gunshots differ from each other, and two generations are byte-identical.
#include <gtest/gtest.h>
#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "assetgen.h"
#include "sounds.h"

namespace fs = std::filesystem;

namespace {

// Decoded holds a whole file's samples split per channel; ok is set only when the decoder reached
// the end of the stream cleanly, so a file that fails part way still reports its channels and rate
// but not ok.
struct Decoded {
    bool ok = false;
    int channels = 0;
    long rate = 0;
    std::vector<std::vector<float>> ch;  // per channel
    // Frames counts the first channel's samples, giving 0 for a file that never opened; at 44.1
    // kHz, 44100 frames make one second.
    size_t Frames() const { return ch.empty() ? 0 : ch[0].size(); }
};

Decoded Decode(const fs::path& path) {
    Decoded d;
    OggVorbis_File vf;
    // ov_fopen returns nonzero on failure, and d then goes back with ok false and no channels.
    if (ov_fopen(path.string().c_str(), &vf) != 0)
        return d;
    // -1 asks for the info of the current logical stream; its channel count sizes ch so that each
    // planar buffer pcm[c] maps onto one vector.
    vorbis_info* info = ov_info(&vf, -1);
    d.channels = info->channels;
    d.rate = info->rate;
    d.ch.resize(d.channels);
    float** pcm;
    int link;
    long n;
    // ov_read_float returns frames per channel, at most 4096 here, then 0 at end of stream or a
    // negative code on error; the loop stops on either, and n keeps that last value.
    while ((n = ov_read_float(&vf, &pcm, 4096, &link)) > 0) {
        for (int c = 0; c < d.channels; ++c)
            d.ch[c].insert(d.ch[c].end(), pcm[c], pcm[c] + n);
    }
    // ov_clear releases the decoder and closes the file ov_fopen opened.
    ov_clear(&vf);
    // Only a clean end (n == 0) marks the decode good; a negative read leaves ok false even though
    // the samples read so far were kept.
    d.ok = n == 0;
    return d;
}

std::vector<uint8_t> Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file as raw bytes for the byte-for-byte comparison of two generations.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The largest absolute sample over all channels: 0 for silence or for an empty decode.
float Peak(const Decoded& d) {
    float p = 0;
    for (const auto& c : d.ch) {
        for (float v : c)
            p = std::max(p, std::fabs(v));
    }
    return p;
}

class SoundSet : public ::testing::Test {
protected:
    // dir is the root every expected path is joined to; ownDir says whether the suite made that
    // directory and so must delete it.
    static fs::path dir;
    static bool ownDir;
    // The set the build generated, when there is one; else a set of our own.
    static void SetUpTestSuite() {
#ifdef QRND_DATA_DIR
        // With a build data directory the suite checks the set already there and leaves it in
        // place.
        dir = QRND_DATA_DIR;
        ownDir = false;
#else
        // The process id keeps this directory apart from other runs; anything left in it is
        // removed first so no stale file counts in the tally of .ogg files.
        dir = fs::temp_directory_path() / ("qrnd_sounds_" + std::to_string(::getpid()));
        ownDir = true;
        fs::remove_all(dir);
        ASSERT_TRUE(GenerateSounds(dir.string()));
#endif
    }
    static void TearDownTestSuite() {
        if (ownDir)
            fs::remove_all(dir);
    }
};
bool SoundSet::ownDir = false;
fs::path SoundSet::dir;

// Every file the game loads, with its channel count (0: either) and length range.
struct Expected {
    std::string path;
    int channels;
    double minSeconds, maxSeconds;
};

// The list's size is compared with the number of .ogg files found on disk, so each entry must name
// a distinct file.
std::vector<Expected> ExpectedFiles() {
    std::vector<Expected> list;
    for (const char* m : {"bgm01", "bgm02", "bgm03", "b_bgm00", "b_bgm01", "b_bgm02", "b_bgm03",
                          "b_bgm04", "b_bgm05"}) {
        // Music must be stereo and between 30 and 60 seconds long.
        list.push_back({std::string("sound/bgm/") + m + ".ogg", 2, 30.0, 60.0});
    }
    // A channel count of 0 accepts mono or stereo.
    list.push_back({"sound/bgm/null.ogg", 0, 0.05, 5.0});
    list.push_back({"sound/se/null.ogg", 0, 0.01, 2.0});
    for (const char* e : {"hit", "go", "back", "glass", "LShit", "reglass"}) {
        list.push_back({std::string("sound/se/mem/") + e + ".ogg", 0, 0.05, 3.0});
    }
    for (const char* e : {"reload", "dam", "equip", "enpty", "Get_A", "Get_S", "Get_H"}) {
        list.push_back({std::string("sound/se/pc/") + e + ".ogg", 0, 0.05, 3.0});
    }
    // The heartbeat plays once for a whole skill (up to about 500 frames of 25 ms).
    list.push_back({"sound/se/pc/heartbeat.ogg", 0, 8.0, 20.0});
    // Weapons 0 to 21 are named with %02d, so weapon 3 gives gunshot/03.ogg.
    for (int w = 0; w < 22; ++w) {
        char name[64];
        std::snprintf(name, sizeof name, "sound/se/pc/gunshot/%02d.ogg", w);
        list.push_back({name, 0, 0.1, 3.0});
    }
    list.push_back({"sound/se/pc/gunshot/xpl.ogg", 0, 0.5, 4.0});
    for (const char* e : {"bite", "bow", "gass", "bow2", "swing", "wet", "wip", "rocket", "hitat",
                          "wip2", "wip3", "needle", "swing2", "hil", "hil2", "saw"}) {
        list.push_back({std::string("sound/se/ene/") + e + ".ogg", 0, 0.05, 3.0});
    }
    list.push_back({"LoadScreen/LS_se00.ogg", 0, 0.1, 3.0});
    list.push_back({"LoadScreen/LS_se01.ogg", 0, 0.05, 2.0});
    return list;
}

TEST_F(SoundSet, EveryFileDecodesWithItsChannelsAndLength) {
    for (const Expected& e : ExpectedFiles()) {
        SCOPED_TRACE(e.path);
        Decoded d = Decode(dir / e.path);
        // ASSERT ends the whole test at the first file that fails to decode, so the files after it
        // go unchecked.
        ASSERT_TRUE(d.ok);
        EXPECT_EQ(d.rate, 44100);
        if (e.channels) {
            EXPECT_EQ(d.channels, e.channels);
        } else {
            EXPECT_TRUE(d.channels == 1 || d.channels == 2);
        }
        // Length in seconds from frames: 1323000 frames / 44100 gives 30 seconds, the music's
        // lower bound.
        double seconds = static_cast<double>(d.Frames()) / 44100.0;
        EXPECT_GE(seconds, e.minSeconds);
        EXPECT_LE(seconds, e.maxSeconds);
        float peak = Peak(d);
        // A file named null.ogg must be exactly silent; every other file must peak above 0.2 and
        // no higher than 1.0.
        if (e.path.find("null.ogg") != std::string::npos) {
            EXPECT_EQ(peak, 0.0f);  // the silent tracks
        } else {
            EXPECT_GT(peak, 0.2f);  // audible
            EXPECT_LE(peak, 1.0f);  // and not clipped
        }
    }
    // No other sound is written.
    size_t files = 0;
    // Walks every subdirectory, counting only regular files with the .ogg extension.
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        files += entry.is_regular_file() && entry.path().extension() == ".ogg";
    }
    EXPECT_EQ(files, ExpectedFiles().size());
}

TEST_F(SoundSet, MusicIsWholeBarsAndLoopsWithoutAClick) {
    // The names follow the track indices that MusicLengthFrames takes, so names[t] is decoded and
    // compared with track t's intended length.
    const char* names[MUSIC_TRACKS] = {"bgm01",   "bgm02",   "bgm03",   "b_bgm00", "b_bgm01",
                                       "b_bgm02", "b_bgm03", "b_bgm04", "b_bgm05"};
    for (int t = 0; t < MUSIC_TRACKS; ++t) {
        SCOPED_TRACE(names[t]);
        Decoded d = Decode(dir / "sound/bgm" / (std::string(names[t]) + ".ogg"));
        ASSERT_TRUE(d.ok);
        // The decoded frame count must match the generator's exact length, so that the loop point
        // falls at the end of the file.
        EXPECT_EQ(static_cast<int>(d.Frames()), MusicLengthFrames(t));
        for (const std::vector<float>& c : d.ch) {
            // The step from the last sample to the first is no bigger than the steps
            // the music itself takes between neighbouring samples.
            std::vector<float> steps;
            for (size_t i = 1; i < c.size(); ++i)
                steps.push_back(std::fabs(c[i] - c[i - 1]));
            // nth_element moves the 99.9th-percentile step to that index without a full sort; with
            // 1000000 steps that is index 999000, so the seam may be as large as every step but
            // the largest tenth of a percent.
            std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
            float typical = steps[steps.size() * 999 / 1000];
            // The jump from the last sample back to the first, as heard when the loop restarts.
            EXPECT_LE(std::fabs(c.back() - c.front()), typical);
            // And the loudness carries on over the seam: no fade-out or fade-in there.
            auto rms = [&](size_t from, size_t n) {
                double s = 0;
                for (size_t i = from; i < from + n; ++i)
                    s += c[i] * c[i];
                return std::sqrt(s / n);
            };
            // 4410 frames are a tenth of a second; head and tail RMS must each exceed 0.01 and be
            // within a factor of 4, so 0.2 and 0.06 pass (ratio 3.3) while 0.2 and 0.04 fail.
            size_t n = 4410;
            double head = rms(0, n), tail = rms(c.size() - n, n);
            EXPECT_GT(head, 0.01);
            EXPECT_GT(tail, 0.01);
            EXPECT_LT(std::max(head, tail) / std::min(head, tail), 4.0);
        }
    }
}

// Coarse character of a gunshot: length, brightness and how fast it dies away.
struct ShotFeatures {
    double seconds, brightness, decay;
};

// Only the first channel is measured.
ShotFeatures Features(const Decoded& d) {
    const std::vector<float>& c = d.ch[0];
    double energy = 0, diffEnergy = 0;
    for (size_t i = 1; i < c.size(); ++i) {
        energy += c[i] * c[i];
        // diffEnergy sums squared sample-to-sample differences; its ratio to energy grows with
        // high-frequency content, so its square root serves as brightness.
        diffEnergy += (c[i] - c[i - 1]) * (c[i] - c[i - 1]);
    }
    // Time by which 90 % of the energy has sounded.
    double acc = 0;
    size_t t90 = 0;
    for (size_t i = 0; i < c.size(); ++i) {
        acc += c[i] * c[i];
        // t90 is the first sample where the running energy reaches 90 % of the total: a shot 90 %
        // spent by sample 4410 has a decay of 0.1 s.
        if (acc >= 0.9 * energy) {
            t90 = i;
            break;
        }
    }
    // The floor of 1e-9 keeps a silent shot from dividing by zero.
    return {c.size() / 44100.0, std::sqrt(diffEnergy / std::max(energy, 1e-9)), t90 / 44100.0};
}

TEST_F(SoundSet, GunshotsDifferFromEachOther) {
    std::vector<ShotFeatures> shots;
    for (int w = 0; w < 22; ++w) {
        char name[64];
        std::snprintf(name, sizeof name, "sound/se/pc/gunshot/%02d.ogg", w);
        Decoded d = Decode(dir / name);
        ASSERT_TRUE(d.ok) << name;
        shots.push_back(Features(d));
    }
    // Two values differ when apart by more than 3 % of the larger: 1.00 and 1.02 count as alike,
    // 1.00 and 1.04 differ.
    auto differs = [](double a, double b) { return std::fabs(a - b) > 0.03 * std::max(a, b); };
    // Each unordered pair is checked once, and passes when any one of the three features differs.
    for (int a = 0; a < 22; ++a) {
        for (int b = a + 1; b < 22; ++b) {
            const ShotFeatures& x = shots[a];
            const ShotFeatures& y = shots[b];
            EXPECT_TRUE(differs(x.seconds, y.seconds) || differs(x.brightness, y.brightness) ||
                        differs(x.decay, y.decay))
                << "weapons " << a << " and " << b << " sound alike";
        }
    }
}

TEST_F(SoundSet, EffectsHaveTheLengthAndChannelsTheyWereMadeWith) {
    // The generator's own catalogue gives each file's channels, independent of ExpectedFiles.
    for (const SoundEntry& e : SoundCatalogue()) {
        SCOPED_TRACE(e.path);
        Decoded d = Decode(dir / e.path);
        ASSERT_TRUE(d.ok);
        EXPECT_EQ(d.channels, e.channels);
        if (e.kind == SOUND_MUSIC)
            continue;  // whole bars, checked above
        // Rendering the entry again yields the frame count it was made with; the decoded file must
        // hold exactly that many frames.
        EXPECT_EQ(d.Frames(), static_cast<size_t>(RenderSound(e).Frames()));
    }
}

TEST_F(SoundSet, TwoGenerationsAreByteIdentical) {
    // A second generation goes into its own directory, beside the set under test.
    fs::path again =
        fs::temp_directory_path() / ("qrnd_sounds_again_" + std::to_string(::getpid()));
    fs::remove_all(again);
    ASSERT_TRUE(GenerateSounds(again.string()));
    for (const Expected& e : ExpectedFiles()) {
        // Only the expected files are compared, byte for byte.
        EXPECT_TRUE(Bytes(dir / e.path) == Bytes(again / e.path)) << e.path;
    }
    fs::remove_all(again);
}

}  // namespace
