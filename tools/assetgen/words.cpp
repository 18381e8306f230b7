// Looking up the pictures' words in a compiled catalogue.
#include "words.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/common/mo_catalog.h"

// The empty string for Japanese lets callers join Folder() onto a path in the same way for every
// language, for example "lang/fr/" for code "fr".
std::string Words::Folder() const {
    return Japanese() ? std::string() : "lang/" + code + "/";
}

std::string Words::operator()(const std::string& ctx, const std::string& jp) const {
    if (!table)
        return jp;
    // The lookup key is both the place and the Japanese text, so the same Japanese at two places
    // can take different words.
    const char* t = table->Find(ctx.c_str(), jp.c_str());
    return t ? std::string(t) : jp;
}

std::string Words::Beside(const std::string& ctx, const std::string& jp,
                          const std::string& heading) const {
    std::string t = (*this)(ctx, jp);
    if (Japanese())
        return t;
    // The cast to unsigned char keeps bytes above 127 from reaching tolower as negative values,
    // which it does not accept.
    auto lower = [](std::string s) {
        for (char& ch : s)
            ch = char(std::tolower(static_cast<unsigned char>(ch)));
        return s;
    };
    // Example: heading "HEALTH" and the translated line "Health" both fold to "health", so the
    // line is dropped and an empty string is returned.
    return lower(t) == lower(heading) ? std::string() : t;
}

bool LoadWords(const std::string& moPath, const std::string& code, Words& words) {
    std::ifstream f(moPath, std::ios::binary);
    if (!f)
        return false;
    // The whole file is read into memory because the catalogue is loaded from a byte buffer.
    std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    auto table = std::make_shared<MoCatalog>();
    if (!table->Load(bytes.data(), bytes.size()))
        return false;
    // words is assigned only after a successful Load, so every failure path leaves the caller's
    // Words as it was.
    words.code = code;
    words.table = std::move(table);
    return true;
}

std::vector<Words> PictureLanguages(const std::string& catalogueDir) {
    // Slot 0 is a default Words, with code "ja" and no table, so the list holds Japanese even when
    // the folder cannot be read.
    std::vector<Words> langs(1);
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // The error_code overload reports a missing folder through ec instead of throwing, and the
    // loop then sees no entries.
    for (const auto& e : std::filesystem::directory_iterator(catalogueDir, ec))
        if (e.path().extension() == ".mo" && e.path().stem() != "ja")
            files.push_back(e.path());
    // Directory order is unspecified, so sorting keeps the language order the same from run to
    // run.
    std::sort(files.begin(), files.end());
    for (const auto& p : files) {
        Words w;
        // A catalogue that fails to load is skipped. The code is the file's stem, so fr.mo gives
        // "fr".
        if (LoadWords(p.string(), p.stem().string(), w))
            langs.push_back(std::move(w));
    }
    return langs;
}
