// GenerateSounds: renders every sound of the catalogue and writes it as Ogg Vorbis,
// on two worker threads. Output bytes depend only on the code.
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "assetgen.h"
#include "sounds.h"

namespace {

// Entries get consecutive serials starting one above the base value, so the 66 entries (9 tracks,
// 2 silences, 33 effects, 22 gunshots) keep the same serials as long as this order is unchanged.
std::vector<SoundEntry> BuildCatalogue() {
    std::vector<SoundEntry> list;
    uint32_t serial = 0x51524E00;
    auto add = [&](const std::string& path, int kind, int index, int channels) {
        list.push_back({path, kind, index, channels, ++serial});
    };
    // Music first: the longest jobs start first on the workers.
    const char* music[MUSIC_TRACKS] = {"bgm01",   "bgm02",   "bgm03",   "b_bgm00", "b_bgm01",
                                       "b_bgm02", "b_bgm03", "b_bgm04", "b_bgm05"};
    for (int i = 0; i < MUSIC_TRACKS; ++i)
        add(std::string("sound/bgm/") + music[i] + ".ogg", SOUND_MUSIC, i, 2);
    // The two silent entries carry index 0 because RenderSound does not use the index for them.
    add("sound/bgm/null.ogg", SOUND_SILENT_MUSIC, 0, 2);
    add("sound/se/null.ogg", SOUND_SILENT_EFFECT, 0, 1);
    struct Named {
        const char* path;
        int id;
        int channels;
    };
    const Named effects[] = {
        {"sound/se/mem/hit.ogg", FX_HIT, 1},
        {"sound/se/mem/go.ogg", FX_GO, 2},
        {"sound/se/mem/back.ogg", FX_BACK, 2},
        {"sound/se/mem/glass.ogg", FX_GLASS, 2},
        {"sound/se/mem/LShit.ogg", FX_LSHIT, 1},
        {"sound/se/mem/reglass.ogg", FX_REGLASS, 2},
        {"sound/se/pc/reload.ogg", FX_RELOAD, 1},
        {"sound/se/pc/dam.ogg", FX_DAM, 1},
        {"sound/se/pc/equip.ogg", FX_EQUIP, 1},
        {"sound/se/pc/enpty.ogg", FX_EMPTY, 1},
        {"sound/se/pc/heartbeat.ogg", FX_HEARTBEAT, 1},
        {"sound/se/pc/Get_A.ogg", FX_GET_A, 2},
        {"sound/se/pc/Get_S.ogg", FX_GET_S, 2},
        {"sound/se/pc/Get_H.ogg", FX_GET_H, 2},
        {"sound/se/pc/gunshot/xpl.ogg", FX_XPL, 2},
        {"sound/se/ene/bite.ogg", FX_BITE, 1},
        {"sound/se/ene/bow.ogg", FX_BOW, 1},
        {"sound/se/ene/gass.ogg", FX_GAS, 2},
        {"sound/se/ene/bow2.ogg", FX_BOW2, 1},
        {"sound/se/ene/swing.ogg", FX_SWING, 1},
        {"sound/se/ene/wet.ogg", FX_WET, 1},
        {"sound/se/ene/wip.ogg", FX_WHIP, 1},
        {"sound/se/ene/rocket.ogg", FX_ROCKET, 2},
        {"sound/se/ene/hitat.ogg", FX_HITAT, 1},
        {"sound/se/ene/wip2.ogg", FX_WHIP2, 1},
        {"sound/se/ene/wip3.ogg", FX_WHIP3, 1},
        {"sound/se/ene/needle.ogg", FX_NEEDLE, 1},
        {"sound/se/ene/swing2.ogg", FX_SWING2, 1},
        {"sound/se/ene/hil.ogg", FX_SUMMON, 2},
        {"sound/se/ene/hil2.ogg", FX_SUMMON2, 2},
        {"sound/se/ene/saw.ogg", FX_SAW, 1},
        {"LoadScreen/LS_se00.ogg", FX_LS_END, 2},
        {"LoadScreen/LS_se01.ogg", FX_LS_LAMP, 1},
    };
    for (const Named& e : effects)
        add(e.path, SOUND_EFFECT, e.id, e.channels);
    // There are 22 gunshots, one per weapon 0..21, written as two-digit names. For example, weapon
    // 7 gives "sound/se/pc/gunshot/07.ogg".
    for (int w = 0; w < 22; ++w) {
        char name[64];
        std::snprintf(name, sizeof name, "sound/se/pc/gunshot/%02d.ogg", w);
        add(name, SOUND_GUNSHOT, w, 1);
    }
    return list;
}

bool WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::error_code ec;
    // A failure to create the folders is ignored here, because it shows up as the fopen failure
    // that follows.
    std::filesystem::create_directories(path.parent_path(), ec);
    FILE* f = std::fopen(path.string().c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first in the condition, so the file is always closed even after a short write.
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

// A read cursor over an encoded buffer that is still owned by the caller.
struct MemoryFile {
    const std::vector<uint8_t>* bytes;
    size_t pos;
};

size_t MemoryRead(void* ptr, size_t size, size_t count, void* source) {
    auto* m = static_cast<MemoryFile*>(source);
    // Hands over only whole items. With 10 bytes left, a size of 4 and a count of 3, it copies 2
    // items (8 bytes) and returns 2. A size of 0 returns 0.
    size_t items = size ? std::min(count, (m->bytes->size() - m->pos) / size) : 0;
    std::copy_n(m->bytes->data() + m->pos, items * size, static_cast<uint8_t*>(ptr));
    m->pos += items * size;
    return items;
}

// Loudest decoded sample of an encoded file: the codec may overshoot sharp
// transients, so the level is checked on what the game will actually play.
float DecodedPeak(const std::vector<uint8_t>& bytes) {
    MemoryFile m{&bytes, 0};
    OggVorbis_File vf;
    // With only a read callback, vorbisfile treats the buffer as an unseekable stream and reads it
    // from the start.
    ov_callbacks callbacks = {MemoryRead, nullptr, nullptr, nullptr};
    if (ov_open_callbacks(&m, &vf, nullptr, 0, callbacks) != 0)
        return 0.0f;
    float peak = 0.0f;
    float** pcm;
    int link;
    long n;
    while ((n = ov_read_float(&vf, &pcm, 4096, &link)) > 0) {
        // The channel count is read from the current link. Every channel of each decoded block is
        // scanned.
        for (int c = 0; c < ov_info(&vf, -1)->channels; ++c) {
            for (long i = 0; i < n; ++i)
                peak = std::max(peak, std::fabs(pcm[c][i]));
        }
    }
    ov_clear(&vf);
    return peak;
}

// Encodes, and while the decoded result would clip, lowers the level and encodes again.
bool EncodeWithoutClipping(Sound s, float quality, uint32_t serial, std::vector<uint8_t>* out) {
    // On each retry the gain scales the decoded peak down to 0.95. For example, a peak of 1.2
    // gives a gain of about 0.792. After four encodes the last one is kept whatever its peak. The
    // Sound is a copy taken by value, so the caller's samples are not scaled.
    for (int attempt = 0; attempt < 4; ++attempt) {
        if (!EncodeOggVorbis(s, quality, serial, out))
            return false;
        float peak = DecodedPeak(*out);
        if (peak <= 0.97f)
            return true;
        float g = 0.95f / peak;
        for (float& v : s.left)
            v *= g;
        for (float& v : s.right)
            v *= g;
    }
    return true;
}

}  // namespace

// The catalogue is built on the first call and shared afterwards. Function-local static
// initialisation runs once even when several threads call at the same time.
const std::vector<SoundEntry>& SoundCatalogue() {
    static const std::vector<SoundEntry> catalogue = BuildCatalogue();
    return catalogue;
}

// The entry's kind picks the generator, and the index is passed on to it. Silent music and any
// unknown kind fall into the stereo default.
Sound RenderSound(const SoundEntry& entry) {
    Sound s;
    switch (entry.kind) {
        case SOUND_EFFECT:
            s = MakeEffect(entry.index);
            break;
        case SOUND_GUNSHOT:
            s = MakeGunshot(entry.index);
            break;
        case SOUND_MUSIC:
            s = MakeMusic(entry.index);
            break;
        case SOUND_SILENT_EFFECT:
            // A mono Sound whose length is Frames(0.1) frames.
            s = Sound(Frames(0.1), 1);
            break;
        default:
            s = Sound(SR, 2);
            break;  // one second of silence, looped by the game
    }
    return s;
}

// The output is cleared first, so a failure never leaves an earlier encoding in place. Every
// libvorbis and libogg state set up below is released before returning, on each path after the
// encoder initialises.
bool EncodeOggVorbis(const Sound& sound, float quality, uint32_t serial,
                     std::vector<uint8_t>* out) {
    out->clear();
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, sound.channels, SR, quality) != 0) {
        vorbis_info_clear(&vi);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "TITLE", "QRND -Vellmoreth-");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // The fixed serial given by the catalogue makes the stream identical on every run.
    ogg_stream_init(&os, static_cast<int>(serial));
    auto put = [&](const ogg_page& page) {
        out->insert(out->end(), page.header, page.header + page.header_len);
        out->insert(out->end(), page.body, page.body + page.body_len);
    };
    ogg_packet h1, h2, h3;
    vorbis_analysis_headerout(&vd, &vc, &h1, &h2, &h3);
    ogg_stream_packetin(&os, &h1);
    ogg_stream_packetin(&os, &h2);
    ogg_stream_packetin(&os, &h3);
    ogg_page page;
    // The three header packets are flushed onto their own pages before any audio, as an Ogg Vorbis
    // stream requires.
    while (ogg_stream_flush(&os, &page))
        put(page);

    const int frames = sound.Frames();
    int pos = 0;
    bool eos = false;
    while (!eos) {
        // Audio is fed in blocks of at most 4096 frames. Once pos reaches the end, n is 0 and the
        // encoder is told the input has ended. For an empty Sound this happens on the first pass.
        int n = std::min(4096, frames - pos);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&vd, n);
            for (int c = 0; c < sound.channels; ++c) {
                // Channel 0 reads left and every other channel reads right, so a mono Sound only
                // reads left. Samples are clamped to [-1, 1] before encoding.
                const float* src = (c == 0 ? sound.left.data() : sound.right.data()) + pos;
                for (int i = 0; i < n; ++i)
                    buffer[c][i] = std::clamp(src[i], -1.0f, 1.0f);
            }
            vorbis_analysis_wrote(&vd, n);
            pos += n;
        } else {
            vorbis_analysis_wrote(&vd, 0);
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                // Pages are copied out until the page carrying the end-of-stream flag is seen, and
                // that page ends the loop.
                while (!eos && ogg_stream_pageout(&os, &page)) {
                    put(page);
                    if (ogg_page_eos(&page))
                        eos = true;
                }
            }
        }
        // After the end of input, pages still held back are flushed. If none of them carried the
        // end-of-stream flag, the loop stops, and the result reports failure.
        if (n <= 0) {
            while (!eos && ogg_stream_flush(&os, &page)) {
                put(page);
                if (ogg_page_eos(&page))
                    eos = true;
            }
            if (!eos)
                break;  // the encoder had nothing left to give
        }
    }
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    // Succeeds only when an end-of-stream page was written.
    return eos && !out->empty();
}

// The calling thread and one helper thread claim entries through a shared atomic counter. Music,
// being listed first, is claimed first. An entry that fails is reported and sets ok to false, but
// the remaining entries are still written. Because serials are fixed per entry, the bytes do not
// depend on which thread handles an entry.
bool GenerateSounds(const std::string& outDir) {
    const std::vector<SoundEntry>& list = SoundCatalogue();
    std::atomic<size_t> next{0};
    std::atomic<bool> ok{true};
    auto worker = [&] {
        for (size_t i; (i = next.fetch_add(1)) < list.size();) {
            const SoundEntry& e = list[i];
            Sound s = RenderSound(e);
            std::vector<uint8_t> bytes;
            // Music is encoded at quality 0.35 and every other entry at 0.45.
            float quality = e.kind == SOUND_MUSIC ? 0.35f : 0.45f;
            if (!EncodeWithoutClipping(std::move(s), quality, e.serial, &bytes) ||
                !WriteFile(std::filesystem::path(outDir) / e.path, bytes)) {
                std::fprintf(stderr, "qrnd-assets: cannot write %s\n", e.path.c_str());
                ok = false;
            }
        }
    };
    std::thread helper(worker);
    worker();
    helper.join();
    return ok;
}
