// Settings.ini as players and their editors leave it: a line the game cannot read is
// skipped and kept, a byte order mark is fine, a file that is not settings at all is
// kept aside as Settings.ini.bad, and one that cannot be read is never written over.

#include "app/settings_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/common/game_log.h"
#include "support/as_player.h"
#include "support/fresh_folder.h"

namespace {

namespace fs = std::filesystem;

class SettingsFileTest : public FreshFolderTest {
protected:
    static void Write(const char* name, const std::string& bytes) {
        std::ofstream(name, std::ios::binary) << bytes;
    }
    static std::string Read(const char* name) {
        std::ifstream f(name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
};

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Lines of 64 characters up to the size asked for.
std::string Filler(size_t bytes) {
    std::string text;
    while (text.size() + 64 <= bytes)
        text += "# " + std::string(61, 'n') + "\n";
    return text;
}

// Each file holds "language=en" among other lines; the player then picks Japanese.
// A readable file keeps every other byte, damaged lines included; one that is not a
// settings file at all is kept as Settings.ini.bad and a new one is written.
TEST_F(SettingsFileTest, DamagedLinesAreSkippedAndKept) {
    const std::string header = SETTINGS_HEADER;
    struct Case {
        const char* what;
        std::string bytes;
        bool readable;      // language=en is read
        std::string after;  // Settings.ini after the switch; "" for the rule's own text
        bool keptAsBad;     // the old file is Settings.ini.bad afterwards
    };
    const std::string sjisComment =
        "# \x90\xdd\x92\xe8\x83t\x83@\x83"
        "C\x83\x8b\n";  // 設定ファイル
    const std::string sjisValue =
        "name=\x83v\x83\x8c\x83"
        "C\x83\x84\x81[\n";  // プレイヤー
    const std::string nulLine = std::string("bind.fire=Mouse\0Right\n", 22);
    const std::string big = Filler(100 * 1024) + "language=en\nbind.reload=F\n";
    const std::string huge = Filler(2 * 1024 * 1024) + "language=en\n";
    const std::string utf16 = std::string("\xff\xfel\0a\0n\0g\0=\0e\0n\0\n\0", 18);
    const Case cases[] = {
        {"a Shift-JIS comment", sjisComment + "language=en\nbind.fire=MouseRight\n", true, "",
         false},
        {"a Shift-JIS value", "language=en\n" + sjisValue, true, "", false},
        {"a Shift-JIS line after the language", "language=en\n" + sjisValue + "bind.reload=F\n",
         true, "", false},
        {"a byte order mark", "\xef\xbb\xbflanguage=en\r\nbind.fire=MouseRight\r\n", true,
         "language=ja\nbind.fire=MouseRight\r\n", false},
        {"a NUL byte in a line", "language=en\n" + nulLine, true, "", false},
        {"100 KiB of notes", big, true, "", false},
        {"2 MiB: not a settings file", huge, false, header + "language=ja\n", true},
        {"UTF-16", utf16, false, header + "language=ja\n", true},
        {"nothing but NUL bytes", std::string(40, '\0'), false, header + "language=ja\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove("Settings.ini");
        fs::remove("Settings.ini.bad");
        Write("Settings.ini", c.bytes);
        std::string value;
        EXPECT_EQ(ReadSetting("language", &value), c.readable);
        if (c.readable) {
            EXPECT_EQ(value, "en");
        }
        ASSERT_TRUE(WriteSetting("language", "ja"));
        const std::string want =
            c.after.empty() ? Replace(c.bytes, "language=en", "language=ja") : c.after;
        EXPECT_TRUE(Read("Settings.ini") == want) << "the file was rewritten otherwise";
        EXPECT_EQ(fs::exists("Settings.ini.bad"), c.keptAsBad);
        if (c.keptAsBad) {
            EXPECT_TRUE(Read("Settings.ini.bad") == c.bytes);
        }
        EXPECT_TRUE(ReadSetting("language", &value));
        EXPECT_EQ(value, "ja");
        EXPECT_FALSE(fs::exists("Settings.ini.tmp"));
    }
}

// A Settings.ini that is there but cannot be read (a folder in its place; a file the
// player's account may not read) is never written over, and the refusal is logged.
TEST_F(SettingsFileTest, AFileThatCannotBeReadIsNeverWrittenOver) {
    fs::create_directory("Settings.ini");
    ASSERT_TRUE(GameLogOpen(dir_.c_str()));
    testing::internal::CaptureStderr();
    std::string value;
    EXPECT_FALSE(ReadSetting("language", &value));
    EXPECT_FALSE(WriteSetting("language", "en"));
    testing::internal::GetCapturedStderr();
    GameLogClose();
    EXPECT_TRUE(fs::is_directory("Settings.ini"));
    EXPECT_NE(Read("qrnd.log").find("Settings.ini"), std::string::npos);
    fs::remove("Settings.ini");

    Write("Settings.ini", "language=ja\nbind.fire=MouseRight\n");
    ASSERT_EQ(::chown(dir_.c_str(), PlayerUid(), PlayerGid()), 0);
    ASSERT_EQ(::chown("Settings.ini", PlayerUid(), PlayerGid()), 0);
    ASSERT_EQ(::chmod("Settings.ini", 0200), 0);
    const int status = RunAsPlayer([] {
        std::string v;
        if (ReadSetting("language", &v))
            return 3;  // this account ignores file modes
        return WriteSetting("language", "en") ? 4 : 0;
    });
    if (status == -1)
        GTEST_SKIP() << "cannot run a child process as an ordinary user";
    EXPECT_EQ(status, 0);
    ASSERT_EQ(::chmod("Settings.ini", 0600), 0);
    EXPECT_EQ(Read("Settings.ini"), "language=ja\nbind.fire=MouseRight\n");
}

// A write that fails is named in qrnd.log with the system's reason.
TEST_F(SettingsFileTest, AFailedWriteIsLoggedWithItsReason) {
    Write("Settings.ini", Filler(300));
    ASSERT_TRUE(GameLogOpen(dir_.c_str()));
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 100;  // below the new file's size; room for the log's line
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    testing::internal::CaptureStderr();
    const bool written = WriteSetting("language", "en");
    testing::internal::GetCapturedStderr();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    GameLogClose();
    EXPECT_FALSE(written);
    EXPECT_EQ(Read("Settings.ini"), Filler(300));
    const std::string log = Read("qrnd.log");
    EXPECT_NE(log.find("Settings.ini"), std::string::npos) << log;
    EXPECT_NE(log.find(std::strerror(EFBIG)), std::string::npos) << log;
}

}  // namespace
