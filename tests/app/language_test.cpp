// The language: the system's language from the locale, the choice at start-up (--lang,
// Settings.ini, the system), the settings file, the catalogues' completeness, a third
// language made here, the run-time texts and the tutorial in English, word wrapping,
// and the switch on the config screen. Recording backend, real catalogues of the build.

#include "app/language.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/player_options.h"
#include "app/save_data.h"
#include "app/scenes.h"
#include "app/settings_file.h"
#include "app/text_wrap.h"
#include "battle/battle_state.h"
#include "frontend/config_screen.h"
#include "frontend/widgets_fixture.h"
#include "outcome/death_screen.h"
#include "outcome/tutorial_messages.h"
#include "platform/common/asset_file.h"
#include "platform/common/locale_names.h"
#include "platform/common/mo_catalog.h"
#include "platform/recording/recording_language.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

MoCatalog LoadCatalogue(const std::string& code) {
    const std::string bytes = ReadAll(fs::path(QRND_BUILD_DIR) / "data" / "lang" / (code + ".mo"));
    MoCatalog c;
    EXPECT_TRUE(c.Load(bytes.data(), bytes.size())) << code << ".mo of the build";
    return c;
}

// A run of the game on the recording backend in a working folder of its own, reading
// the build's catalogues.
class LanguageTest : public FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        dir = fs::temp_directory_path() /
              ("qrnd-language-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        previous = fs::current_path();
        fs::current_path(dir);
        AssetFilesSetBaseDir(QRND_BUILD_DIR);
        playerOptions.language = nullptr;
        playerOptions.followSystemLanguage = true;
        tutorial = TutorialState{};
        LoadLanguageControl();
        RecClearLogs();
    }
    void TearDown() override {
        SetLanguage("ja");
        ApplyLanguage();
        playerOptions = PlayerOptions{};
        RecFollowSystemLanguage(false);
        unsetenv("LC_ALL");
        fs::current_path(previous);
        AssetFilesSetBaseDir(".");
        fs::remove_all(dir);
    }
    // Texts of the string draws of the last frame.
    static std::vector<std::string> DrawnStrings() {
        std::vector<std::string> out;
        for (int i = 0; i < RecDrawCount(); ++i)
            if (RecDrawAt(i).op == REC_DRAW_STRING)
                out.push_back(RecDrawAt(i).text);
        return out;
    }
    fs::path dir, previous;
};

TEST(LocaleNamesTest, TheSystemsLocaleGivesJapaneseOrEnglish) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* want;
    } cases[] = {
        {nullptr, nullptr, "ja_JP.UTF-8", "ja"},
        {nullptr, nullptr, "ja", "ja"},
        {nullptr, nullptr, "ja_JP@cjknarrow", "ja"},
        {nullptr, nullptr, "en_GB.UTF-8", "en"},
        {nullptr, nullptr, "C", "en"},
        {nullptr, nullptr, "POSIX", "en"},
        {nullptr, nullptr, "", "en"},
        {nullptr, nullptr, "de_DE", "en"},
        {nullptr, nullptr, "jav_ID", "en"},  // Javanese, not Japanese
        {nullptr, nullptr, nullptr, "en"},   // nothing set
        // LC_ALL wins over LC_MESSAGES, which wins over LANG; an empty one is unset.
        {"ja_JP.UTF-8", "en_US", "en_US", "ja"},
        {"C", "ja_JP", "ja_JP", "en"},
        {"", "ja_JP.UTF-8", "C", "ja"},
        {nullptr, "", "ja_JP", "ja"},
        {nullptr, "de_DE", "ja_JP", "en"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(LanguageOfEnvironment(c.lcAll, c.lcMessages, c.lang), c.want)
            << (c.lcAll ? c.lcAll : "-") << " / " << (c.lcMessages ? c.lcMessages : "-") << " / "
            << (c.lang ? c.lang : "-");
}

TEST_F(LanguageTest, StartUpTakesTheCommandLineThenTheSettingsThenTheSystem) {
    struct Case {
        const char* what;
        const char* option;    // --lang
        const char* settings;  // Settings.ini's bytes; nullptr: no file
        const char* system;    // LC_ALL
        bool followSystem;
        const char* want;
    } cases[] = {
        {"--lang wins", "en", "language=ja\n", "ja_JP.UTF-8", true, "en"},
        {"--lang ja", "ja", "language=en\n", "C", true, "ja"},
        {"the saved choice", nullptr, "# x\nlanguage = en \r\n", "ja_JP.UTF-8", true, "en"},
        {"the saved choice over the system", nullptr, "language=ja\n", "C", true, "ja"},
        {"no file, Japanese system", nullptr, nullptr, "ja_JP.UTF-8", true, "ja"},
        {"no file, C locale", nullptr, nullptr, "C", true, "en"},
        {"no file, German", nullptr, nullptr, "de_DE", true, "en"},
        // A line that cannot be read is skipped; the others still count.
        {"damaged file", nullptr, "language=en\n\xff\xfe\x00\x01", "ja_JP", true, "en"},
        {"invalid UTF-8", nullptr, "language=en\n\xc3(\n", "ja_JP", true, "en"},
        {"nothing readable", nullptr, "\xff\xfe\x00\x01\n\x82\xa0=en\n", "ja_JP", true, "ja"},
        {"no language line", nullptr, "bind.fire=MOUSE1\n", "C", true, "en"},
        {"a language without a catalogue", nullptr, "language=xx\n", "ja_JP", true, "ja"},
        {"not a language code", nullptr, "language=../../x\n", "C", true, "en"},
        {"--lang without a catalogue", "zz", "language=en\n", "ja_JP", true, "en"},
        {"the runner: no system", nullptr, nullptr, "C", false, "ja"},
        {"the runner: the saved choice", nullptr, "language=en\n", "ja_JP", false, "en"},
    };
    RecFollowSystemLanguage(true);
    for (const Case& c : cases) {
        SetLanguage("ja");
        fs::remove(dir / "Settings.ini");
        if (c.settings) {
            // The damaged cases hold a NUL byte: their length is written out.
            const size_t n = std::strcmp(c.what, "damaged file") == 0 ? 16
                             : std::strcmp(c.what, "nothing readable") == 0
                                 ? 11
                                 : std::strlen(c.settings);
            WriteAll(dir / "Settings.ini", std::string(c.settings, n));
        }
        setenv("LC_ALL", c.system, 1);
        playerOptions.language = c.option;
        playerOptions.followSystemLanguage = c.followSystem;
        StartLanguage();
        EXPECT_STREQ(GetLanguage(), c.want) << c.what;
        // Start-up only reads: the file is written by the player's switch alone.
        EXPECT_EQ(fs::exists(dir / "Settings.ini"), c.settings != nullptr) << c.what;
    }
}

TEST_F(LanguageTest, ASwitchKeepsOtherSettingsAndLeavesSaveDatAlone) {
    save.totalKills = 1234;
    WriteSaveFile();
    const std::string saveBefore = ReadAll(dir / "Save.dat");
    ASSERT_EQ(saveBefore.size(), 158u);
    WriteAll(dir / "Settings.ini", "# kept\nbind.fire=MOUSE1\nlanguage=ja\nlater=1\n");
    ASSERT_TRUE(SwitchLanguage("en"));
    EXPECT_EQ(ReadAll(dir / "Settings.ini"), "# kept\nbind.fire=MOUSE1\nlanguage=en\nlater=1\n");
    ASSERT_TRUE(SwitchLanguage("ja"));
    EXPECT_EQ(ReadAll(dir / "Settings.ini"), "# kept\nbind.fire=MOUSE1\nlanguage=ja\nlater=1\n");
    EXPECT_EQ(ReadAll(dir / "Save.dat"), saveBefore);
    EXPECT_FALSE(fs::exists(dir / "Settings.ini.tmp"));

    // A language that cannot be used changes nothing; a file that is no settings file is
    // kept aside and a new one written.
    EXPECT_FALSE(SwitchLanguage("xx"));
    EXPECT_STREQ(GetLanguage(), "ja");
    WriteAll(dir / "Settings.ini", std::string("\0\0garbage", 9));
    ASSERT_TRUE(SwitchLanguage("en"));
    std::string value;
    EXPECT_TRUE(ReadSetting("language", &value));
    EXPECT_EQ(value, "en");
}

TEST(CatalogueTest, EveryMessageHasBothLanguagesAndTheGamesKeysAreInThem) {
    const MoCatalog ja = LoadCatalogue("ja"), en = LoadCatalogue("en");
    ASSERT_GT(ja.Count(), 0u);
    EXPECT_EQ(en.Count(), ja.Count());
    for (size_t i = 0; i < ja.Count(); ++i) {
        const MoCatalog::Entry e = ja.At(i);
        const std::string ctx(e.context), id(e.msgid);
        EXPECT_EQ(e.msgstr, e.msgid) << ctx << " / " << id << ": Japanese is the game's own text";
        const char* english = en.Find(ctx.c_str(), id.c_str());
        EXPECT_TRUE(english && *english) << ctx << " / " << id << " has no English";
    }
    // The keys the game looks up are the catalogue's.
    for (int i = 0; i < TUTORIAL_MESSAGE_COUNT; ++i)
        EXPECT_TRUE(ja.Find(TUTORIAL_CONTEXT, TutorialMessageId(i).c_str()))
            << "tutorial message " << i << ": " << TutorialMessageId(i);
    for (int i = 0; i < RUNTIME_TEXT_COUNT; ++i)
        EXPECT_TRUE(ja.Find(RuntimeTextContext(RuntimeText(i)), RuntimeTextMsgid(RuntimeText(i))))
            << RuntimeTextMsgid(RuntimeText(i));
}

TEST_F(LanguageTest, AThirdLanguageShowsItsWordsWithNoCodeChange) {
    // A translator's catalogue: two tutorial messages, one figure line, and a line whose
    // format reads another argument (the game keeps its original for that one).
    fs::create_directories(dir / "data" / "lang");
    const std::string lesson2 = TutorialMessageId(1);
    std::string po =
        "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
        "msgctxt \"tutorial\"\nmsgid \"" +
        lesson2 +
        "\"\nmsgstr \"Bewegung mit W, A, S und D.\"\n\n"
        "msgctxt \"gameover\"\nmsgid \"" +
        std::string(RuntimeTextMsgid(TEXT_DEATH_SCORE)) +
        "\"\nmsgstr \"Punkte beim Tod: %d \"\n\n"
        "msgctxt \"gameover\"\nmsgid \"" +
        std::string(RuntimeTextMsgid(TEXT_DEATH_KILL_COUNT)) + "\"\nmsgstr \"Abschuesse: %s\"\n";
    WriteAll(dir / "xx.po", po);
    const std::string cmd =
        "msgfmt -o '" + (dir / "data/lang/xx.mo").string() + "' '" + (dir / "xx.po").string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    AssetFilesSetBaseDir(dir.c_str());

    ASSERT_EQ(SetLanguage("xx"), 0);
    ApplyLanguage();
    EXPECT_STREQ(TutorialMessageLine(1, 0), "Bewegung mit W, A, S und D.");
    EXPECT_STREQ(RuntimeTextOf(TEXT_DEATH_SCORE), "Punkte beim Tod: %d ");
    EXPECT_STREQ(RuntimeTextOf(TEXT_DEATH_KILL_COUNT), RuntimeTextMsgid(TEXT_DEATH_KILL_COUNT));
    // Untranslated: the original, in UTF-8 like every text of the language (broken
    // between characters here, having no spaces).
    std::string joined, id = TutorialMessageId(0);
    for (int k = 0; k < TutorialMessageLineCount(0); ++k)
        joined += TutorialMessageLine(0, k);
    id.erase(std::remove(id.begin(), id.end(), '\n'), id.end());
    EXPECT_EQ(joined, id);
    EXPECT_STREQ(RuntimeTextOf(TEXT_SENSITIVITY), "Sensitivity %d ");
}

TEST(FormatTest, TranslatedFormatsMustReadTheSameArguments) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"Score %d ", "Punkte %d", true},
        {"%.2f sec", "%.2f s", true},
        {"100%% %d", "%d 100%%", true},
        {"%d", "%s", false},
        {"%d", "%ld", false},
        {"%.2f", "%f", false},
        {"%d", "none", false},
        {"none", "%d", false},
        {"%d %d", "%d", false},
        {"%d", "%n", false},
        {"a", "b", true},
        {"%", "%d", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SameFormatConversions(c.a, c.b), c.same) << c.a << " | " << c.b;
}

TEST(TextWrapTest, LinesBreakAtSpacesWithinTheWidth) {
    // The recording backend measures 12 pixels a byte: a width of 120 holds 10 bytes.
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"aaaa bbbbb", {"aaaa bbbbb"}},  // exactly the width
        {"one\ntwo three four", {"one", "two", "three four"}},
        {"list:\n  A: ammo\n  S: skill", {"list:", "  A: ammo", "  S: skill"}},
        {"x  y", {"x  y"}},
        {"", {""}},
        // A paragraph does not end on one word alone: the word before joins it.
        {"aaa bbb ccc", {"aaa", "bbb ccc"}},
        {"aa bb cc dd ee ff gg", {"aa bb cc", "dd ee", "ff gg"}},
        {"aaa bbb  ccc", {"aaa", "bbb  ccc"}},  // with the spaces it had
        // ... unless the two do not fit, or the line before would be left empty.
        {"aaaa bbbbb ccccc", {"aaaa bbbbb", "ccccc"}},
        {"aaaa bbbbbb", {"aaaa", "bbbbbb"}},
        {"abcdefghijklmnopqrstuvw", {"abcdefghij", "klmnopqrst", "uvw"}},
    };
    for (const Case& c : cases) {
        char lines[8][WRAP_LINE_BYTES];
        const int n = WrapText(c.text, 0, 120, lines, 8);
        std::vector<std::string> got(lines, lines + (n < 8 ? n : 8));
        EXPECT_EQ(got, c.lines) << c.text;
    }
    char few[2][WRAP_LINE_BYTES];
    EXPECT_EQ(WrapText("a b c d e f g h i j k l m n o p", 0, 36, few, 2), 8)
        << "the lines needed, beyond those kept";
}

TEST_F(LanguageTest, TheGameOverLinesInEnglish) {
    ASSERT_EQ(SetLanguage("en"), 0);
    ApplyLanguage();
    ShowScene(SCENE_BATTLE);
    battle.timeLeft = 12.5f;
    battle.killCount = 7;
    battle.score = 4200;
    RecClearLogs();
    UpdateDeathScreen();
    EXPECT_EQ(DrawnStrings(),
              (std::vector<std::string>{"Time left: 12.50 sec", "Kills: 7", "Score: 4200 "}));
    // Japanese: the game's own bytes.
    ASSERT_EQ(SetLanguage("ja"), 0);
    ApplyLanguage();
    RecClearLogs();
    UpdateDeathScreen();
    ASSERT_EQ(DrawnStrings().size(), 3u);
    EXPECT_EQ(DrawnStrings()[2],
              "\x8e\x80\x96S\x8e\x9e\x82\xcc\x83X\x83R\x83"
              "A 4200 ");
}

TEST_F(LanguageTest, TheConfigScreensChoiceSwitchesTheNextScreensWords) {
    save.mouseSensitivity = 1.0f;  // the pointer lands where it is put
    ShowScene(SCENE_CONFIG);
    Frame();
    // Japanese chosen: the control's first cell, where the layout puts it.
    int control = RecFindDraw(assets.languageButton[0]);
    ASSERT_GE(control, 0);
    EXPECT_EQ(RecDrawAt(control).x, float(LANGUAGE_X));
    EXPECT_EQ(RecDrawAt(control).y, float(LANGUAGE_Y));
    const std::string saveBefore = (WriteSaveFile(), ReadAll(dir / "Save.dat"));

    // A click just outside the English choice does nothing; inside it switches.
    const int ex = LANGUAGE_X + LANGUAGE_CHOICE_X[1], ey = LANGUAGE_Y + LANGUAGE_CHOICE_Y;
    Point(ex - 1, ey);
    Frame();
    ClickFrame();
    EXPECT_STREQ(GetLanguage(), "ja");
    Point(ex, ey);
    Frame();
    ClickFrame();
    EXPECT_STREQ(GetLanguage(), "en");
    Frame();
    EXPECT_GE(RecFindDraw(assets.languageButton[1]), 0);
    std::string kept;
    EXPECT_TRUE(ReadSetting("language", &kept));
    EXPECT_EQ(kept, "en");
    WriteSaveFile();
    EXPECT_EQ(ReadAll(dir / "Save.dat"), saveBefore)
        << "Save.dat does not change with the language";

    // The next screen speaks English: the tutorial's first lesson.
    ShowScene(SCENE_BATTLE, 0);
    StartTutorialMessages();
    RecClearLogs();
    DrawTutorialMessage();
    const std::vector<std::string> lines = DrawnStrings();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "Welcome to the tutorial.");

    // And back: Japanese, byte for byte.
    ShowScene(SCENE_CONFIG);
    Point(LANGUAGE_X + LANGUAGE_CHOICE_X[0], ey);
    Frame();
    ClickFrame();
    EXPECT_STREQ(GetLanguage(), "ja");
    ShowScene(SCENE_BATTLE, 0);
    StartTutorialMessages();
    RecClearLogs();
    DrawTutorialMessage();
    int length = 0;
    const char* own = TutorialMessageText(0, &length);
    ASSERT_FALSE(DrawnStrings().empty());
    EXPECT_EQ(DrawnStrings()[0], std::string(own, TUTORIAL_LINE_BYTES));
}

TEST_F(LanguageTest, EnglishLessonsChangeOnTheJapaneseClock) {
    ASSERT_EQ(SetLanguage("en"), 0);
    ApplyLanguage();
    ShowScene(SCENE_BATTLE, 0);
    StartTutorialMessages();
    for (int i = 0; i < TUTORIAL_MESSAGE_COUNT; ++i) {
        tutorial.tutorialClock = TutorialMessageClock(i);
        UpdateTutorialMessages();
        EXPECT_EQ(tutorial.messageIndex, i);
        RecClearLogs();
        DrawTutorialMessage();
        const std::vector<std::string> drawn = DrawnStrings();
        ASSERT_EQ(int(drawn.size()), TutorialMessageLineCount(i)) << i;
        for (size_t k = 0; k < drawn.size(); ++k) {
            EXPECT_EQ(drawn[k], TutorialMessageLine(i, int(k))) << i;
            for (unsigned char ch : drawn[k])
                EXPECT_LT(ch, 0x80) << "English lesson " << i << " is plain ASCII";
        }
    }
}

}  // namespace
