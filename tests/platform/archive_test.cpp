// The asset archive: decoding, keys, names, every format version, damaged input, and
// the path resolution of ReadAssetFile over real files.

#include "platform/common/archive.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "pack_writer.h"
#include "platform/common/asset_file.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// Copies the characters byte for byte with no terminator, so Text("abc") is exactly three bytes.
Bytes Text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// A compressed stream: the 9-byte header (decoded size, encoded size, marker) and
// the given codes.
Bytes Encoded(uint32_t decodedSize, uint8_t marker, const Bytes& codes) {
    // Both sizes are stored little-endian, bytes 0-3 and 4-7. The encoded size counts the header
    // itself, so three codes give 12.
    Bytes b(9);
    uint32_t encoded = uint32_t(codes.size() + 9);
    for (int i = 0; i < 4; ++i) {
        b[size_t(i)] = uint8_t(decodedSize >> (8 * i));
        b[size_t(4 + i)] = uint8_t(encoded >> (8 * i));
    }
    b[8] = marker;
    b.insert(b.end(), codes.begin(), codes.end());
    return b;
}

// The expected bytes also set the decoded size written into the header and the size handed to
// ArchiveDecode.
struct DecodeCase {
    const char* what;
    uint8_t marker;
    Bytes codes;
    Bytes expected;
};

// After a marker byte, a code byte y is read: y >> 3 plus 4 is the copy length, and bit 2 means a
// length byte follows. The low two bits give the width of the distance field, one byte for 0. The
// stored distance is one less than the real one. Worked example: 48 >> 3 is 6, and 6 + 4 gives
// length 10.
TEST(ArchiveDecode, HandMadeCodes) {
    const std::vector<DecodeCase> cases = {
        {"literals only", 0xFF, Text("abc"), Text("abc")},
        // y = (10 - 4) << 3 = 48: length 10, one distance byte holding 0 (distance 1).
        {"distance 1, length 10", 0xFF, {'A', 0xFF, 48, 0}, Bytes(11, 'A')},
        {"escaped marker", 0x41, {'x', 0x41, 0x41, 'y'}, Text("xAy")},
        // Distance 3, length 9: the copy reads bytes it is still writing.
        {"distance below length", 0xFF, {'A', 'B', 'C', 0xFF, 5 << 3, 2}, Text("ABCABCABCABC")},
        // Code byte above the marker stands for y = x - 1: x = 0x31 is y = 0x30,
        // length 10, distance 1.
        {"code above marker", 0x10, {'z', 0x10, 0x31, 0}, Bytes(11, 'z')},
        // Bit 2 of y: a length byte follows; length (1) + (2 << 5) + 4 = 69.
        {"extended length", 0xFF, {'q', 0xFF, 1 << 3 | 4, 2, 0}, Bytes(70, 'q')},
    };
    // The stream length passed is the codes plus the 9 header bytes, the whole buffer Encoded
    // returns.
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes out;
        ASSERT_TRUE(ArchiveDecode(Encoded(uint32_t(c.expected.size()), c.marker, c.codes).data(),
                                  c.codes.size() + 9, c.expected.size(), &out));
        EXPECT_EQ(out, c.expected);
    }
}

// Low bits 1 and 2 of y select two- and three-byte distance fields. y itself is 0 in both, so each
// copy has the minimum length of 4.
TEST(ArchiveDecode, LongDistances) {
    // 70000 distinct-ish literals, then copies from two and three bytes back.
    Bytes plain(70000);
    // i * 131 % 251 stays in 0..250, so no literal can be mistaken for the 0xFF marker.
    for (size_t i = 0; i < plain.size(); ++i)
        plain[i] = uint8_t(i * 131 % 251);
    Bytes codes = plain;  // no byte is 0xFF, the marker
    // Copy 4 bytes from distance 300 (two-byte field, value 299).
    codes.insert(codes.end(), {0xFF, 1, uint8_t(299 & 0xFF), uint8_t(299 >> 8)});
    // Copy 4 bytes from distance 69000 (three-byte field, value 68999).
    codes.insert(codes.end(), {0xFF, 2, uint8_t(68999 & 0xFF), uint8_t(68999 >> 8 & 0xFF),
                               uint8_t(68999 >> 16)});
    Bytes expected = plain;
    // Each push reads 300 back from the current end, the same point the decoder counts distance
    // from.
    for (int i = 0; i < 4; ++i)
        expected.push_back(expected[expected.size() - 300]);
    // 69000 exceeds what two bytes can reach, so this copy can only be expressed with the
    // three-byte field.
    for (int i = 0; i < 4; ++i)
        expected.push_back(expected[expected.size() - 69000]);
    Bytes out;
    ASSERT_TRUE(ArchiveDecode(Encoded(uint32_t(expected.size()), 0xFF, codes).data(),
                              codes.size() + 9, expected.size(), &out));
    EXPECT_EQ(out, expected);
}

// Each case makes one rule fail. Two examples: y = 16 asks for length 6 after one literal, 7 bytes
// against a decoded size of 6. y = 4 sets bit 2 but no length byte follows.
TEST(ArchiveDecode, RejectsMalformedStreams) {
    struct Bad {
        const char* what;
        Bytes stream;
        uint64_t expected;
    };
    const std::vector<Bad> cases = {
        {"shorter than the header", Bytes{3, 0, 0, 0, 9, 0, 0}, 3},
        {"distance beyond the output", Encoded(6, 0xFF, {'a', 'b', 0xFF, 0, 2}), 6},
        {"copy past the decoded size", Encoded(6, 0xFF, {'a', 0xFF, 16, 0}), 6},
        {"literal past the decoded size", Encoded(2, 0xFF, Text("abc")), 2},
        {"output shorter than the decoded size", Encoded(5, 0xFF, Text("abc")), 5},
        {"marker at the end", Encoded(2, 0xFF, {'a', 0xFF}), 2},
        {"missing length byte", Encoded(40, 0xFF, {'a', 0xFF, 4}), 40},
        {"missing distance byte", Encoded(5, 0xFF, {'a', 0xFF, 0}), 5},
        {"cut three-byte distance", Encoded(5, 0xFF, {'a', 0xFF, 2, 0, 0}), 5},
        {"distance field of four bytes", Encoded(5, 0xFF, {'a', 0xFF, 3, 0, 0, 0, 0}), 5},
        {"decoded size differs from the entry", Encoded(3, 0xFF, Text("abc")), 4},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.what);
        // Out starts non-empty so the check below proves a failed decode clears it rather than
        // leaving old bytes.
        Bytes out{1, 2, 3};
        EXPECT_FALSE(ArchiveDecode(c.stream.data(), c.stream.size(), c.expected, &out));
        EXPECT_TRUE(out.empty());
    }
    // An encoded size beyond the stored bytes, or below the header.
    Bytes s = Encoded(3, 0xFF, Text("abc"));
    // Encoded size 13 claims one byte more than the 12 actually present.
    s[4] = 13;
    EXPECT_FALSE(ArchiveDecode(s.data(), s.size(), 3, &s));
    s = Encoded(3, 0xFF, Text("abc"));
    // 8 is below the 9-byte header, so the header cannot fit inside the claimed stream.
    s[4] = 8;
    EXPECT_FALSE(ArchiveDecode(s.data(), s.size(), 3, &s));
}

TEST(ArchiveEncode, RoundTripsEveryKindOfInput) {
    // A fixed seed keeps the noise inputs the same on every run, so a failure reproduces.
    std::mt19937 rng(7);
    std::vector<std::pair<const char*, Bytes>> inputs;
    inputs.push_back({"empty", {}});
    inputs.push_back({"one byte", {42}});
    inputs.push_back({"long run", Bytes(30000, 9)});
    Bytes all;
    for (int r = 0; r < 40; ++r)
        for (int b = 0; b < 256; ++b)
            all.push_back(uint8_t(b));
    inputs.push_back({"every byte value repeated", all});
    Bytes noise(5000);
    for (uint8_t& b : noise)
        b = uint8_t(rng());
    inputs.push_back({"noise", noise});
    // A block repeated far back: matches need a three-byte distance field.
    Bytes far(100000);
    for (uint8_t& b : far)
        b = uint8_t(rng());
    // The last 2000 bytes repeat the first 2000, which lie 98000 bytes back. That is beyond a
    // two-byte distance field.
    std::copy(far.begin(), far.begin() + 2000, far.end() - 2000);
    inputs.push_back({"repeat 98000 bytes back", far});
    Bytes text = Text(std::string(2000, ' ') + "Vellmoreth data\\Image\\sys\\Black.png");
    inputs.push_back({"spaces and text", text});

    // Each input must decode to itself when the decoder is told its exact original size.
    for (const auto& [what, input] : inputs) {
        SCOPED_TRACE(what);
        Bytes packed = ArchiveEncode(input.data(), input.size());
        Bytes out;
        ASSERT_TRUE(ArchiveDecode(packed.data(), packed.size(), input.size(), &out));
        EXPECT_EQ(out, input);
    }
    // inputs[2] is the 30000-byte run. It must pack into long distance-1 copies and come out under
    // 100 bytes.
    EXPECT_LT(ArchiveEncode(inputs[2].second.data(), 30000).size(), 100u);
}

// Only the first 12 key bytes are compared.
TEST(ArchiveKey, ShortKeysRepeatLongKeysAreCut) {
    uint8_t a[ARCHIVE_KEY_SIZE], b[ARCHIVE_KEY_SIZE];
    // "abcde" repeated up to 12 characters is "abcdeabcdeab", so both calls must derive the same
    // key.
    ArchiveDeriveKey("abcde", a);
    ArchiveDeriveKey("abcdeabcdeab", b);
    EXPECT_TRUE(std::equal(a, a + 12, b));
    // "Vellmoreth26" is exactly 12 characters, so anything after it is ignored.
    ArchiveDeriveKey("Vellmoreth26 and more", a);
    ArchiveDeriveKey("Vellmoreth26", b);
    EXPECT_TRUE(std::equal(a, a + 12, b));
    // No key string and an empty one both give the filler key, unlike any real key.
    ArchiveDeriveKey(nullptr, a);
    ArchiveDeriveKey("", b);
    EXPECT_TRUE(std::equal(a, a + 12, b));
    ArchiveDeriveKey("abcde", b);
    EXPECT_FALSE(std::equal(a, a + 12, b));
    // Equal key characters at different positions scramble differently.
    ArchiveDeriveKey("x", a);
    // Twelve copies of one character giving more than 8 distinct bytes shows that each position is
    // scrambled in its own way.
    EXPECT_GT(std::set<uint8_t>(a, a + 12).size(), 8u);
}

// The name key is the upper-cased name, zero-padded to whole 4-byte units. Parity is the byte sum
// of the upper-cased name.
TEST(ArchiveNames, UpperCaseKeyWithParity) {
    ArchiveNameKey k = MakeArchiveNameKey("black.Png", 9, 932);
    EXPECT_EQ(k.units, 3);  // (9 + 4) / 4
    EXPECT_EQ(Bytes(k.upper.begin(), k.upper.end()), Text(std::string("BLACK.PNG\0\0\0", 12)));
    unsigned sum = 0;
    for (char c : std::string("BLACK.PNG"))
        sum += uint8_t(c);
    EXPECT_EQ(k.parity, sum);
    // A length that is a multiple of 4 still gets a zero byte of padding.
    EXPECT_EQ(MakeArchiveNameKey("abcd", 4, 932).units, 2);
    // Shift-JIS: the second byte of a two-byte character is copied unchanged even
    // when it looks like a lower-case letter.
    ArchiveNameKey sj = MakeArchiveNameKey("\x83\x61z", 3, 932);
    EXPECT_EQ(sj.upper, (std::vector<uint8_t>{0x83, 0x61, 'Z', 0}));
    ArchiveNameKey latin = MakeArchiveNameKey("\x83\x61z", 3, 1252);
    EXPECT_EQ(latin.upper, (std::vector<uint8_t>{0x83, 'A', 'Z', 0}));
}

// A small asset tree touching what lookups must handle.
PackDir SampleTree() {
    PackDir root;
    PackDir image{"Image", {}, {}};
    PackDir sys{"sys", {{"Black.png", Text("black picture bytes")}, {"empty.png", {}}}, {}};
    image.dirs.push_back(sys);
    image.files.push_back({"Tile.png", Bytes(3000, 0x5A)});
    PackDir sound{"sound", {{"shot.ogg", Text(std::string(500, 'o') + "gg")}}, {}};
    root.dirs = {image, sound};
    root.files.push_back({"\x83\x61.txt", Text("two-byte name")});
    return root;
}

// EXPECT_TRUE only records a build failure. The archive is then opened from the bytes with the
// same key string, and a null result trips the caller's ASSERT.
std::shared_ptr<const Archive> Build(const PackDir& tree, const PackOptions& options,
                                     Bytes* bytes) {
    std::string error;
    EXPECT_TRUE(BuildArchive(tree, options, bytes, &error)) << error;
    return OpenArchiveMemory(bytes->data(), bytes->size(), options.keyString);
}

TEST(Archive, EveryVersionReadsBackWithAndWithoutCompression) {
    // Every version from 0 up to ARCHIVE_MAX_VERSION is built both stored and compressed.
    for (int version = 0; version <= ARCHIVE_MAX_VERSION; ++version) {
        for (PackCompression mode : {PackCompression::NEVER, PackCompression::ALWAYS}) {
            SCOPED_TRACE("version " + std::to_string(version) +
                         (mode == PackCompression::NEVER ? " stored" : " compressed"));
            PackOptions options;
            options.version = version;
            options.keyString = "abcde";
            options.compression = mode;
            Bytes bytes;
            auto archive = Build(SampleTree(), options, &bytes);
            ASSERT_TRUE(archive);
            EXPECT_EQ(ArchiveVersion(*archive), version);

            // The header as written: signature, version, data right after the header,
            // the table block at the end of the file.
            uint8_t key[ARCHIVE_KEY_SIZE];
            ArchiveDeriveKey("abcde", key);
            const size_t headerSize = size_t(ArchiveHeaderSize(version));
            Bytes header(bytes.begin(), bytes.begin() + long(headerSize));
            // Applying the scramble with the derived key at offset 0 to the stored header must
            // yield the plain fields checked below.
            ArchiveScramble(header.data(), header.size(), key, 0);
            EXPECT_EQ(header[0], 'D');
            EXPECT_EQ(header[1], 'X');
            EXPECT_EQ(header[2] | header[3] << 8, version);
            // The table block size is read from the three bytes at offsets 4-6.
            const uint32_t tableBlockSize = uint32_t(header[4] | header[5] << 8 | header[6] << 16);
            const uint32_t dataStart = header[8] | header[9] << 8;
            // The name table offset moves from byte 12 to byte 16 in version 6 and later, while
            // the other checked fields stay in place.
            const uint32_t nameTableStart =
                uint32_t(header[version >= 6 ? 16 : 12] | header[version >= 6 ? 17 : 13] << 8 |
                         header[version >= 6 ? 18 : 14] << 16);
            EXPECT_EQ(dataStart, headerSize);
            // The name table and the tables after it must end exactly at the end of the file.
            EXPECT_EQ(nameTableStart + tableBlockSize, bytes.size());

            // Lookups ignore case, accept either separator, and resolve "." and "..". Examples are
            // the upper-case "IMAGE" and the ".." back out of sound/.
            const std::pair<const char*, Bytes> files[] = {
                {"Image/sys/Black.png", Text("black picture bytes")},
                {"image\\SYS\\black.PNG", Text("black picture bytes")},
                {"Image/sys/empty.png", {}},
                {"IMAGE/tile.png", Bytes(3000, 0x5A)},
                {"sound/./shot.ogg", Text(std::string(500, 'o') + "gg")},
                {"sound/../Image/Tile.png", Bytes(3000, 0x5A)},
                {"\x83\x61.TXT", Text("two-byte name")},
            };
            for (const auto& [path, want] : files) {
                Bytes out;
                EXPECT_TRUE(ArchiveReadFile(*archive, path, &out)) << path;
                EXPECT_EQ(out, want) << path;
            }
            // Folders, a trailing slash, a file used as a folder, ".." above the root, a name in
            // the wrong folder and the empty path all fail. Under 932, "\x83\x41" is a different
            // name from "\x83\x61" because the trail byte is not upper-cased.
            for (const char* missing :
                 {"Image/sys/White.png", "Image", "Image/sys", "Image/Tile.png/x",
                  "sound/shot.ogg/", "../sound/shot.ogg", "Black.png", "\x83\x41.txt", ""}) {
                Bytes out;
                EXPECT_FALSE(ArchiveReadFile(*archive, missing, &out)) << missing;
            }
            // Listing gives stored names with "/" separators in no set order, so the list is
            // sorted before comparing.
            std::vector<std::string> listed = ArchiveListFiles(*archive);
            std::sort(listed.begin(), listed.end());
            EXPECT_EQ(listed, (std::vector<std::string>{"Image/Tile.png", "Image/sys/Black.png",
                                                        "Image/sys/empty.png", "sound/shot.ogg",
                                                        "\x83\x61.txt"}));
        }
    }
}

// Default options decide compression per file. The 4000 bytes of noise plus under 1000 more for
// the 100000 zeros, header and tables must fit.
TEST(Archive, CompressesOnlyWhereItPays) {
    PackDir tree;
    Bytes noise(4000);
    std::mt19937 rng(3);
    for (uint8_t& b : noise)
        b = uint8_t(rng());
    tree.files = {{"zeros.bin", Bytes(100000, 0)}, {"noise.bin", noise}};
    Bytes bytes;
    auto archive = Build(tree, PackOptions{}, &bytes);
    ASSERT_TRUE(archive);
    EXPECT_LT(bytes.size(), 4000u + 1000u);
    Bytes out;
    ASSERT_TRUE(ArchiveReadFile(*archive, "ZEROS.BIN", &out));
    EXPECT_EQ(out, Bytes(100000, 0));
    ASSERT_TRUE(ArchiveReadFile(*archive, "noise.bin", &out));
    EXPECT_EQ(out, noise);
}

TEST(Archive, KeysAndTheAlternativeKey) {
    PackOptions options;
    options.keyString = "abcde";
    Bytes bytes;
    ASSERT_TRUE(Build(SampleTree(), options, &bytes));
    // This key derives the same 12 bytes as "abcde", so the archive opens. "abcdf" and the filler
    // key from nullptr do not.
    EXPECT_TRUE(OpenArchiveMemory(bytes.data(), bytes.size(), "abcdeabcdeab"));
    EXPECT_FALSE(OpenArchiveMemory(bytes.data(), bytes.size(), "abcdf"));
    EXPECT_FALSE(OpenArchiveMemory(bytes.data(), bytes.size(), nullptr));

    // An archive written with no key string opens with the empty string, since both derive the
    // filler key.
    options.keyString = nullptr;
    ASSERT_TRUE(Build(SampleTree(), options, &bytes));
    EXPECT_TRUE(OpenArchiveMemory(bytes.data(), bytes.size(), ""));

    // Written with the alternative key, the archive opens whatever key is set.
    options.alternativeKey = true;
    Bytes alt;
    ASSERT_TRUE(Build(SampleTree(), options, &alt));
    // The archive must open and read with an unrelated key, the key it would need otherwise, and
    // no key at all.
    for (const char* key : {"anything", "Vellmoreth26", static_cast<const char*>(nullptr)}) {
        auto archive = OpenArchiveMemory(alt.data(), alt.size(), key);
        ASSERT_TRUE(archive);
        Bytes out;
        EXPECT_TRUE(ArchiveReadFile(*archive, "sound/shot.ogg", &out));
    }
}

// Damaged archives: every truncation fails to open (the table block is at the end),
// every single flipped byte either fails or reads without harm, and reads of every
// file stay inside their buffers (the sanitizer build checks that).
TEST(Archive, DamagedArchivesFailSafely) {
    // Version 1 is built stored and the others compressed, so both read paths meet damaged bytes.
    for (int version : {1, 4, 6}) {
        SCOPED_TRACE(version);
        PackOptions options;
        options.version = version;
        options.compression = version >= 2 ? PackCompression::ALWAYS : PackCompression::NEVER;
        Bytes good;
        ASSERT_TRUE(Build(SampleTree(), options, &good));
        // Every strict prefix, the empty one included, must fail to open, since the table block
        // sits at the end.
        for (size_t n = 0; n < good.size(); ++n) {
            Bytes cut(good.begin(), good.begin() + long(n));
            EXPECT_FALSE(OpenArchiveMemory(cut.data(), cut.size(), options.keyString)) << n;
        }
        const char* paths[] = {"Image/sys/Black.png", "Image/Tile.png", "sound/shot.ogg",
                               "\x83\x61.txt", "Image/sys/empty.png"};
        for (size_t at = 0; at < good.size(); ++at) {
            for (uint8_t flip : {uint8_t(0x01), uint8_t(0x80), uint8_t(0xFF)}) {
                Bytes bad = good;
                bad[at] ^= flip;
                auto archive = OpenArchiveMemory(bad.data(), bad.size(), options.keyString);
                // A change in either of the first two bytes, the 'D' and 'X' of the signature,
                // must stop the open.
                if (at < 2) {
                    EXPECT_FALSE(archive) << at;
                }
                if (!archive)
                    continue;
                Bytes out;
                // Results are ignored here. The only check is that reading and listing a damaged
                // archive stay within bounds.
                for (const char* path : paths)
                    ArchiveReadFile(*archive, path, &out);
                ArchiveListFiles(*archive);
            }
        }
    }
}

// ---- ReadAssetFile over real folders.

class AssetFileTest : public ::testing::Test {
protected:
    // Each test gets its own fresh folder from mkdtemp as the base directory, with archives
    // enabled under the QOVRAX extension and the key used by WriteArchive.
    void SetUp() override {
        char tmpl[] = "/tmp/qrnd_archive_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        AssetFilesSetBaseDir(dir_.c_str());
        SetUseDXArchiveFlag(TRUE);
        SetDXArchiveExtension("QOVRAX");
        SetDXArchiveKeyString("Vellmoreth26");
    }
    void TearDown() override {
        // Puts the base directory back to "." and turns archives off for later tests. Then the
        // temporary folder and everything in it are removed.
        AssetFilesSetBaseDir(".");
        SetUseDXArchiveFlag(FALSE);
        fs::remove_all(dir_);
    }

    // Missing parent folders are created first, so tests can write deep paths in one call.
    void WriteFile(const fs::path& path, const Bytes& bytes) {
        fs::create_directories(path.parent_path());
        std::ofstream f(path, std::ios::binary);
        f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    void WriteArchive(const fs::path& path, const PackDir& tree, const char* key = "Vellmoreth26") {
        PackOptions options;
        options.keyString = key;
        Bytes bytes;
        std::string error;
        ASSERT_TRUE(BuildArchive(tree, options, &bytes, &error)) << error;
        WriteFile(path, bytes);
        // Called after each archive is written, as the tests also do after changing archive files
        // on disk, so later reads see the new file.
        AssetFilesForgetArchives();
    }
    // A failed read becomes the text "<failed>", so EXPECT_EQ prints a readable value instead of
    // needing a separate check.
    static Bytes Read(const char* gamePath) {
        Bytes out;
        if (!ReadAssetFile(gamePath, &out))
            return Text("<failed>");
        return out;
    }

    fs::path dir_;
};

// data.QOVRAX in the base directory answers game paths under data\, in place of the data/ folder.
TEST_F(AssetFileTest, ArchiveStandsInForTheDataFolder) {
    WriteFile(dir_ / "data/Image/sys/Black.png", Text("loose"));
    WriteFile(dir_ / "data/Image/sys/OnlyLoose.png", Text("loose only"));
    EXPECT_EQ(Read("data\\Image\\sys\\Black.png"), Text("loose"));

    PackDir tree;
    tree.dirs = {{"Image", {}, {{"sys", {{"Black.png", Text("packed")}}, {}}}}};
    WriteArchive(dir_ / "data.QOVRAX", tree);
    EXPECT_EQ(Read("data\\Image\\sys\\Black.png"), Text("packed"));
    EXPECT_EQ(Read("data\\IMAGE\\SYS\\black.png"), Text("packed"));
    EXPECT_EQ(Read("data/Image/sys/Black.png"), Text("packed"));
    // Found an archive: no fall-back to the loose folder.
    EXPECT_EQ(Read("data\\Image\\sys\\OnlyLoose.png"), Text("<failed>"));
    // Paths outside the archive's folder are still loose files.
    WriteFile(dir_ / "other/x.bin", Text("x"));
    EXPECT_EQ(Read("other\\x.bin"), Text("x"));

    // With archives off, or with an extension matching no file, lookups go back to the loose
    // folder.
    SetUseDXArchiveFlag(FALSE);
    EXPECT_EQ(Read("data\\Image\\sys\\Black.png"), Text("loose"));
    SetUseDXArchiveFlag(TRUE);
    SetDXArchiveExtension("dxa");
    EXPECT_EQ(Read("data\\Image\\sys\\Black.png"), Text("loose"));
}

// An archive that does not open with the set key is treated as absent, so the loose file is read
// instead.
TEST_F(AssetFileTest, WrongKeyMeansNoArchive) {
    WriteFile(dir_ / "data/a.png", Text("loose"));
    WriteArchive(dir_ / "data.QOVRAX", PackDir{"", {{"a.png", Text("packed")}}, {}}, "another key");
    EXPECT_EQ(Read("data\\a.png"), Text("loose"));
    SetDXArchiveKeyString("another key");
    EXPECT_EQ(Read("data\\a.png"), Text("packed"));
}

// With the byte at offset 60 overwritten, the read of a.png fails. The test folder holds no loose
// a.png to fall back on.
TEST_F(AssetFileTest, DamagedArchiveIsAFailedLoad) {
    PackDir tree{"", {{"a.png", Bytes(2000, 'a')}}, {}};
    WriteArchive(dir_ / "data.QOVRAX", tree);
    std::fstream f(dir_ / "data.QOVRAX", std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(60);
    f.put('\x55');
    f.close();
    AssetFilesForgetArchives();
    EXPECT_EQ(Read("data\\a.png"), Text("<failed>"));
}

// The base directory is game/, and game.QOVRAX lies beside it in the parent. That archive covers
// game/ as a whole and is chosen over game/data.QOVRAX.
TEST_F(AssetFileTest, ShortestFolderPrefixWins) {
    // game.QOVRAX stands in for the folder game/, which holds data.QOVRAX as well.
    AssetFilesSetBaseDir((dir_ / "game").c_str());
    PackDir outer{"", {}, {{"data", {{"a.png", Text("outer")}}, {}}}};
    WriteArchive(dir_ / "game.QOVRAX", outer);
    WriteArchive(dir_ / "game/data.QOVRAX", PackDir{"", {{"a.png", Text("inner")}}, {}});
    EXPECT_EQ(Read("data\\a.png"), Text("outer"));
    // "sub\.." is resolved before the folder prefix is matched, so the same outer archive answers.
    EXPECT_EQ(Read("data\\sub\\..\\a.png"), Text("outer"));
    fs::remove(dir_ / "game.QOVRAX");
    AssetFilesForgetArchives();
    // Once the outer archive is gone and forgotten, the inner data.QOVRAX answers for data\.
    EXPECT_EQ(Read("data\\a.png"), Text("inner"));
}

// Four threads each make 50 reads, file (round + t) % 16, through the same archive. Each thread
// counts failures only in its own slot, so the threads share no counter.
TEST_F(AssetFileTest, ReadsFromManyThreads) {
    PackDir tree;
    for (int i = 0; i < 16; ++i)
        tree.files.push_back(
            {"f" + std::to_string(i) + ".bin", Bytes(size_t(1000 + i), uint8_t(i))});
    WriteArchive(dir_ / "data.QOVRAX", PackDir{"", {}, {{"set", tree.files, {}}}});
    std::vector<std::thread> threads;
    std::vector<int> failures(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t, &failures] {
            for (int round = 0; round < 50; ++round) {
                // Offsetting by t makes the threads ask for different files in the same round.
                int i = (round + t) % 16;
                std::string path = "data\\set\\f" + std::to_string(i) + ".bin";
                Bytes out;
                if (!ReadAssetFile(path.c_str(), &out) ||
                    out != Bytes(size_t(1000 + i), uint8_t(i)))
                    ++failures[size_t(t)];
            }
        });
    }
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(failures, std::vector<int>(4, 0));
}

// The asset set generated by the build, packed by qrnd-pack with the game's key and
// read back through the game's file access: every file byte for byte. Skipped when the
// build generated no asset set.
TEST_F(AssetFileTest, GeneratedAssetSetRoundTrips) {
    // QRND_ARCHIVE_TEST_DATA names another tree to pack instead.
    const char* other = std::getenv("QRND_ARCHIVE_TEST_DATA");
    // QRND_BUILD_DATA_DIR is the build's asset tree, used unless the environment variable names
    // another.
    const fs::path data = other ? other : QRND_BUILD_DATA_DIR;
    std::vector<fs::path> files;
    std::error_code ec;
    if (fs::is_directory(data, ec)) {
        for (auto it = fs::recursive_directory_iterator(data, ec); !ec && it != fs::end(it);
             it.increment(ec)) {
            const std::string name = it->path().filename().string();
            // Entries whose names start with '.' are skipped, and hidden folders are not descended
            // into.
            if (name[0] == '.') {
                if (it->is_directory())
                    it.disable_recursion_pending();
                continue;
            }
            if (it->is_regular_file())
                files.push_back(fs::relative(it->path(), data));
        }
    }
    // An absent folder, an iterator error or a tree of only hidden entries leaves the list empty
    // and skips the test.
    if (files.empty())
        GTEST_SKIP() << "no generated asset set in " << data;

    // Both paths and the tool are quoted, so spaces in any of them survive the shell.
    const std::string command = std::string("\"") + QRND_PACK_EXE + "\" \"" + data.string() +
                                "\" \"" + (dir_ / "data.QOVRAX").string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    SetDXArchiveKeyString(QRND_ARCHIVE_KEY);
    for (const fs::path& rel : files) {
        std::string gamePath = "data";
        // Each relative path becomes a game path such as data\Image\x.png, with backslashes as the
        // game writes them.
        for (const fs::path& part : rel)
            gamePath += "\\" + part.string();
        std::ifstream in(data / rel, std::ios::binary);
        Bytes want{std::istreambuf_iterator<char>(in), {}};
        Bytes got;
        ASSERT_TRUE(ReadAssetFile(gamePath.c_str(), &got)) << gamePath;
        ASSERT_EQ(got, want) << gamePath;
    }
    auto archive = OpenArchiveFile((dir_ / "data.QOVRAX").string(), QRND_ARCHIVE_KEY);
    ASSERT_TRUE(archive);
    // The archive must list exactly as many files as were found on disk.
    EXPECT_EQ(ArchiveListFiles(*archive).size(), files.size());
}

}  // namespace

// With a language set, data/lang/<language>/ is tried before the plain path, in both the loose
// folder and the archive. The third argument reports whether the language version was used.
TEST_F(AssetFileTest, TheLanguagesFolderComesFirstInTheLooseFolderAndTheArchive) {
    WriteFile(dir_ / "data/Image/a.png", Text("own loose"));
    WriteFile(dir_ / "data/lang/en/Image/a.png", Text("english loose"));
    WriteFile(dir_ / "data/Image/b.png", Text("b loose"));
    SetUseDXArchiveFlag(FALSE);
    EXPECT_EQ(Read("data\\Image\\a.png"), Text("own loose"));
    AssetFilesSetLanguage("en");
    Bytes out;
    bool localised = false;
    EXPECT_TRUE(ReadAssetFile("data\\Image\\a.png", &out, &localised));
    EXPECT_EQ(out, Text("english loose"));
    EXPECT_TRUE(localised);
    EXPECT_TRUE(ReadAssetFile("data/Image/b.png", &out, &localised));
    EXPECT_EQ(out, Text("b loose"));
    // b.png has no English copy, so the plain file is read and localised is false.
    EXPECT_FALSE(localised) << "a picture without words has no version of its own";

    PackDir tree;
    // The archive repeats the loose layout, with lang/en/Image inside data.QOVRAX.
    tree.dirs = {
        PackDir{"Image", {{"a.png", Text("own packed")}, {"b.png", Text("b packed")}}, {}},
        PackDir{"lang",
                {},
                {PackDir{"en", {}, {PackDir{"Image", {{"a.png", Text("english packed")}}, {}}}}}}};
    WriteArchive(dir_ / "data.QOVRAX", tree);
    SetUseDXArchiveFlag(TRUE);
    EXPECT_EQ(Read("data\\Image\\a.png"), Text("english packed"));
    EXPECT_EQ(Read("data\\Image\\b.png"), Text("b packed"));
    // With the language cleared, only the plain path is looked up again.
    AssetFilesSetLanguage(nullptr);
    EXPECT_EQ(Read("data\\Image\\a.png"), Text("own packed"));
}
