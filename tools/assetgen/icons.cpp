// The game's icons, drawn from the squad's emblem: PNG files for the Linux desktops'
// hicolor theme and one Windows icon file holding several sizes.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "assetgen.h"
#include "menu_draw.h"

namespace {

// The emblem on a solid disc, so it reads on light panels and dark ones alike. Small
// icons keep only its middle, the star inside the inner ring: the lettering round the
// edge would be noise at that size.
Canvas IconArt(const Canvas& emblem, bool small) {
    const int inner = 260;  // the inner ring (radius 124) and a little room
    const int size = small ? inner : emblem.Width();
    const int offset = (size - emblem.Width()) / 2;
    const float r = size * 0.5f;
    Canvas c(size, size);
    c.Clear();
    c.FillCircle(r, r, r - 3, Hex(0x0a0e12));
    c.Draw(emblem, offset, offset);
    Canvas disc(size, size);
    disc.Clear();
    disc.FillCircle(r, r, r - 1, Hex(0xffffff));
    c.MaskBy(disc);
    return c;
}

void Put16(std::vector<uint8_t>& out, unsigned v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

std::vector<uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

bool WriteIcons(const std::string& outDir) {
    namespace fs = std::filesystem;
    const Canvas emblem = MakeEmblem(Words());
    const Canvas art = IconArt(emblem, false), smallArt = IconArt(emblem, true);
    std::error_code ec;
    // The icon file: a directory of entries, each a whole PNG (read by Windows Vista on).
    std::vector<uint8_t> header, images;
    const int icoSizes[] = {16, 32, 48, 256};
    Put16(header, 0);
    Put16(header, 1);  // an icon
    Put16(header, sizeof icoSizes / sizeof icoSizes[0]);
    const uint32_t firstImage = 6 + 16 * (sizeof icoSizes / sizeof icoSizes[0]);
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const std::string folder =
            outDir + "/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
        fs::create_directories(folder, ec);
        const std::string png = folder + "/qrnd.png";
        if (!(size <= 32 ? smallArt : art).Resized(size, size).WritePng(png)) {
            std::fprintf(stderr, "qrnd-assets: cannot write %s\n", png.c_str());
            return false;
        }
        bool inIco = false;
        for (int s : icoSizes)
            inIco = inIco || s == size;
        if (!inIco)
            continue;
        const std::vector<uint8_t> bytes = ReadAll(png);
        header.push_back(uint8_t(size & 0xFF));  // 0 stands for 256
        header.push_back(uint8_t(size & 0xFF));
        header.push_back(0);  // no palette
        header.push_back(0);
        Put16(header, 1);   // planes
        Put16(header, 32);  // bits per pixel
        Put32(header, uint32_t(bytes.size()));
        Put32(header, firstImage + uint32_t(images.size()));
        images.insert(images.end(), bytes.begin(), bytes.end());
    }
    const std::string ico = outDir + "/qrnd.ico";
    FILE* f = std::fopen(ico.c_str(), "wb");
    bool ok = f && std::fwrite(header.data(), 1, header.size(), f) == header.size() &&
              std::fwrite(images.data(), 1, images.size(), f) == images.size();
    if (f && std::fclose(f) != 0)
        ok = false;
    if (!ok)
        std::fprintf(stderr, "qrnd-assets: cannot write %s\n", ico.c_str());
    return ok;
}
