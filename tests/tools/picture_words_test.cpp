// The pictures' words in every language: each text, set in the face and size its picture
// uses, fits its box; every message of the pictures is in each catalogue; English lines
// break only between words; and the lookup keeps Japanese as the game's own text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu_draw.h"
#include "picture_texts.h"
#include "platform/common/mo_catalog.h"
#include "story_text.h"
#include "words.h"

namespace {

#ifndef QRND_CATALOGUE_DIR
#define QRND_CATALOGUE_DIR "data/lang"
#endif

const std::vector<Words>& Languages() {
    static const std::vector<Words> langs = PictureLanguages(QRND_CATALOGUE_DIR);
    return langs;
}

const Words& English() {
    for (const Words& w : Languages())
        if (w.code == "en")
            return w;
    static const Words none;
    ADD_FAILURE() << "no English catalogue in " << QRND_CATALOGUE_DIR;
    return none;
}

bool HasKanaOrKanji(const std::string& s) {
    for (size_t i = 0; i + 2 < s.size(); ++i) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        // U+3000..U+9FFF and the full-width forms are three-byte sequences led by E3..E9, EF.
        if ((b >= 0xe3 && b <= 0xe9) || b == 0xef)
            return true;
    }
    return false;
}

TEST(PictureWords, EveryTextFitsItsBoxInEveryLanguage) {
    ASSERT_GE(Languages().size(), 2u) << "Japanese and at least English";
    for (const Words& w : Languages()) {
        for (const PictureText& t : PictureTexts(w)) {
            std::string where = w.code + " " + t.what + ": " + t.text.substr(0, 60);
            if (t.lines == 1) {
                EXPECT_EQ(t.text.find('\n'), std::string::npos) << where;
                EXPECT_LE(MeasureText(t.text, t.style).x, t.width) << where;
                continue;
            }
            std::vector<std::string> lines = WrapText(t.text, t.width, t.style);
            EXPECT_LE(int(lines.size()), t.lines) << where;
            for (const std::string& l : lines)
                EXPECT_LE(MeasureText(l, t.style).x, t.width) << where << " | " << l;
        }
    }
}

TEST(PictureWords, EveryMessageIsInEachCatalogue) {
    const Words& en = English();
    ASSERT_FALSE(en.Japanese());
    std::vector<PictureMessage> msgs = PictureMessages();
    ASSERT_GT(msgs.size(), 100u);
    for (const Words& w : Languages()) {
        if (w.Japanese())
            continue;
        // An entry may say what its msgid says (an English label kept as it is), but it is
        // there: a missing one would fall back to the msgid without a word.
        for (const PictureMessage& m : msgs)
            EXPECT_NE(w.table->Find(m.ctx.c_str(), m.jp.c_str()), nullptr)
                << w.code << " lacks " << m.ctx << ": " << m.jp;
    }
    for (const PictureMessage& m : msgs)
        EXPECT_FALSE(HasKanaOrKanji(en(m.ctx, m.jp))) << m.ctx << ": " << en(m.ctx, m.jp);
    // The Japanese catalogue keeps the game's own text (the pictures never read it, the
    // translators' tools do).
    Words ja;
    ASSERT_TRUE(LoadWords(std::string(QRND_CATALOGUE_DIR) + "/ja.mo", "ja", ja));
    for (const PictureMessage& m : msgs) {
        const char* t = ja.table->Find(m.ctx.c_str(), m.jp.c_str());
        EXPECT_TRUE(t && m.jp == t) << "ja.po: " << m.ctx << ": " << m.jp;
    }
}

// True when every break of the wrapped lines falls on a space: the lines, joined again at
// the spaces they broke at, give the paragraph back.
::testing::AssertionResult BreaksOnlyAtSpaces(const std::string& para,
                                              const std::vector<std::string>& lines) {
    size_t at = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        if (para.compare(at, l.size(), l) != 0)
            return ::testing::AssertionFailure() << "lost text at: " << l;
        at += l.size();
        // A line ends after a space, or the space it broke at is dropped.
        if (i + 1 < lines.size() && (l.empty() || l.back() != ' ')) {
            if (at >= para.size() || para[at] != ' ')
                return ::testing::AssertionFailure() << "broken inside a word: " << l;
            ++at;
        }
    }
    if (at != para.size())
        return ::testing::AssertionFailure() << "lines end early: " << para;
    return ::testing::AssertionSuccess();
}

TEST(PictureWords, EnglishBreaksOnlyBetweenWords) {
    const Words& en = English();
    int paragraphs = 0;
    for (const PictureText& t : PictureTexts(en)) {
        if (t.lines == 1)
            continue;
        size_t from = 0;
        while (from <= t.text.size()) {
            size_t nl = t.text.find('\n', from);
            std::string para = t.text.substr(from, nl == std::string::npos ? nl : nl - from);
            from = nl == std::string::npos ? t.text.size() + 1 : nl + 1;
            if (para.empty())
                continue;
            ++paragraphs;
            EXPECT_TRUE(BreaksOnlyAtSpaces(para, WrapText(para, t.width, t.style)));
        }
    }
    EXPECT_GT(paragraphs, 100);
    // Curly quotes and apostrophes stay with their word at every width.
    const std::string quoted = "aaaa \u201cbbbb cc\u2019dd\u201d ee";
    for (float width : {40.0f, 60.0f, 80.0f, 120.0f})
        EXPECT_TRUE(BreaksOnlyAtSpaces(quoted, WrapText(quoted, width, StoryBody()))) << width;
}

// Layout rules every picture with words keeps in every language: no text a player must read
// set under 12 px, and (where words are spaced) no paragraph of several lines ending on one
// word alone.
TEST(PictureWords, NoTinyTextAndNoLoneWordOnALastLine) {
    int wrapped = 0;
    for (const Words& w : Languages()) {
        for (const PictureText& t : PictureTexts(w)) {
            std::string where = w.code + " " + t.what + ": " + t.text.substr(0, 60);
            EXPECT_GE(t.style.size, 12) << where;
            if (t.lines == 1 || w.Japanese())
                continue;
            size_t from = 0;
            while (from <= t.text.size()) {
                size_t nl = t.text.find('\n', from);
                std::string para = t.text.substr(from, nl == std::string::npos ? nl : nl - from);
                from = nl == std::string::npos ? t.text.size() + 1 : nl + 1;
                std::vector<std::string> lines = WrapText(para, t.width, t.style);
                if (lines.size() < 2)
                    continue;
                ++wrapped;
                std::string last = lines.back();
                last.erase(last.find_last_not_of(' ') + 1);
                EXPECT_NE(last.find(' '), std::string::npos) << where << " | ends on: " << last;
            }
        }
    }
    EXPECT_GT(wrapped, 50);
}

TEST(PictureWords, JapaneseIsTheGamesOwnTextAndOthersKeepTheirFolder) {
    const Words ja;
    const Words& en = English();
    EXPECT_EQ(ja.Folder(), "");
    EXPECT_EQ(en.Folder(), "lang/en/");
    const story::Chapter& c1 = story::CHAPTER[0];
    const story::Chapter& c2 = story::CHAPTER[1];
    struct Case {
        const Words& w;
        int chapter;
        std::string expected;
    } cases[] = {
        {ja, 0, c1.titleJp},               // Japanese shows its own line
        {ja, 1, c2.titleJp},               //
        {en, 0, ""},                       // only repeats "GREY MORNING": left out
        {en, 1, "Under the Black Water"},  // says more than "BLACKWATER"
    };
    for (const Case& k : cases) {
        const story::Chapter& c = story::CHAPTER[k.chapter];
        EXPECT_EQ(k.w.Beside(place::ChapterTitle(k.chapter), c.titleJp, c.title), k.expected);
    }
    // A text the catalogue does not hold falls back to the Japanese, as gettext does.
    EXPECT_EQ(en("story/chapter1/page", "存在しない"), "存在しない");
    // The Japanese lines are built exactly as the pictures built them before languages.
    EXPECT_EQ(OperatorLine(ja, 0),
              std::string(story::CHARACTER[0].roleJp) + "  " + story::CHARACTER[0].nameJp);
    EXPECT_EQ(EquipRoleLine(ja, 1),
              std::string(story::CHARACTER[1].role) + "  /  " + story::CHARACTER[1].nameJp);
    EXPECT_EQ(ExtraUnlockedLine(ja, 3),
              std::string("「") + story::MISSION[11].titleJp + "」が開放されました");
    EXPECT_EQ(OperatorLine(en, 0), "Rifleman");
    EXPECT_EQ(ExtraUnlockedLine(en, 3), "\u201cWhat the Night Left\u201d is now open.");
}

}  // namespace
