// fuzz_seeds OUT_DIR: writes the seed corpus of the fuzz targets with our own writer:
// OUT_DIR/archive (every version, stored and compressed), OUT_DIR/decode (compressed
// streams), OUT_DIR/save (save files of a few lengths) and OUT_DIR/png (small pictures
// written by the game's own encoder) and OUT_DIR/replay (a short replay).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz_key.h"
#include "pack_writer.h"
#include "platform/common/png_image.h"
#include "platform/common/replay_format.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

namespace {

// Writes the bytes as a binary file, replacing any file already there; a failed open or write goes
// unnoticed.
void Write(const fs::path& path, const Bytes& bytes) {
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Concatenates text count times without its terminator; Repeated("og", 3) gives the six bytes o g
// o g o g, a run the compressor can match.
Bytes Repeated(const char* text, size_t count) {
    Bytes b;
    for (size_t i = 0; i < count; ++i)
        for (const char* p = text; *p; ++p)
            b.push_back(uint8_t(*p));
    return b;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds OUT_DIR\n");
        return 2;
    }
    const fs::path out = argv[1];
    for (const char* sub : {"archive", "decode", "save", "png", "replay"})
        fs::create_directories(out / sub);

    // The tree holds Image/tile.png, Image/sys/Black.png, sound/se/shot.ogg and an empty a.txt at
    // the root, so several of the fixed paths fuzz_archive looks up name real entries.
    PackDir root;
    PackDir image{"Image", {{"tile.png", Repeated("tile", 40)}}, {}};
    image.dirs.push_back({"sys", {{"Black.png", Bytes{0, 1, 2, 3, 0, 1, 2, 3, 0xFF}}}, {}});
    PackDir sound{"sound", {}, {}};
    sound.dirs.push_back({"se", {{"shot.ogg", Repeated("og", 30)}}, {}});
    root.dirs = {image, sound};
    root.files.push_back({"a.txt", {}});

    // Versions below 2 get only a stored archive, the rest one stored and one compressed: twelve
    // files, v0s to v6s and v2c to v6c.
    for (int version = 0; version <= 6; ++version) {
        for (bool compressed : {false, true}) {
            if (compressed && version < 2)
                continue;
            PackOptions options;
            options.version = version;
            options.keyBytes = FUZZ_KEY;
            options.compression = compressed ? PackCompression::ALWAYS : PackCompression::NEVER;
            Bytes bytes;
            std::string error;
            // A build failure prints the writer's message and stops with status 1, leaving any
            // seeds already written in place.
            if (!BuildArchive(root, options, &bytes, &error)) {
                std::fprintf(stderr, "fuzz_seeds: %s\n", error.c_str());
                return 1;
            }
            Write(out / "archive" / ("v" + std::to_string(version) + (compressed ? "c" : "s")),
                  bytes);
        }
    }

    // Each sample is written already encoded, as d0 to d3 in list order.
    const Bytes samples[] = {Repeated("abcabcabd", 20), Bytes(300, 7), Bytes{1, 2, 3, 255, 255, 4},
                             Repeated("Vellmoreth", 3)};
    int n = 0;
    for (const Bytes& s : samples)
        Write(out / "decode" / ("d" + std::to_string(n++)), ArchiveEncode(s.data(), s.size()));

    // The first 42 bytes and byte 132 hold 1, every other byte its own index, so byte 100 holds
    // 100.
    Bytes saveFile(158);
    for (size_t i = 0; i < saveFile.size(); ++i)
        saveFile[i] = uint8_t(i < 42 || i == 132 ? 1 : i);
    Write(out / "save" / "full", saveFile);
    // Lengths 135, 200, 0 and 45 give files shorter and longer than the 158-byte layout, an empty
    // one, and one cut just past the 42 leading bytes.
    Write(out / "save" / "short", Bytes(saveFile.begin(), saveFile.begin() + 135));
    Write(out / "save" / "long", Bytes(200, 0));
    Write(out / "save" / "empty", Bytes());
    Write(out / "save" / "cut", Bytes(saveFile.begin(), saveFile.begin() + 45));

    // Pictures: one pixel, a small one with soft alpha, an opaque one of odd width.
    const int sizes[][2] = {{1, 1}, {3, 5}, {17, 9}};
    for (const auto& wh : sizes) {
        Bytes rgba(size_t(wh[0]) * size_t(wh[1]) * 4);
        // Alpha bytes (i % 4 == 3) of the two smaller pictures take i * 13, all other bytes i * 7,
        // kept to their low eight bits; for 1x1 that gives 0, 7, 14, 39.
        for (size_t i = 0; i < rgba.size(); ++i)
            rgba[i] = uint8_t(i % 4 == 3 && wh[0] != 17 ? i * 13 : i * 7);
        Bytes png;
        if (!EncodePng(rgba.data(), wh[0], wh[1], &png))
            return 1;
        // Named by size, such as p3x5.
        Write(out / "png" / ("p" + std::to_string(wh[0]) + "x" + std::to_string(wh[1])), png);
    }

    // A short session: a save, two pumps with keys and the pointer, clock, loads, sounds.
    if (FILE* f = std::fopen((out / "replay" / "session").c_str(), "wb")) {
        ReplayHeader header;
        header.seed = 12345;
        header.savePresent = true;
        header.saveLength = 158;
        std::copy(saveFile.begin(), saveFile.end(), header.save);
        ReplayWriteHeader(f, header);
        ReplayPump pump;
        pump.keyBits[0] = 0x02;
        pump.pointerX = 640.5;
        pump.pointerY = 360;
        ReplayWritePump(f, pump);
        ReplayWriteValue(f, REPLAY_CLOCK, 1000);
        ReplayWriteValue(f, REPLAY_LOADS, 3);
        ReplayWriteValue(f, REPLAY_SOUND, -1);
        pump.flags = REPLAY_FLAG_CLOSE | REPLAY_FLAG_ENDED;
        pump.buttons = 3;
        ReplayWritePump(f, pump);
        std::fclose(f);
    }
    // Status is 0 even when the replay file could not be created; that seed is then simply
    // missing.
    return 0;
}
