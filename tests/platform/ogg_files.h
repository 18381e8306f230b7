/*
 * Builds Ogg Vorbis test data in memory and lists the installed freedesktop theme sounds.
 * EncodeTone runs libvorbis's usual pipeline: header packets first, then float samples fed in
 * chunks, blocks analysed into packets, and packets paged by libogg. Every page is appended to one
 * byte vector until a page flagged end-of-stream comes out. FreedesktopFiles scans one fixed
 * folder for .oga names and sorts them so the tests see a stable order.
 */
#pragma once
// Ogg Vorbis files for the sound tests: tones encoded on the spot and files read whole.
#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>

#include <dirent.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "support/read_file.h"

// Encodes `frames` frames of a sine (same on every channel) as Ogg Vorbis.
inline std::vector<uint8_t> EncodeTone(int frames, int rate, int channels, double hz, double amp) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    EXPECT_EQ(vorbis_encode_init_vbr(&vi, channels, rate, 0.6f), 0);
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1234);
    std::vector<uint8_t> bytes;
    auto put = [&](const ogg_page& page) {
        bytes.insert(bytes.end(), page.header, page.header + page.header_len);
        bytes.insert(bytes.end(), page.body, page.body + page.body_len);
    };
    ogg_packet h1, h2, h3;
    vorbis_analysis_headerout(&vd, &vc, &h1, &h2, &h3);
    ogg_stream_packetin(&os, &h1);
    ogg_stream_packetin(&os, &h2);
    ogg_stream_packetin(&os, &h3);
    ogg_page page;
    // Flushing right after the three header packets puts them on pages of their own, ahead of any
    // audio page.
    while (ogg_stream_flush(&os, &page))
        put(page);
    int written = 0;
    bool eos = false;
    while (!eos) {
        // Feeds at most 1024 frames per pass: 2500 frames go in as 1024, 1024 and 452, after which
        // n is 0.
        int n = std::min(1024, frames - written);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&vd, n);
            for (int i = 0; i < n; ++i) {
                // The phase comes from the absolute frame index, so the tone stays continuous
                // across chunk boundaries.
                float v = static_cast<float>(amp * std::sin(2 * M_PI * hz * (written + i) / rate));
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = v;
            }
            vorbis_analysis_wrote(&vd, n);
            written += n;
        } else {
            // Writing zero frames marks the end of input, which makes the encoder finish its last
            // blocks and emit the end-of-stream page.
            vorbis_analysis_wrote(&vd, 0);
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &page)) {
                    put(page);
                    if (ogg_page_eos(&page))
                        eos = true;
                }
            }
        }
        // Once input has ended, packets still held in the stream are forced out so the loop can
        // reach the end-of-stream page.
        if (n <= 0 && !eos) {
            while (ogg_stream_flush(&os, &page)) {
                put(page);
                if (ogg_page_eos(&page))
                    eos = true;
            }
        }
    }
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return bytes;
}

// The freedesktop sound theme's Ogg files, sorted by name (empty when not installed).
inline const char* kFreedesktop = "/usr/share/sounds/freedesktop/stereo";

inline std::vector<std::string> FreedesktopFiles() {
    std::vector<std::string> names;
    if (DIR* dir = opendir(kFreedesktop)) {
        while (dirent* e = readdir(dir)) {
            std::string name = e->d_name;
            // Requiring more than four characters skips a name that is only the extension.
            if (name.size() > 4 && name.substr(name.size() - 4) == ".oga")
                names.push_back(name);
        }
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}
