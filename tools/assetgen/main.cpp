// qrnd-assets --out DIR            generate the complete asset set into DIR
// qrnd-assets --contact-sheet FILE draw every picture of a set on review sheets
#include <cstdio>
#include <cstring>
#include <string>

#include "assetgen.h"

int main(int argc, char** argv) {
    std::string outDir, sheet, dataDir;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--out") && i + 1 < argc) {
            outDir = argv[++i];
        } else if (!std::strcmp(argv[i], "--contact-sheet") && i + 1 < argc) {
            sheet = argv[++i];
        } else if (!std::strcmp(argv[i], "--data") && i + 1 < argc) {
            dataDir = argv[++i];
        } else {
            std::fprintf(stderr,
                         "usage: qrnd-assets --out DIR\n"
                         "       qrnd-assets --contact-sheet FILE.png [--data DIR]\n");
            return 2;
        }
    }
    if (outDir.empty() && sheet.empty()) {
        std::fprintf(stderr, "qrnd-assets: nothing to do (--out DIR or --contact-sheet FILE)\n");
        return 2;
    }
    if (!outDir.empty()) {
        if (!GenerateImages(outDir) || !GenerateSounds(outDir))
            return 1;
    }
    if (!sheet.empty()) {
        if (dataDir.empty())
            dataDir = outDir.empty() ? "data" : outDir;
        if (!WriteContactSheets(dataDir, sheet))
            return 1;
    }
    return 0;
}
