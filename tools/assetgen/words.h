#pragma once
// The language a picture is drawn in: the game's own Japanese text, or the words of a
// compiled gettext catalogue (po/<lang>.po built into <lang>.mo). Every Japanese text of
// the pictures is looked up by its place (msgctxt) and the Japanese itself (msgid).

#include <memory>
#include <string>
#include <vector>

class MoCatalog;

struct Words {
    std::string code = "ja";  // language code as po/LINGUAS writes it
    // The language's catalogue; none for Japanese.
    std::shared_ptr<const MoCatalog> table;

    bool Japanese() const { return !table; }
    // The folder of this language's pictures under the data folder: "" for Japanese (the
    // catalogue's own paths), "lang/<code>/" for the others.
    std::string Folder() const;
    // The text at this place in this language; Japanese returns jp unchanged. A text the
    // catalogue lacks falls back to the Japanese, as gettext does.
    std::string operator()(const std::string& ctx, const std::string& jp) const;
    // The Japanese pictures set a Japanese line beside or under an English heading; in
    // another language that line is shown only where it says more than the heading (it is
    // left out when it equals the heading but for letter case).
    std::string Beside(const std::string& ctx, const std::string& jp,
                       const std::string& heading) const;
};

// Reads a compiled catalogue; false (and words unchanged) when the file is missing or
// damaged.
bool LoadWords(const std::string& moPath, const std::string& code, Words& words);
// The languages the pictures are drawn in: Japanese first, then one per <code>.mo found
// in the folder (ja.mo, if present, is not needed: Japanese is the generator's own text).
std::vector<Words> PictureLanguages(const std::string& catalogueDir);
