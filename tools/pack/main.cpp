// qrnd-pack: packs a data folder into the game's asset archive.
//   qrnd-pack [--key STRING | --no-key] [--version N] [--store] DATA_DIR ARCHIVE

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "pack_writer.h"

namespace {

// Exit status 2 marks a bad command line, distinct from status 1 when packing itself fails.
int Usage() {
    std::fprintf(stderr,
                 "usage: qrnd-pack [--key STRING | --no-key] [--version 0..6] [--store] "
                 "DATA_DIR ARCHIVE\n"
                 "  Packs DATA_DIR into ARCHIVE (for example data.QOVRAX). Files are\n"
                 "  compressed where that makes them smaller unless --store is given.\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    PackOptions options;
    const char* folder = nullptr;
    const char* archive = nullptr;
    // Options are applied in order, so a later --key or --no-key overrides an earlier one.
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        // A --key or --version given last, with no value after it, falls through to the
        // unknown-option branch and prints the usage.
        if (!std::strcmp(arg, "--key") && i + 1 < argc) {
            options.keyString = argv[++i];
        } else if (!std::strcmp(arg, "--no-key")) {
            options.keyString = nullptr;
        } else if (!std::strcmp(arg, "--version") && i + 1 < argc) {
            char* end = nullptr;
            // The end pointer rejects trailing characters, so "3x" is refused rather than read as
            // 3.
            long v = std::strtol(argv[++i], &end, 10);
            if (*end || v < 0 || v > 6)
                return Usage();
            options.version = int(v);
        } else if (!std::strcmp(arg, "--store")) {
            options.compression = PackCompression::NEVER;
        } else if (arg[0] == '-' && arg[1] == '-') {
            return Usage();
        } else if (!folder) {
            folder = arg;
        } else if (!archive) {
            archive = arg;
        } else {
            return Usage();
        }
    }
    if (!folder || !archive)
        return Usage();
    std::string error;
    // PackFolder reports its reason in error, which is printed after the tool's name.
    if (!PackFolder(folder, archive, options, &error)) {
        std::fprintf(stderr, "qrnd-pack: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
