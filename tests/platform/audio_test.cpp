// The sound part of the real backend: Ogg Vorbis decoding of real files, the mixer
// (lengths, overlap, loops, volume, many voices) and damaged input.
#include <SDL.h>
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <dirent.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/common/asset_file.h"
#include "platform/common/ogg_sound.h"
#include "platform/headless_fixture.h"
#include "platform/ogg_files.h"
#include "platform/platform.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/audio_mixer.h"
#include "support/alloc_counter.h"

namespace {

// Each test gets a freshly started audio layer. AudioInit(true) is used here, and the live-device
// test passes false, so in these tests sound advances only when the test calls AudioMix or
// AudioAdvanceVirtual.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Shutting down first means no handles or voices left by an earlier test, including one
        // that failed midway, reach this one.
        AudioShutdown();
        ASSERT_TRUE(AudioInit(true));
    }
    void TearDown() override { AudioShutdown(); }

    // Mixes n frames and returns them.
    static std::vector<int16_t> Mix(int frames) {
        // The mix is interleaved stereo, two int16 samples per frame, so 10 frames fill 20
        // samples.
        std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
        AudioMix(out.data(), frames);
        return out;
    }
};

// For every installed theme file, the length libvorbisfile reports is converted to OGG_OUTPUT_RATE
// frames and compared with OggDecodeAll's output. The decode must also be audible, and reading it
// back in small streamed pieces must give exactly the same samples.
TEST(OggDecode, RealFilesMatchTheirStatedLengthAndAreNotSilent) {
    std::vector<std::string> names = FreedesktopFiles();
    if (names.empty())
        GTEST_SKIP() << "sound-theme-freedesktop is not installed";
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::string path = std::string(kFreedesktop) + "/" + name;
        OggVorbis_File vf;
        ASSERT_EQ(ov_fopen(path.c_str(), &vf), 0);
        // Passing -1 asks for the whole file's length in seconds and its sample rate. The decoder
        // is cleared once both facts are read, because the rest of the test works from the bytes
        // in memory.
        double seconds = ov_time_total(&vf, -1);
        long rate = ov_info(&vf, -1)->rate;
        ov_clear(&vf);

        std::vector<uint8_t> bytes = ReadFile(path);
        std::vector<int16_t> pcm;
        ASSERT_TRUE(OggDecodeAll(bytes.data(), bytes.size(), &pcm));
        double expected = seconds * OGG_OUTPUT_RATE;
        // The samples are interleaved stereo, so half their count is the frame count.
        double frames = static_cast<double>(pcm.size() / 2);
        // Resampling may drop the last fraction of a source frame.
        EXPECT_NEAR(frames, expected, 2.0 + 44100.0 / rate);
        int peak = 0;
        for (int16_t s : pcm)
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        // A peak above 300 out of 32767 rules out a decode that came out silent or nearly so.
        EXPECT_GT(peak, 300);

        // Streaming gives the same samples as decoding at once.
        OggStream stream;
        ASSERT_TRUE(OggStreamOpen(&stream, bytes.data(), bytes.size()));
        // The buffer has room for 1000 frames beyond the one-shot size. Reads of 333 frames go on
        // until a read returns zero or less.
        std::vector<int16_t> streamed(pcm.size() + 2000);
        int got = 0;
        for (int n; (n = OggStreamRead(&stream, streamed.data() + got * 2, 333)) > 0;)
            got += n;
        OggStreamClose(&stream);
        // Trimming to the frames actually read makes the comparison check the streamed length as
        // well as the samples.
        streamed.resize(static_cast<size_t>(got) * 2);
        EXPECT_EQ(streamed, pcm);
    }
}

TEST_F(AudioTest, LoadSoundMemReadsGamePathsInBothDataTypes) {
    if (FreedesktopFiles().empty())
        GTEST_SKIP() << "sound-theme-freedesktop is not installed";
    // The base folder is pointed at the theme so the backslashed game path resolves under it. Both
    // settings are put back at the end so later tests see the defaults.
    AssetFilesSetBaseDir("/usr/share/sounds/freedesktop");
    // Each data type is loaded in turn. Only the MEMNOPRESS type exposes decoded samples, and a
    // missing file fails at once with -1.
    for (int type : {DX_SOUNDDATATYPE_MEMNOPRESS, DX_SOUNDDATATYPE_MEMPRESS}) {
        SetCreateSoundDataType(type);
        SoundHandle h = LoadSoundMem("stereo\\complete.oga");
        ASSERT_NE(h, -1);
        EXPECT_EQ(CheckSoundMem(h), 0);
        // 1.089 s at 44100 Hz is about 48025 frames, allowed to be off by 50.
        EXPECT_NEAR(static_cast<double>(AudioSoundLengthFrames(h)), 1.089 * 44100, 50);
        EXPECT_EQ(AudioSoundSamples(h, nullptr) != nullptr, type == DX_SOUNDDATATYPE_MEMNOPRESS);
        EXPECT_EQ(LoadSoundMem("stereo\\no-such-file.oga"), -1);
    }
    SetCreateSoundDataType(DX_SOUNDDATATYPE_MEMNOPRESS);
    AssetFilesSetBaseDir(".");
}

TEST_F(AudioTest, SoundPlayedOnceStopsAfterItsLengthOnTheVirtualClock) {
    // 4410 frames: exactly 100 ms.
    std::vector<uint8_t> ogg = EncodeTone(4410, 44100, 1, 440, 0.5);
    for (int type : {DX_SOUNDDATATYPE_MEMNOPRESS, DX_SOUNDDATATYPE_MEMPRESS}) {
        SCOPED_TRACE(type);
        SoundHandle h = AudioLoadSoundFromMemory(ogg.data(), ogg.size(), type);
        ASSERT_NE(h, -1);
        ASSERT_EQ(PlaySoundMem(h, DX_PLAYTYPE_BACK), 0);
        EXPECT_EQ(CheckSoundMem(h), 1);
        // Each step of 1 is 44.1 frames, so 99 steps reach 4365.9 frames, still short of 4410. Two
        // more steps reach 4454.1 frames, past the end.
        for (int i = 0; i < 99; ++i)
            AudioAdvanceVirtual(1);  // 4365.9 frames
        EXPECT_EQ(CheckSoundMem(h), 1);
        AudioAdvanceVirtual(2);
        EXPECT_EQ(CheckSoundMem(h), 0);
        DeleteSoundMem(h);
    }
}

TEST_F(AudioTest, DecodedSoundEndsOnItsLastFrameExactly) {
    std::vector<uint8_t> ogg = EncodeTone(3000, 44100, 2, 300, 0.5);
    SoundHandle h = AudioLoadSoundFromMemory(ogg.data(), ogg.size(), DX_SOUNDDATATYPE_MEMNOPRESS);
    ASSERT_EQ(AudioSoundLengthFrames(h), 3000);
    PlaySoundMem(h, DX_PLAYTYPE_BACK);
    // A null buffer advances the voices without writing any output. After 2999 of 3000 frames the
    // sound is still playing, and the next single frame ends it.
    AudioMix(nullptr, 2999);
    EXPECT_EQ(CheckSoundMem(h), 1);
    AudioMix(nullptr, 1);
    EXPECT_EQ(CheckSoundMem(h), 0);
    // Played again without the top flag after its end, it starts over.
    PlaySoundMem(h, DX_PLAYTYPE_BACK, FALSE);
    EXPECT_EQ(CheckSoundMem(h), 1);
    // Still playing after 2999 more frames shows the position went back to 0 instead of staying at
    // the end.
    AudioMix(nullptr, 2999);
    EXPECT_EQ(CheckSoundMem(h), 1);
}

TEST_F(AudioTest, StoppedSoundResumesOrRestarts) {
    std::vector<uint8_t> ogg = EncodeTone(20000, 44100, 1, 523, 0.5);
    SoundHandle h = AudioLoadSoundFromMemory(ogg.data(), ogg.size(), DX_SOUNDDATATYPE_MEMNOPRESS);
    int64_t frames = 0;
    const int16_t* pcm = AudioSoundSamples(h, &frames);
    ASSERT_NE(pcm, nullptr);
    PlaySoundMem(h, DX_PLAYTYPE_BACK);
    AudioMix(nullptr, 5000);
    StopSoundMem(h);
    EXPECT_EQ(CheckSoundMem(h), 0);
    // Even though frames are mixed while it is stopped, the sound must resume at frame 5000, not
    // 5100.
    AudioMix(nullptr, 100);  // stopped: does not advance
    PlaySoundMem(h, DX_PLAYTYPE_BACK, FALSE);
    std::vector<int16_t> out = Mix(10);
    // The output equals the samples exactly, which relies on the default volume leaving samples
    // untouched. Frame 5000 starts at sample 5000 * 2 because the data is interleaved.
    EXPECT_TRUE(std::equal(out.begin(), out.end(), pcm + 5000 * 2));
    // TRUE as the third argument restarts from frame 0 rather than resuming.
    PlaySoundMem(h, DX_PLAYTYPE_BACK, TRUE);
    out = Mix(10);
    EXPECT_TRUE(std::equal(out.begin(), out.end(), pcm));
}

TEST_F(AudioTest, DuplicatesShareSamplesAndOverlap) {
    std::vector<uint8_t> ogg = EncodeTone(8000, 44100, 2, 220, 0.3);
    SoundHandle a = AudioLoadSoundFromMemory(ogg.data(), ogg.size(), DX_SOUNDDATATYPE_MEMNOPRESS);
    SoundHandle b = DuplicateSoundMem(a);
    ASSERT_NE(b, -1);
    ASSERT_NE(a, b);
    const int16_t* pcm = AudioSoundSamples(a, nullptr);
    // Both handles return the same sample pointer, so the duplicate reuses the original's decoded
    // data.
    EXPECT_EQ(AudioSoundSamples(b, nullptr), pcm);

    PlaySoundMem(a, DX_PLAYTYPE_BACK);
    AudioMix(nullptr, 1000);
    PlaySoundMem(b, DX_PLAYTYPE_BACK);
    std::vector<int16_t> out = Mix(500);
    // Voice a is 1000 frames ahead of b, so each output sample is a's sample at 2000 + i plus b's
    // at i, clamped. 1000 samples cover exactly the 500 mixed frames.
    for (int i = 0; i < 1000; ++i) {
        int expected = std::clamp(pcm[2000 + i] + pcm[i], -32768, 32767);
        ASSERT_EQ(out[i], expected) << i;
    }
    EXPECT_EQ(AudioPlayingCount(), 2);
    // Releasing the original leaves the copy playing on the shared samples.
    EXPECT_EQ(DeleteSoundMem(a), 0);
    EXPECT_EQ(CheckSoundMem(a), -1);
    EXPECT_EQ(CheckSoundMem(b), 1);
    out = Mix(100);
    // b has played 500 frames by now, so its next 100 frames start at sample 500 * 2.
    EXPECT_TRUE(std::equal(out.begin(), out.end(), pcm + 500 * 2));
    // 8000 frames is more than b's remaining 7500, so b must have ended.
    AudioMix(nullptr, 8000);
    EXPECT_EQ(CheckSoundMem(b), 0);
}

TEST_F(AudioTest, CompressedLoopIsSeamlessAndKeepsPlaying) {
    std::vector<uint8_t> ogg = EncodeTone(11025, 44100, 2, 441, 0.4);  // 250 ms
    SoundHandle full =
        AudioLoadSoundFromMemory(ogg.data(), ogg.size(), DX_SOUNDDATATYPE_MEMNOPRESS);
    // The same bytes are loaded twice: MEMNOPRESS gives a reference decode, and MEMPRESS gives the
    // voice under test.
    SoundHandle music = AudioLoadSoundFromMemory(ogg.data(), ogg.size(), DX_SOUNDDATATYPE_MEMPRESS);
    ASSERT_NE(music, -1);
    int64_t frames = 0;
    const int16_t* pcm = AudioSoundSamples(full, &frames);
    ASSERT_EQ(frames, 11025);
    PlaySoundMem(music, DX_PLAYTYPE_LOOP);
    // Three and a half rounds, compared sample by sample with the decoded sound.
    std::vector<int16_t> out = Mix(static_cast<int>(frames * 3 + frames / 2));
    for (size_t f = 0; f < out.size() / 2; ++f) {
        // k folds each output frame back into one round. For example, frame 22100 maps to 22100 -
        // 2 * 11025 = 50.
        size_t k = f % static_cast<size_t>(frames);
        ASSERT_EQ(out[f * 2], pcm[k * 2]) << f;
        ASSERT_EQ(out[f * 2 + 1], pcm[k * 2 + 1]) << f;
    }
    EXPECT_EQ(CheckSoundMem(music), 1);
    // A duplicate of compressed music has a decoder of its own: it plays the same
    // samples from the top, once, while the original loops on.
    StopSoundMem(music);
    SoundHandle copy = DuplicateSoundMem(music);
    PlaySoundMem(copy, DX_PLAYTYPE_BACK);
    out = Mix(static_cast<int>(frames));
    EXPECT_TRUE(std::equal(out.begin(), out.end(), pcm));
    // Mixing past the copy's end confirms that it played once and did not loop.
    AudioMix(nullptr, 1024);
    EXPECT_EQ(CheckSoundMem(copy), 0);
    PlaySoundMem(music, DX_PLAYTYPE_LOOP, FALSE);
    EXPECT_EQ(CheckSoundMem(music), 1);
    // Played again from the top after its end, the copy rewinds.
    PlaySoundMem(copy, DX_PLAYTYPE_BACK);
    // Still playing 100 frames after a new start shows the copy's decoder went back to the
    // beginning.
    AudioMix(nullptr, 100);
    EXPECT_EQ(CheckSoundMem(copy), 1);
    StopSoundMem(music);
    EXPECT_EQ(CheckSoundMem(music), 0);
}

TEST_F(AudioTest, LoopingMusicTakesNothingFromTheHeapAtItsWrap) {
    // The title music loops for as long as the player sits there: its decoder keeps
    // its state across the wrap instead of being made again.
    // Two seconds span many pages, so going back to the start is a real search.
    std::vector<uint8_t> ogg = EncodeTone(88200, 44100, 2, 441, 0.4);
    SoundHandle music = AudioLoadSoundFromMemory(ogg.data(), ogg.size(), DX_SOUNDDATATYPE_MEMPRESS);
    ASSERT_NE(music, -1);
    PlaySoundMem(music, DX_PLAYTYPE_LOOP);
    // 735 frames is one sixtieth of a second at 44100 Hz.
    std::vector<int16_t> out(735 * 2);
    // Two rounds settle the decoder's working buffers; then five more wraps, mixed in
    // frame-sized pieces as the device asks for them, take nothing from the heap.
    for (int i = 0; i < 240; ++i)
        AudioMix(out.data(), 735);
    // 240 pieces of 735 frames make 176400 frames, two rounds. The 600 pieces counted next make
    // 441000 frames, five more rounds. Only heap allocations made between start and stop are
    // counted.
    AllocCounterStart();
    for (int i = 0; i < 600; ++i)
        AudioMix(out.data(), 735);
    EXPECT_EQ(AllocCounterStop(), 0u);
    EXPECT_EQ(CheckSoundMem(music), 1);
}

TEST_F(AudioTest, VolumeScalesTheMixAndTheMixSaturates) {
    std::vector<uint8_t> ogg = EncodeTone(4000, 44100, 2, 200, 0.9);
    SoundHandle h = AudioLoadSoundFromMemory(ogg.data(), ogg.size(), DX_SOUNDDATATYPE_MEMNOPRESS);
    const int16_t* pcm = AudioSoundSamples(h, nullptr);
    struct Case {
        int volume;
        double factor;
    };
    // Gain is volume / 255. The cases 300 and -5 expect clamping to 255 and 0. An allowance of 1.5
    // leaves room for rounding.
    for (Case c : {Case{255, 1.0}, Case{128, 128 / 255.0}, Case{64, 64 / 255.0}, Case{0, 0.0},
                   Case{300, 1.0}, Case{-5, 0.0}}) {
        SCOPED_TRACE(c.volume);
        ChangeVolumeSoundMem(c.volume, h);
        // Each case compares against the sound's first frames, so this call must take the voice
        // back to the top even though the last case left it 1000 frames in.
        PlaySoundMem(h, DX_PLAYTYPE_BACK);
        std::vector<int16_t> out = Mix(1000);
        for (int i = 0; i < 2000; ++i)
            ASSERT_NEAR(out[i], pcm[i] * c.factor, 1.5) << i;
    }
    // Four loud copies in phase clip at full scale instead of wrapping round.
    ChangeVolumeSoundMem(255, h);
    // Replaying h restarts it, so all four voices start together in phase. At 0.9 amplitude, four
    // of them exceed full scale and must clamp, not wrap.
    SoundHandle copies[4] = {h, DuplicateSoundMem(h), DuplicateSoundMem(h), DuplicateSoundMem(h)};
    for (SoundHandle c : copies)
        PlaySoundMem(c, DX_PLAYTYPE_BACK);
    std::vector<int16_t> out = Mix(1000);
    for (int i = 0; i < 2000; ++i) {
        ASSERT_EQ(out[i], std::clamp(pcm[i] * 4, -32768, 32767)) << i;
    }
    EXPECT_EQ(*std::max_element(out.begin(), out.end()), 32767);
}

TEST_F(AudioTest, HundredSixtyVoicesMixTogether) {
    // Eight different effects, twenty copies each, started at different times.
    std::vector<SoundHandle> sources;
    for (int s = 0; s < 8; ++s) {
        // The sources differ in length, in channels (even s is mono) and in pitch. The shortest is
        // 30000 frames.
        std::vector<uint8_t> ogg =
            EncodeTone(30000 + 1000 * s, 44100, 1 + s % 2, 100 + 60 * s, 0.01);
        sources.push_back(
            AudioLoadSoundFromMemory(ogg.data(), ogg.size(), DX_SOUNDDATATYPE_MEMNOPRESS));
        ASSERT_NE(sources.back(), -1);
    }
    struct Voice {
        const int16_t* pcm;
        int offset;
    };
    std::vector<Voice> voices;
    for (int v = 0; v < 160; ++v) {
        // Every voice is a duplicate, so the 160 voices share the 8 sources' decoded samples.
        SoundHandle h = DuplicateSoundMem(sources[v % 8]);
        ASSERT_NE(h, -1);
        PlaySoundMem(h, DX_PLAYTYPE_BACK);
        voices.push_back({AudioSoundSamples(h, nullptr), 0});
        // The newest voice has played 37 frames when the final mix starts and the first has played
        // 160 * 37 = 5920. Adding 4096 frames gives at most 10016, well within 30000, so every
        // voice is still playing.
        AudioMix(nullptr, 37);
        for (Voice& playing : voices)
            playing.offset += 37;
    }
    EXPECT_EQ(AudioPlayingCount(), 160);
    std::vector<int16_t> out = Mix(4096);
    for (int i = 0; i < 4096 * 2; ++i) {
        int sum = 0;
        for (const Voice& v : voices)
            sum += v.pcm[v.offset * 2 + i];
        ASSERT_EQ(out[i], std::clamp(sum, -32768, 32767)) << i;
    }
}

TEST_F(AudioTest, InvalidAndReleasedHandles) {
    std::vector<uint8_t> ogg = EncodeTone(1000, 44100, 1, 440, 0.5);
    SoundHandle h = AudioLoadSoundFromMemory(ogg.data(), ogg.size(), DX_SOUNDDATATYPE_MEMNOPRESS);
    // h ^ (1 << 20) differs from the real handle in a single high bit, so a lookup that went by
    // low bits alone would accept it.
    for (SoundHandle bad : {-1, 0, 1, 12345, h + 1, h ^ (1 << 20)}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(CheckSoundMem(bad), -1);
        EXPECT_EQ(PlaySoundMem(bad, DX_PLAYTYPE_BACK), -1);
        EXPECT_EQ(StopSoundMem(bad), -1);
        EXPECT_EQ(ChangeVolumeSoundMem(100, bad), -1);
        EXPECT_EQ(DuplicateSoundMem(bad), -1);
        EXPECT_EQ(DeleteSoundMem(bad), -1);
    }
    PlaySoundMem(h, DX_PLAYTYPE_LOOP);
    // A handle deleted while looping must also drop its voice, leaving none playing.
    EXPECT_EQ(DeleteSoundMem(h), 0);
    EXPECT_EQ(CheckSoundMem(h), -1);
    EXPECT_EQ(DeleteSoundMem(h), -1);
    EXPECT_EQ(AudioPlayingCount(), 0);
    // A new sound in the freed slot does not answer to the old handle.
    SoundHandle again =
        AudioLoadSoundFromMemory(ogg.data(), ogg.size(), DX_SOUNDDATATYPE_MEMNOPRESS);
    // The new sound may reuse the slot, but it gets a handle different from the old one.
    EXPECT_NE(again, h);
    EXPECT_EQ(CheckSoundMem(h), -1);
    EXPECT_EQ(CheckSoundMem(again), 0);
}

TEST_F(AudioTest, DamagedBytesFailCleanlyOrPlayToAnEnd) {
    std::vector<uint8_t> good = EncodeTone(20000, 44100, 2, 330, 0.5);
    std::vector<std::vector<uint8_t>> cases;
    // The first four cases are an empty buffer, just the capture pattern, random bytes, and random
    // bytes after a real 28-byte page start. All four must fail to load.
    cases.push_back({});
    cases.push_back({'O', 'g', 'g', 'S'});
    std::vector<uint8_t> garbage(5000);
    uint32_t x = 12345;
    for (uint8_t& b : garbage)
        b = static_cast<uint8_t>((x = x * 1103515245 + 12345) >> 24);
    cases.push_back(garbage);
    std::vector<uint8_t> oggGarbage = garbage;
    std::copy(good.begin(), good.begin() + 28, oggGarbage.begin());  // a real first page header
    cases.push_back(oggGarbage);
    for (size_t cut :
         {size_t{10}, size_t{58}, size_t{200}, size_t{3000}, good.size() / 2, good.size() - 1}) {
        cases.emplace_back(good.begin(), good.begin() + static_cast<long>(cut));
    }
    for (size_t at : {size_t{40}, size_t{120}, good.size() / 3, good.size() / 2}) {
        std::vector<uint8_t> flipped = good;
        // Each flip XORs 64 bytes starting at the given offset, stopping at the end of the file.
        for (size_t i = at; i < std::min(flipped.size(), at + 64); ++i)
            flipped[i] ^= 0x5A;
        cases.push_back(flipped);
    }
    for (size_t i = 0; i < cases.size(); ++i) {
        for (int type : {DX_SOUNDDATATYPE_MEMNOPRESS, DX_SOUNDDATATYPE_MEMPRESS}) {
            SCOPED_TRACE(testing::Message() << "case " << i << " type " << type);
            const std::vector<uint8_t>& bytes = cases[i];
            SoundHandle h = AudioLoadSoundFromMemory(bytes.data(), bytes.size(), type);
            if (i < 4) {
                EXPECT_EQ(h, -1);
            }
            if (h == -1)
                continue;
            // Whatever loads plays and, played once, ends (looping it must not hang).
            PlaySoundMem(h, DX_PLAYTYPE_LOOP);
            AudioMix(nullptr, 50000);
            PlaySoundMem(h, DX_PLAYTYPE_BACK);
            AudioMix(nullptr, 50000);
            EXPECT_EQ(CheckSoundMem(h), 0);
            DeleteSoundMem(h);
        }
    }
}

TEST(AudioDevice, LiveDeviceRunsTheMixer) {
    // SDL's silent driver consumes sound in real time like a sound card would.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    AudioShutdown();
    ASSERT_TRUE(AudioInit(false));
    std::vector<uint8_t> ogg = EncodeTone(2205, 44100, 2, 440, 0.5);  // 50 ms
    SoundHandle h = AudioLoadSoundFromMemory(ogg.data(), ogg.size(), DX_SOUNDDATATYPE_MEMNOPRESS);
    ASSERT_EQ(PlaySoundMem(h, DX_PLAYTYPE_BACK), 0);
    // The device's callback, not the test, brings the sound to its end.
    for (int waited = 0; CheckSoundMem(h) == 1 && waited < 10000; waited += 10)
        SDL_Delay(10);
    EXPECT_EQ(CheckSoundMem(h), 0);
    AudioAdvanceVirtual(1000);  // no effect while a device runs
    AudioShutdown();
    // The hint is cleared so that later tests are not held to the dummy driver.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr);
}

// The sound operations through the whole backend started headless.
class HeadlessSoundTest : public HeadlessTest {
protected:
    // Writes an Ogg file under a game path such as "data\\sound\\a.ogg".
    void OggFile(const std::string& gamePath, const std::vector<uint8_t>& bytes) {
        // Backslashes in the game path become slashes under the fixture's folder, and missing
        // parent folders are made.
        std::string path = dir + "/";
        for (char c : gamePath)
            path += c == '\\' ? '/' : c;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
};

TEST_F(HeadlessSoundTest, QueuedSoundLoadsAreCountedAndBecomeUsableOnFlips) {
    std::vector<uint8_t> tone = EncodeTone(4410, 44100, 1, 440, 0.5);
    OggFile("data\\sound\\tone.ogg", tone);
    // The broken file is only the first 100 bytes of a good one.
    OggFile("data\\sound\\broken.ogg", std::vector<uint8_t>(tone.begin(), tone.begin() + 100));
    SetUseASyncLoadFlag(TRUE);
    std::vector<SoundHandle> handles;
    for (int i = 0; i < 12; ++i) {
        // Even indexes use MEMNOPRESS and odd ones MEMPRESS, which is why only even handles have
        // samples later.
        SetCreateSoundDataType(i % 2 ? DX_SOUNDDATATYPE_MEMPRESS : DX_SOUNDDATATYPE_MEMNOPRESS);
        handles.push_back(LoadSoundMem("data\\sound\\tone.ogg"));
    }
    SoundHandle missing = LoadSoundMem("data\\sound\\none.ogg");
    SoundHandle broken = LoadSoundMem("data\\sound\\broken.ogg");
    SoundHandle dropped = LoadSoundMem("data\\sound\\tone.ogg");
    SetUseASyncLoadFlag(FALSE);
    SetCreateSoundDataType(DX_SOUNDDATATYPE_MEMNOPRESS);
    // 15 loads are queued: 12 good ones, the missing file, the broken one, and one that is deleted
    // before it lands. Each still got a handle at once.
    EXPECT_EQ(GetASyncLoadNum(), 15);
    for (SoundHandle h : handles) {
        ASSERT_NE(h, -1);
        EXPECT_EQ(CheckSoundMem(h), 0);  // reserved, not playable yet
        EXPECT_EQ(PlaySoundMem(h, DX_PLAYTYPE_BACK), -1);
    }
    EXPECT_EQ(DeleteSoundMem(dropped), 0);
    // Queued loads finish during flips, so the loop flips up to 100 times until the queue is
    // empty.
    for (int flips = 0; GetASyncLoadNum() > 0 && flips < 100; ++flips)
        ScreenFlip();
    EXPECT_EQ(GetASyncLoadNum(), 0);
    for (size_t i = 0; i < handles.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(AudioSoundLengthFrames(handles[i]), 4410);
        EXPECT_EQ(AudioSoundSamples(handles[i], nullptr) != nullptr, i % 2 == 0);
        EXPECT_EQ(PlaySoundMem(handles[i], DX_PLAYTYPE_BACK), 0);
    }
    // Loads that failed, and the one deleted while queued, leave invalid handles behind.
    EXPECT_EQ(CheckSoundMem(missing), -1);
    EXPECT_EQ(CheckSoundMem(broken), -1);
    EXPECT_EQ(CheckSoundMem(dropped), -1);
    EXPECT_EQ(AudioPlayingCount(), 12);
}

TEST_F(HeadlessSoundTest, SleepOnTheVirtualClockPlaysSoundsForTheirLength) {
    OggFile("data\\se\\shot.ogg", EncodeTone(4410, 44100, 2, 440, 0.5));    // 100 ms
    OggFile("data\\bgm\\loop.ogg", EncodeTone(22050, 44100, 2, 220, 0.5));  // 500 ms
    SoundHandle shot = LoadSoundMem("data\\se\\shot.ogg");
    SetCreateSoundDataType(DX_SOUNDDATATYPE_MEMPRESS);
    SoundHandle music = LoadSoundMem("data\\bgm\\loop.ogg");
    SetCreateSoundDataType(DX_SOUNDDATATYPE_MEMNOPRESS);
    ASSERT_NE(shot, -1);
    ASSERT_NE(music, -1);
    PlaySoundMem(music, DX_PLAYTYPE_LOOP);
    PlaySoundMem(shot, DX_PLAYTYPE_BACK);
    // Sleep advances the virtual clock in milliseconds. The shot is 100 ms long, so it is still
    // playing at 99 ms and has ended at exactly 100 ms.
    Sleep(99);
    EXPECT_EQ(CheckSoundMem(shot), 1);
    Sleep(1);
    EXPECT_EQ(CheckSoundMem(shot), 0);
    // 1500 ms is three rounds of the 500 ms loop, and the music must still be playing.
    Sleep(1500);  // three times the loop's length
    EXPECT_EQ(CheckSoundMem(music), 1);
    // Shutting the layer down releases every sound.
    DxLib_End();
    EXPECT_EQ(CheckSoundMem(music), -1);
    EXPECT_EQ(CheckSoundMem(shot), -1);
}

}  // namespace
