// The English texts keep the term base (po/TERMS.md, its table po/terms.tsv): each term in
// its one English form, none of the variants it replaced, British spelling and the style
// sheet's punctuation, in every translation of po/en.po and every text of the English
// pictures.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "picture_texts.h"
#include "words.h"

namespace {

#ifndef QRND_CATALOGUE_DIR
// Defaults used when the build passes no directory.
#define QRND_CATALOGUE_DIR "data/lang"
#endif
#ifndef QRND_SOURCE_DIR
#define QRND_SOURCE_DIR "."
#endif

// Reads the whole file; a file that can't be opened yields an empty string, which the count checks
// downstream then catch.
std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

struct Text {
    std::string where, text;
};

// The body of one quoted PO string, its escapes undone.
std::string Unquote(const std::string& line) {
    std::string out;
    // The body lies between the first and last quote; \n and \t become newline and tab, and any
    // other escaped character stands for itself, so \" gives a quote.
    size_t a = line.find('"'), b = line.rfind('"');
    for (size_t i = a + 1; i < b; ++i) {
        if (line[i] == '\\' && i + 1 < b) {
            char e = line[++i];
            out += e == 'n' ? '\n' : e == 't' ? '\t' : e;
        } else {
            out += line[i];
        }
    }
    return out;
}

// Every translation of a catalogue with its msgctxt (the header, having none, left out).
std::vector<Text> Translations(const std::string& path) {
    std::vector<Text> out;
    std::istringstream in(ReadFile(path));
    std::string line, ctx, str;
    // part tracks which PO field the current entry has reached, so only continuation lines of a
    // msgstr are appended.
    enum { NONE, ID, STR } part = NONE;
    // finish records the pending entry once its msgstr is read, dropping any with no msgctxt or an
    // empty translation, which keeps the header out; the context is cleared after each msgstr so
    // it can't carry into the next entry.
    auto finish = [&] {
        if (part == STR && !ctx.empty() && !str.empty())
            out.push_back({ctx, str});
        if (part == STR)
            ctx.clear();
        part = NONE;
    };
    while (std::getline(in, line)) {
        if (line.rfind("msgctxt ", 0) == 0) {
            // A new msgctxt or msgid first closes the entry before it.
            finish();
            ctx = Unquote(line);
        } else if (line.rfind("msgid ", 0) == 0) {
            finish();
            part = ID;
        } else if (line.rfind("msgstr ", 0) == 0) {
            str = Unquote(line);
            part = STR;
        } else if (!line.empty() && line[0] == '"' && part == STR) {
            str += Unquote(line);
        }
    }
    // Flushes the last entry at end of file.
    finish();
    return out;
}

struct Rule {
    std::string kind, form;
    std::vector<std::string> variants;
};

// Each non-comment line of terms.tsv splits on tabs into kind, the one English form, then any
// number of variants; "term\tleader\tchief" gives form leader with variant chief, and a line with
// fewer than two fields is skipped.
std::vector<Rule> TermTable() {
    std::vector<Rule> rules;
    std::istringstream in(ReadFile(std::string(QRND_SOURCE_DIR) + "/po/terms.tsv"));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> f;
        size_t at = 0;
        for (size_t tab; (tab = line.find('\t', at)) != std::string::npos; at = tab + 1)
            f.push_back(line.substr(at, tab - at));
        f.push_back(line.substr(at));
        if (f.size() >= 2)
            rules.push_back({f[0], f[1], std::vector<std::string>(f.begin() + 2, f.end())});
    }
    return rules;
}

// Lowers ASCII letters only; bytes of UTF-8 letters stay as they are.
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return s;
}

// Only ASCII letters and digits count as word bytes, so an apostrophe or a UTF-8 curly quote ends
// a word: "giant’s" matches "giant".
bool IsWordByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The word or phrase stands whole in the text, in any letter case, with or without a
// plural s (unless told not to: "toward" is a variant of "towards").
bool HasWord(const std::string& text, const std::string& word, bool plural = true) {
    const std::string t = Lower(text), w = Lower(word);
    // Each occurrence is tried in turn from one byte past the last, so a match failing its
    // boundaries doesn't hide a later one.
    for (size_t at = t.find(w); at != std::string::npos; at = t.find(w, at + 1)) {
        size_t end = at + w.size();
        // One optional s joins the match before the boundary check: "leaders" matches "leader",
        // while "misleader" fails at its start.
        if (plural && end < t.size() && t[end] == 's')
            ++end;
        if ((at == 0 || !IsWordByte(t[at - 1])) && (end == t.size() || !IsWordByte(t[end])))
            return true;
    }
    return false;
}

const Words& English() {
    // Built once; with no English catalogue it falls back to a default-made Words.
    static const Words en = [] {
        for (const Words& w : PictureLanguages(QRND_CATALOGUE_DIR))
            if (w.code == "en")
                return w;
        return Words();
    }();
    return en;
}

std::vector<Text> EnglishTexts() {
    // The catalogue's translations and the English pictures' texts are checked as one list.
    std::vector<Text> texts = Translations(std::string(QRND_SOURCE_DIR) + "/po/en.po");
    EXPECT_GT(texts.size(), 200u) << "po/en.po read whole";
    EXPECT_FALSE(English().Japanese()) << "no English catalogue in " << QRND_CATALOGUE_DIR;
    for (const PictureText& t : PictureTexts(English()))
        texts.push_back({"picture: " + t.what, t.text});
    return texts;
}

TEST(TermBase, EveryTermInItsOneEnglishForm) {
    const std::vector<Rule> rules = TermTable();
    ASSERT_GT(rules.size(), 30u) << "po/terms.tsv read";
    const std::vector<Text> texts = EnglishTexts();
    for (const Rule& r : rules) {
        // Any kind other than term, spelling or mark stops the test.
        ASSERT_TRUE(r.kind == "term" || r.kind == "spelling" || r.kind == "mark") << r.kind;
        const bool mark = r.kind == "mark";
        if (r.kind == "term") {
            bool used = false;
            for (const Text& t : texts)
                used = used || HasWord(t.text, r.form);
            EXPECT_TRUE(used) << "the term \"" << r.form << "\" is used nowhere";
        }
        for (const std::string& v : r.variants)
            for (const Text& t : texts) {
                // Marks match as plain substrings with no word boundaries; other variants match as
                // whole words, without the plural s when variant plus s is the form itself, so the
                // form "towards" isn't taken for the variant "toward".
                bool found = mark ? t.text.find(v) != std::string::npos
                                  : HasWord(t.text, v, Lower(v) + "s" != Lower(r.form));
                EXPECT_FALSE(found) << t.where << ": \"" << v << "\" where the term base says \""
                                    << r.form << "\": " << t.text.substr(0, 160);
            }
    }
}

TEST(TermBase, WordsMatchWholeInAnyCaseWithTheirPlural) {
    struct Case {
        const char* text;
        const char* word;
        bool found;
    } cases[] = {
        {"The Leader is down.", "leader", true},
        {"two leaders", "leader", true},
        {"the giant\u2019s shell", "giant", true},
        {"the laboratory", "lab", false},
        {"misleader", "leader", false},
        {"a big one shows up", "big one", true},
        {"a big oneself", "big one", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HasWord(c.text, c.word), c.found) << c.text << " | " << c.word;
    // With the plural off, "towards" no longer counts as "toward".
    EXPECT_FALSE(HasWord("towards the city", "toward", false));
    EXPECT_TRUE(HasWord("toward the city", "toward", false));
}

}  // namespace
