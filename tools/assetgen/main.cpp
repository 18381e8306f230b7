// qrnd-assets --out DIR [--catalogues DIR]
//     generate the complete asset set into DIR; the pictures with words once per language,
//     one for each compiled catalogue <code>.mo in the catalogue folder (DIR/lang unless
//     given), besides Japanese
// qrnd-assets --icons DIR
//     the game's icons, drawn from its emblem: DIR/hicolor/<n>x<n>/apps/qrnd.png and
//     DIR/qrnd.ico
// qrnd-assets --messages
//     print the pictures' texts as catalogue entries (msgctxt, msgid), the pictures' block
//     of po/qrnd.pot without its comments, for msgmerge when a text changes
// qrnd-assets --contact-sheet FILE [--data DIR] [--lang CODE]
//     draw every picture of a set on review sheets; with a language, only the pictures with
//     words as that language shows them
#include <cstdio>
#include <cstring>
#include <string>

#include "assetgen.h"
#include "picture_texts.h"

namespace {

// A PO string: quoted, escaped, long texts split at their line breaks.
void PrintPoString(const char* key, const std::string& s) {
    auto quoted = [](const std::string& t) {
        std::string q = "\"";
        for (char ch : t) {
            if (ch == '"' || ch == '\\')
                q += '\\';
            q += ch == '\n' ? std::string("\\n") : std::string(1, ch);
        }
        return q + "\"";
    };
    if (s.find('\n') == std::string::npos) {
        std::printf("%s %s\n", key, quoted(s).c_str());
        return;
    }
    std::printf("%s \"\"\n", key);
    for (size_t at = 0; at < s.size();) {
        size_t nl = s.find('\n', at);
        size_t end = nl == std::string::npos ? s.size() : nl + 1;
        std::printf("%s\n", quoted(s.substr(at, end - at)).c_str());
        at = end;
    }
}

void PrintMessages() {
    for (const PictureMessage& m : PictureMessages()) {
        PrintPoString("msgctxt", m.ctx);
        PrintPoString("msgid", m.jp);
        std::printf("msgstr \"\"\n\n");
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string outDir, sheet, dataDir, catalogueDir, lang, iconDir;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--out") && i + 1 < argc) {
            outDir = argv[++i];
        } else if (!std::strcmp(argv[i], "--contact-sheet") && i + 1 < argc) {
            sheet = argv[++i];
        } else if (!std::strcmp(argv[i], "--data") && i + 1 < argc) {
            dataDir = argv[++i];
        } else if (!std::strcmp(argv[i], "--catalogues") && i + 1 < argc) {
            catalogueDir = argv[++i];
        } else if (!std::strcmp(argv[i], "--icons") && i + 1 < argc) {
            iconDir = argv[++i];
        } else if (!std::strcmp(argv[i], "--messages")) {
            PrintMessages();
            return 0;
        } else if (!std::strcmp(argv[i], "--lang") && i + 1 < argc) {
            lang = argv[++i];
        } else {
            std::fprintf(stderr,
                         "usage: qrnd-assets --out DIR [--catalogues DIR]\n"
                         "       qrnd-assets --contact-sheet FILE.png [--data DIR] [--lang CODE]\n"
                         "       qrnd-assets --icons DIR\n");
            return 2;
        }
    }
    if (outDir.empty() && sheet.empty() && iconDir.empty()) {
        std::fprintf(stderr,
                     "qrnd-assets: nothing to do (--out DIR, --contact-sheet FILE or "
                     "--icons DIR)\n");
        return 2;
    }
    if (!iconDir.empty() && !WriteIcons(iconDir))
        return 1;
    if (!outDir.empty()) {
        std::vector<Words> languages =
            PictureLanguages(catalogueDir.empty() ? outDir + "/lang" : catalogueDir);
        if (!GenerateImages(outDir, languages) || !GenerateSounds(outDir))
            return 1;
    }
    if (!sheet.empty()) {
        if (dataDir.empty())
            dataDir = outDir.empty() ? "data" : outDir;
        bool ok = lang.empty() ? WriteContactSheets(dataDir, sheet)
                               : WriteContactSheets(dataDir, sheet, lang);
        if (!ok)
            return 1;
    }
    return 0;
}
