// Where the player's files live: the rule for portable and installed copies as a table
// of environments, and the folder work of an installed copy's start on real folders.

#include "platform/common/save_location.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/read_file.h"

namespace fs = std::filesystem;

namespace {

// LINUX and WINDOWS only shorten the rows of the tables below.
constexpr SaveSystem LINUX = SaveSystem::LINUX;
constexpr SaveSystem WINDOWS = SaveSystem::WINDOWS;

// One row of the rule table: the three environment values use nullptr for a variable that is unset
// and "" for one that is set but empty. The expected folder is "" wherever no folder results,
// which is every portable row and every installed row whose chosen variable is unset, empty or
// relative.
struct RuleCase {
    const char* what;
    bool installed;
    SaveSystem system;
    const char* xdgDataHome;
    const char* home;
    const char* appData;
    const char* folder;
};

// XDG Base Directory: $XDG_DATA_HOME, or $HOME/.local/share when it is unset or empty;
// a relative value is invalid and ignored. Windows: the roaming %APPDATA%.
const RuleCase RULE_CASES[] = {
    {"portable copy, everything set", false, LINUX, "/x/data", "/home/p", "C:\\Users\\p", ""},
    {"portable copy on Windows", false, WINDOWS, nullptr, nullptr, "C:\\Users\\p\\AppData", ""},
    {"XDG_DATA_HOME set", true, LINUX, "/x/data", "/home/p", nullptr, "/x/data/qrnd"},
    {"XDG_DATA_HOME with a trailing slash", true, LINUX, "/x/data/", "/home/p", nullptr,
     "/x/data/qrnd"},
    {"XDG_DATA_HOME empty", true, LINUX, "", "/home/p", nullptr, "/home/p/.local/share/qrnd"},
    {"XDG_DATA_HOME unset", true, LINUX, nullptr, "/home/p", nullptr, "/home/p/.local/share/qrnd"},
    {"XDG_DATA_HOME relative", true, LINUX, "data", "/home/p", nullptr,
     "/home/p/.local/share/qrnd"},
    {"HOME with a trailing slash", true, LINUX, nullptr, "/home/p/", nullptr,
     "/home/p/.local/share/qrnd"},
    {"HOME unset", true, LINUX, nullptr, nullptr, nullptr, ""},
    {"HOME empty", true, LINUX, "", "", nullptr, ""},
    {"HOME relative", true, LINUX, nullptr, "p", nullptr, ""},
    {"root's home", true, LINUX, nullptr, "/", nullptr, "/.local/share/qrnd"},
    {"APPDATA is Windows' alone", true, LINUX, nullptr, nullptr, "C:\\Users\\p", ""},
    {"APPDATA set", true, WINDOWS, nullptr, nullptr, "C:\\Users\\p\\AppData\\Roaming",
     "C:\\Users\\p\\AppData\\Roaming\\qrnd"},
    {"APPDATA with a trailing separator", true, WINDOWS, nullptr, nullptr,
     "C:\\Users\\p\\AppData\\Roaming\\", "C:\\Users\\p\\AppData\\Roaming\\qrnd"},
    {"APPDATA on a network share", true, WINDOWS, nullptr, nullptr, "\\\\server\\p",
     "\\\\server\\p\\qrnd"},
    {"APPDATA unset", true, WINDOWS, "/x/data", "/home/p", nullptr, ""},
    {"APPDATA empty", true, WINDOWS, nullptr, nullptr, "", ""},
    {"APPDATA relative", true, WINDOWS, nullptr, nullptr, "Roaming", ""},
};

// Each row gets a fresh SaveEnvironment, so no value carries over from the row before. The row's
// label goes with any failure. The rows show that a trailing separator is dropped before the
// game's folder name is added, so root's home "/" gives "/.local/share/qrnd". They also show that
// Windows ignores XDG_DATA_HOME and HOME, since "APPDATA unset" sets both and still expects "".
TEST(SaveLocationTest, FolderOfThePlayersFilesFollowsTheRule) {
    for (const RuleCase& c : RULE_CASES) {
        SaveEnvironment env;
        env.xdgDataHome = c.xdgDataHome;
        env.home = c.home;
        env.appData = c.appData;
        EXPECT_EQ(SaveFolderFor(c.installed, c.system, env), c.folder) << c.what;
    }
}

// On Linux the executable folder's last part, "games" or "bin", is replaced by share/games/qrnd/
// under its parent, with or without a trailing slash. For example, "/opt/q/bin" becomes
// "/opt/q/share/games/qrnd/". On Windows the same folder comes back unchanged.
TEST(SaveLocationTest, InstalledDataLiesBesideTheExecutablesFolder) {
    // The Debian package: /usr/games/qrnd and /usr/share/games/qrnd/.
    EXPECT_EQ(InstalledDataFolder(LINUX, "/usr/games/"), "/usr/share/games/qrnd/");
    EXPECT_EQ(InstalledDataFolder(LINUX, "/usr/local/games/"), "/usr/local/share/games/qrnd/");
    EXPECT_EQ(InstalledDataFolder(LINUX, "/opt/q/bin"), "/opt/q/share/games/qrnd/");
    // The Windows installer puts everything in one folder.
    EXPECT_EQ(InstalledDataFolder(WINDOWS, "C:\\Program Files\\QRND\\"),
              "C:\\Program Files\\QRND\\");
}

// ---- On real folders ----------------------------------------------------------------------

class SaveFolderTest : public ::testing::Test {
protected:
    // The folder name carries the process id and the test name, so concurrent runs and different
    // tests never share one. remove_all runs first so leftovers from an interrupted run are gone.
    // The cases test calls SetUp again for each row, and this wipe is what resets it.
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("qrnd-save-location-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "start");
        fs::create_directories(dir / "profile");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Path joins a relative name under the test's own folder.
    std::string Path(const std::string& relative) const { return (dir / relative).string(); }
    // Writing in binary keeps the byte count exact, and the 158-byte save size depends on that.
    static void Write(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string Read(const std::string& path) {
        const std::vector<uint8_t> bytes = ReadFile(path);
        return std::string(bytes.begin(), bytes.end());
    }

    fs::path dir;
};

// The profile folder's parents "xdg/share" do not exist yet, so they must be made too.
TEST_F(SaveFolderTest, MissingProfileFolderIsMadeWithItsParentsForThePlayerAlone) {
    const std::string folder = Path("xdg/share/qrnd");
    std::string why;
    ASSERT_TRUE(PrepareSaveFolder(folder, &why)) << why;
    EXPECT_TRUE(fs::is_directory(folder));
    struct stat st;
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    // The mask keeps only the permission bits, and 0700 means the owner alone may read, write and
    // enter.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // The folder must still be empty after preparing it, so the probe file made to check
    // writability is removed again.
    EXPECT_TRUE(fs::is_empty(folder)) << "the write test leaves nothing behind";
    EXPECT_TRUE(PrepareSaveFolder(folder, &why)) << "an existing folder is used as it is";
}

// A regular file blocks the path, both as a parent of the wanted folder and as the wanted folder
// itself.
TEST_F(SaveFolderTest, ProfileFolderThatCannotBeMadeOrWrittenIsRefused) {
    // A file where a folder should be.
    Write(Path("file"), "x");
    std::string why;
    EXPECT_FALSE(PrepareSaveFolder(Path("file/qrnd"), &why));
    EXPECT_EQ(why, "the folder cannot be made");
    EXPECT_FALSE(PrepareSaveFolder(Path("file"), &why));

    // A folder nobody may add files to, the superuser included.
    why.clear();
    // Files cannot be created in /proc/self even by root, so this check holds when the tests run
    // as the superuser.
    EXPECT_FALSE(PrepareSaveFolder("/proc/self", &why));
    EXPECT_EQ(why, "no file can be written in it");
}

// A save of this game is 158 bytes.
const std::string OLD_SAVE_BYTES(158, '\1');
// One byte less and one byte more than a real save, to show that only the exact size is accepted.
const std::string SHORT_SAVE_BYTES(157, '\1');
const std::string LONG_SAVE_BYTES(159, '\1');
// These are pointers so they fit the const char* fields of the case table. They stay valid because
// the strings live at namespace scope. Bytes of value 1 contain no zero, so rebuilding a
// std::string from the pointer in Write keeps all 158 bytes.
const char* const OLD_SAVE = OLD_SAVE_BYTES.c_str();
const char* const SHORT_SAVE = SHORT_SAVE_BYTES.c_str();
const char* const LONG_SAVE = LONG_SAVE_BYTES.c_str();

TEST_F(SaveFolderTest, FirstStartCopiesTheStartFoldersFilesAndLeavesThemAsTheyWere) {
    // In every file field, nullptr means no such file, before the call or after it.
    struct Case {
        const char* what;
        const char* startSave;  // nullptr: no such file
        const char* startSettings;
        const char* profileSave;
        const char* profileSettings;
        SaveAdoption result;
        const char* profileSaveAfter;
        const char* profileSettingsAfter;
    };
    // Read together, the rows give the rule. A start save of 158 bytes is copied only into a
    // profile without its own save. The start settings come along only with that save, and only if
    // the profile has none. A profile save keeps everything as it is, and a start save of the
    // wrong size brings nothing over.
    const Case cases[] = {
        {"nothing to carry over", nullptr, nullptr, nullptr, nullptr, SaveAdoption::NONE, nullptr,
         nullptr},
        {"settings alone are not carried over", nullptr, "language=en", nullptr, nullptr,
         SaveAdoption::NONE, nullptr, nullptr},
        {"an empty profile takes both", OLD_SAVE, "language=en", nullptr, nullptr,
         SaveAdoption::COPIED, OLD_SAVE, "language=en"},
        {"a save without settings", OLD_SAVE, nullptr, nullptr, nullptr, SaveAdoption::COPIED,
         OLD_SAVE, nullptr},
        {"the profile's settings stay", OLD_SAVE, "language=en", nullptr, "language=ja",
         SaveAdoption::COPIED, OLD_SAVE, "language=ja"},
        {"the profile's save stays, and so do its settings", OLD_SAVE, "language=en", "own save",
         nullptr, SaveAdoption::PROFILE_KEPT, "own save", nullptr},
        // Only a Save.dat of this game (158 bytes) is taken, and nothing comes with it.
        {"a file too short to be a save", SHORT_SAVE, "language=en", nullptr, nullptr,
         SaveAdoption::NOT_A_SAVE, nullptr, nullptr},
        {"a file too long to be a save", LONG_SAVE, "language=en", nullptr, nullptr,
         SaveAdoption::NOT_A_SAVE, nullptr, nullptr},
        {"an empty file", "", "language=en", nullptr, nullptr, SaveAdoption::NOT_A_SAVE, nullptr,
         nullptr},
    };
    for (const Case& c : cases) {
        // SetUp is called again so every row starts from empty start and profile folders.
        SetUp();
        // put writes a file only when the row gives it text, so nullptr rows leave the file
        // absent.
        auto put = [&](const char* name, const char* text) {
            if (text)
                Write(Path(name), text);
        };
        put("start/Save.dat", c.startSave);
        put("start/Settings.ini", c.startSettings);
        put("profile/Save.dat", c.profileSave);
        put("profile/Settings.ini", c.profileSettings);

        EXPECT_EQ(AdoptStartFolderSave(Path("start"), Path("profile")), c.result) << c.what;
        // expectFile checks either the exact contents or, for nullptr, that the file is absent.
        auto expectFile = [&](const char* name, const char* text) {
            if (text)
                EXPECT_EQ(Read(Path(name)), text) << c.what << ": " << name;
            else
                EXPECT_FALSE(fs::exists(Path(name))) << c.what << ": " << name;
        };
        expectFile("profile/Save.dat", c.profileSaveAfter);
        expectFile("profile/Settings.ini", c.profileSettingsAfter);
        // The start files are checked against their original text, which shows they are copied,
        // not moved.
        expectFile("start/Save.dat", c.startSave);
        expectFile("start/Settings.ini", c.startSettings);
        // No temporary copy may be left behind in any row, whatever the outcome.
        EXPECT_FALSE(fs::exists(Path("profile/Save.dat.tmp"))) << c.what;
    }
}

// A profile Save.dat that is there but cannot be read is the player's save all the
// same: nothing is copied over it. A start folder's one that cannot be read is not
// copied.
TEST_F(SaveFolderTest, ASaveThatCannotBeReadIsNeitherReplacedNorCopied) {
    Write(Path("start/Save.dat"), OLD_SAVE_BYTES);
    // The two links point at each other, so profile/Save.dat exists as a name but cannot be
    // opened. It must still count as the player's save.
    fs::create_symlink("loop", Path("profile/Save.dat"));
    fs::create_symlink("Save.dat", Path("profile/loop"));
    EXPECT_EQ(AdoptStartFolderSave(Path("start"), Path("profile")), SaveAdoption::PROFILE_KEPT);
    EXPECT_TRUE(fs::is_symlink(Path("profile/Save.dat")));

    // The loop is moved to the start folder. An unreadable start save gives FAILED.
    fs::remove(Path("profile/Save.dat"));
    fs::remove(Path("profile/loop"));
    fs::remove(Path("start/Save.dat"));
    fs::create_symlink("loop", Path("start/Save.dat"));
    fs::create_symlink("Save.dat", Path("start/loop"));
    EXPECT_EQ(AdoptStartFolderSave(Path("start"), Path("profile")), SaveAdoption::FAILED);
    // symlink_status is used so that even a dangling link at profile/Save.dat would count as
    // present.
    EXPECT_FALSE(fs::exists(fs::symlink_status(Path("profile/Save.dat"))));
}

// The folder's write test does not write through a link left under its name.
TEST_F(SaveFolderTest, TheWriteTestDoesNotFollowALink) {
    Write(Path("victim"), "precious");
    // The link has the write probe's own name and points at a file outside the profile.
    fs::create_symlink(Path("victim"), Path("profile/.qrnd-write-test"));
    std::string why;
    // The result is not checked here, since only the linked file's contents matter.
    PrepareSaveFolder(Path("profile"), &why);
    EXPECT_EQ(Read(Path("victim")), "precious");
}

// The profile path is a regular file, so the copy cannot be written. The start save must survive
// unchanged.
TEST_F(SaveFolderTest, SaveThatCannotBeCopiedLeavesTheProfileWithoutOne) {
    Write(Path("start/Save.dat"), std::string(158, '\1'));
    // The profile is a file: nothing can be written into it.
    fs::remove_all(Path("profile"));
    Write(Path("profile"), "x");
    EXPECT_EQ(AdoptStartFolderSave(Path("start"), Path("profile")), SaveAdoption::FAILED);
    EXPECT_EQ(Read(Path("start/Save.dat")), std::string(158, '\1'));
}

}  // namespace
