// The .mo catalogue reader on catalogues written here from the format's description
// (and one compiled by msgfmt): lookups by context and text, and damaged files.

#include "platform/common/mo_catalog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Pair {
    // The context and text are joined by byte 0x04; an entry with no context holds only the text.
    std::string key;  // msgctxt EOT msgid, or msgid
    std::string text;
};

// Writes a catalogue the way the format describes it: 28-byte header, the original
// and translation tables (length, offset), then the NUL-terminated strings. The keys
// are written in the order given, so a test can break the sorting msgfmt does.
std::vector<uint8_t> WriteMo(const std::vector<Pair>& pairs, bool bigEndian = false) {
    // Layout for n entries: the header takes 28 bytes, the key table starts at 28, the text table
    // at 28+8n, and the strings at 28+16n. With the eight SAMPLE entries that gives 28, 92 and
    // 156.
    const uint32_t n = uint32_t(pairs.size());
    const uint32_t originals = 28, translations = originals + 8 * n;
    uint32_t at = translations + 8 * n;
    std::vector<uint8_t> out(at);
    // Stores v in four bytes in the chosen order: v=1 gives 01 00 00 00 little-endian or 00 00 00
    // 01 big-endian.
    auto put = [&](uint32_t pos, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out[pos + i] = uint8_t(bigEndian ? v >> (24 - 8 * i) : v >> (8 * i));
    };
    put(0, 0x950412de);
    // Revision 0. The last two header words, the hash table's size and offset, stay zero, so there
    // is no hash table.
    put(4, 0);
    put(8, n);
    put(12, originals);
    put(16, translations);
    put(20, 0);
    put(24, 0);
    // All keys are written first, then all texts, each followed by a NUL that its length leaves
    // out. at always equals out.size(), the offset of the next string.
    for (int table = 0; table < 2; ++table) {
        for (uint32_t i = 0; i < n; ++i) {
            const std::string& s = table == 0 ? pairs[i].key : pairs[i].text;
            put((table == 0 ? originals : translations) + 8 * i, uint32_t(s.size()));
            put((table == 0 ? originals : translations) + 8 * i + 4, at);
            out.insert(out.end(), s.begin(), s.end());
            out.push_back(0);
            at += uint32_t(s.size()) + 1;
        }
    }
    return out;
}

// Covers the header entry, two contexts for one text, an empty translation, a plural entry whose
// forms are split by NUL, a key empty before its NUL, and a UTF-8 key.
const std::vector<Pair> SAMPLE = {
    {"", "Content-Type: text/plain; charset=UTF-8\n"},
    {"Kills", "Abschuesse"},
    {std::string("ctx\x04") + "Score", "Punkte"},
    {std::string("other\x04") + "Score", "Wertung"},
    {"Empty", ""},
    {std::string("One\0Many", 8), std::string("Eins\0Viele", 10)},
    {std::string("\0hidden", 7), "never found"},  // empty before its NUL: no message
    {"\xe5\xbc\xbe\xe8\x96\xac", "Munition"},
};

std::string Found(const MoCatalog& c, const char* ctx, const char* id) {
    const char* s = c.Find(ctx, id);
    return s ? s : "<none>";
}

TEST(MoCatalogTest, LookupsByContextAndText) {
    // Every case is run against both byte orders of the same catalogue.
    for (bool big : {false, true}) {
        const std::vector<uint8_t> bytes = WriteMo(SAMPLE, big);
        MoCatalog c;
        ASSERT_TRUE(c.Load(bytes.data(), bytes.size())) << big;
        struct Case {
            const char* ctx;
            const char* id;
            const char* want;
        } cases[] = {
            {nullptr, "Kills", "Abschuesse"},
            {"", "Kills", "Abschuesse"},
            {"ctx", "Score", "Punkte"},
            {"other", "Score", "Wertung"},
            {nullptr, "Score", "<none>"},  // a text with a context is not found without it
            {"ctx", "Kills", "<none>"},    // nor one without a context under a context
            {"nope", "Score", "<none>"},
            {nullptr, "Kill", "<none>"},  // prefixes and extensions are other texts
            {nullptr, "Killss", "<none>"},
            {"ct", "Score", "<none>"},
            {nullptr, "Empty", "<none>"},  // untranslated: the caller keeps its own text
            {nullptr, "One", "Eins"},      // a plural entry's first form
            {nullptr, "\xe5\xbc\xbe\xe8\x96\xac", "Munition"},
            {nullptr, "", "<none>"},  // the header is no message
            {nullptr, nullptr, "<none>"},
        };
        for (const Case& k : cases)
            EXPECT_EQ(Found(c, k.ctx, k.id), k.want)
                << (k.ctx ? k.ctx : "-") << " / " << (k.id ? k.id : "-") << " big " << big;
        // 8 - 2 = 6 entries: the header and the hidden entry are not counted, but the empty
        // translation still is.
        EXPECT_EQ(c.Count(), SAMPLE.size() - 2);
        bool sawContext = false;
        for (size_t i = 0; i < c.Count(); ++i) {
            const MoCatalog::Entry e = c.At(i);
            if (e.context == "other") {
                sawContext = true;
                EXPECT_EQ(e.msgid, "Score");
                EXPECT_EQ(e.msgstr, "Wertung");
            }
        }
        EXPECT_TRUE(sawContext);
    }
}

TEST(MoCatalogTest, UnsortedKeysAreFoundAndTheFirstOfEqualKeysStands) {
    // The keys are unsorted and "a" appears twice. Only the first "a" counts, which leaves 3
    // entries.
    const std::vector<uint8_t> bytes = WriteMo({{"b", "B"}, {"a", "A1"}, {"c", "C"}, {"a", "A2"}});
    MoCatalog c;
    ASSERT_TRUE(c.Load(bytes.data(), bytes.size()));
    EXPECT_EQ(Found(c, nullptr, "a"), "A1");
    EXPECT_EQ(Found(c, nullptr, "b"), "B");
    EXPECT_EQ(Found(c, nullptr, "c"), "C");
    EXPECT_EQ(c.Count(), 3u);
}

TEST(MoCatalogTest, DamagedFilesAreRefusedOrLoseOnlyTheirBrokenEntries) {
    const std::vector<uint8_t> good = WriteMo(SAMPLE);
    // memcpy stores v in host byte order over four bytes of a copy, leaving good untouched.
    auto patched = [&](size_t pos, uint32_t v) {
        std::vector<uint8_t> b = good;
        std::memcpy(&b[pos], &v, 4);
        return b;
    };
    // The "Kills" key's length sits at 28+8*1 = 36 and its offset at 40. Its text-table slot sits
    // at 28+64+8 = 100, with the offset at 104.
    const size_t kills = 1;  // index of "Kills" in SAMPLE
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool loads;
        const char* kills;  // what "Kills" finds afterwards
    } cases[] = {
        {"empty", {}, false, "<none>"},
        {"header cut short", std::vector<uint8_t>(good.begin(), good.begin() + 27), false,
         "<none>"},
        {"wrong magic", patched(0, 0x12345678), false, "<none>"},
        {"major revision 2", patched(4, 0x00020000), false, "<none>"},
        {"minor revision 1", patched(4, 0x00000001), true, "Abschuesse"},
        {"count past the end", patched(8, 0x10000000), false, "<none>"},
        {"originals past the end", patched(12, uint32_t(good.size())), false, "<none>"},
        {"translations wrap around", patched(16, 0xfffffff0), false, "<none>"},
        {"key offset past the end", patched(28 + 8 * kills + 4, 0xffffff00), true, "<none>"},
        {"key length past the end", patched(28 + 8 * kills, 0xfffffff0), true, "<none>"},
        {"text offset past the end", patched(28 + 8 * SAMPLE.size() + 8 * kills + 4, 0x7fffffff),
         true, "<none>"},
        {"key without its NUL", patched(28 + 8 * kills, 4), true, "<none>"},
    };
    for (const Case& k : cases) {
        MoCatalog c;
        EXPECT_EQ(c.Load(k.bytes.data(), k.bytes.size()), k.loads) << k.what;
        EXPECT_EQ(Found(c, nullptr, "Kills"), k.kills) << k.what;
        if (k.loads)  // the other entries survive
            EXPECT_EQ(Found(c, "other", "Score"), "Wertung") << k.what;
        else
            EXPECT_EQ(c.Count(), 0u) << k.what;
    }
}

TEST(MoCatalogTest, EveryTruncationAndByteFlipReadsOnlyInsideTheFile) {
    const std::vector<uint8_t> good = WriteMo(SAMPLE);
    // Every prefix of the file, from 0 bytes to one short of whole. Whatever entries still load
    // must look up to their own translation, or to nothing when it is empty.
    for (size_t len = 0; len < good.size(); ++len) {
        // A copy of exactly len bytes, so ASan sees a read past it.
        std::vector<uint8_t> cut(good.begin(), good.begin() + long(len));
        MoCatalog c;
        c.Load(cut.data(), cut.size());
        for (size_t i = 0; i < c.Count(); ++i) {
            const MoCatalog::Entry e = c.At(i);
            EXPECT_EQ(Found(c, std::string(e.context).c_str(), std::string(e.msgid).c_str()),
                      e.msgstr.empty() ? "<none>" : std::string(e.msgstr));
        }
    }
    // A fixed seed makes the 2000 flips repeat from run to run. XOR with 1 to 255 always changes
    // the chosen byte. Results are ignored: only reads staying inside the buffer matter.
    std::srand(7);
    for (int round = 0; round < 2000; ++round) {
        std::vector<uint8_t> b = good;
        b[size_t(std::rand()) % b.size()] ^= uint8_t(1 + std::rand() % 255);
        MoCatalog c;
        c.Load(b.data(), b.size());
        c.Find("ctx", "Score");
        c.Find(nullptr, "Kills");
    }
}

TEST(MoCatalogTest, ReadsWhatMsgfmtCompiles) {
    const auto dir = std::filesystem::temp_directory_path() / "qrnd-mo-catalog-test";
    std::filesystem::create_directories(dir);
    const auto po = dir / "xx.po", mo = dir / "xx.mo";
    // The .po file holds a context entry with an escaped newline in both the key and the text,
    // plus one plain entry.
    std::ofstream(po) << "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                         "msgctxt \"tutorial\"\nmsgid \"\xe5\xbc\xbe\\n\xe8\x96\xac\"\n"
                         "msgstr \"Ammo\\nline two\"\n\n"
                         "msgid \"Plain\"\nmsgstr \"Schlicht\"\n";
    // Needs msgfmt on the PATH. The paths are single-quoted for the shell.
    const std::string cmd = "msgfmt -o '" + mo.string() + "' '" + po.string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(mo, std::ios::binary);
    const std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    MoCatalog c;
    ASSERT_TRUE(c.Load(bytes.data(), bytes.size()));
    EXPECT_EQ(Found(c, "tutorial", "\xe5\xbc\xbe\n\xe8\x96\xac"), "Ammo\nline two");
    EXPECT_EQ(Found(c, nullptr, "Plain"), "Schlicht");
    // Two entries, since the header is not counted.
    EXPECT_EQ(c.Count(), 2u);
    std::filesystem::remove_all(dir);
}

}  // namespace
