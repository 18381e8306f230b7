// The asset archive writer. Layout of what it writes: the header, the file data
// (in file-table order), then the table block (names, file entries, directories).
// Directories are laid out breadth first so each directory's entries are
// consecutive in the file table; the root's own entry comes first.

#include "pack_writer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/common/archive.h"

namespace fs = std::filesystem;

namespace {

// ---- Compression: greedy matching over hash chains.

constexpr size_t WINDOW = size_t(1) << 17;  // distances up to 128 KiB
// The length is stored as length minus 4: five bits, plus one optional extra byte. So 4 + 31 + 255
// * 32 = 8195 is the longest copy EmitCopy can write.
constexpr size_t MAX_COPY = 8195;           // longest copy one code can express
// Caps how many earlier positions one search compares, trading ratio for speed on inputs with many
// repeats.
constexpr int MAX_CHAIN = 48;

// Reads four bytes in native byte order and keeps the top bits of a multiplicative hash, giving an
// index below 2^bits. Four bytes must be readable at p.
uint32_t Hash4(const uint8_t* p, int bits) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return (v * 2654435761u) >> (32 - bits);
}

// Writes the marker, then a descriptor byte: the low five bits of length - 4 in bits 3 to 7, bit 2
// for an extra length byte, and bits 0 to 1 for the distance byte count minus one. Then come the
// optional length byte and distance - 1, little endian. Example: length 40 at distance 300 gives
// field 36 and d 299, so the descriptor is 4 << 3 | 4 | 1 = 37, followed by 1, 0x2B and 0x01.
void EmitCopy(std::vector<uint8_t>* out, uint8_t marker, size_t length, size_t distance) {
    const size_t lengthField = length - 4;
    const size_t d = distance - 1;
    const unsigned distanceSize = d < 0x100 ? 0 : d < 0x10000 ? 1 : 2;
    unsigned y = unsigned(lengthField & 31) << 3 | distanceSize;
    const bool extended = lengthField >= 32;
    if (extended)
        y |= 4;
    out->push_back(marker);
    // Descriptors at or above the marker are stored one higher, so marker followed by marker only
    // ever means an escaped literal. The largest descriptor is 254, so the increment never wraps.
    out->push_back(uint8_t(y >= marker ? y + 1 : y));
    if (extended)
        out->push_back(uint8_t(lengthField >> 5));
    for (unsigned i = 0; i <= distanceSize; ++i)
        out->push_back(uint8_t(d >> (8 * i)));
}

// Must match the byte count EmitCopy writes: marker and descriptor, one length byte when length -
// 4 is at least 32, and one to three distance bytes.
size_t CopyCodeSize(size_t length, size_t distance) {
    const size_t d = distance - 1;
    return 2 + (length - 4 >= 32 ? 1 : 0) + (d < 0x100 ? 1 : d < 0x10000 ? 2 : 3);
}

// Overwrites bytes in place rather than appending, so the vector must already hold at + bytes
// bytes.
void PutLe(std::vector<uint8_t>* out, size_t at, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        (*out)[at + size_t(i)] = uint8_t(v >> (8 * i));
}

}  // namespace

std::vector<uint8_t> ArchiveEncode(const uint8_t* data, size_t size) {
    // The marker is the least frequent byte, so escaped literals stay rare.
    size_t counts[256] = {};
    for (size_t i = 0; i < size; ++i)
        ++counts[data[i]];
    // All counts are zero on empty input, and min_element returns the first minimum, so ties go to
    // the lowest byte value.
    const uint8_t marker = uint8_t(std::min_element(counts, counts + 256) - counts);

    // The first nine bytes are filled at the end: the original size, the total encoded size
    // including these nine bytes, and the marker.
    std::vector<uint8_t> out(9);
    out.reserve(size + size / 64 + 16);
    // Hash table sized to the input, at most 64 Ki heads.
    int bits = 8;
    // Example: a 1000 byte input stops at 10 bits, 1024 heads; 64 KiB or more uses 16.
    while (bits < 16 && (size_t(1) << bits) < size)
        ++bits;
    std::vector<int64_t> head(size_t(1) << bits, -1);
    // A ring indexed by position modulo its size. A slot is reused only by a position WINDOW + 1
    // later, by which time its own position is already out of reach.
    std::vector<int64_t> prev(std::min(size, WINDOW) + 1, -1);
    auto insert = [&](size_t pos) {
        // Positions with fewer than four bytes left are never hashed, since Hash4 reads four
        // bytes.
        if (pos + 4 > size)
            return;
        uint32_t h = Hash4(data + pos, bits);
        prev[pos % prev.size()] = head[h];
        head[h] = int64_t(pos);
    };

    size_t i = 0;
    while (i < size) {
        size_t bestLength = 0;
        size_t bestDistance = 0;
        if (i + 4 <= size) {
            const size_t maxLength = std::min(MAX_COPY, size - i);
            int64_t candidate = head[Hash4(data + i, bits)];
            for (int chain = 0; chain < MAX_CHAIN && candidate >= 0; ++chain) {
                const size_t c = size_t(candidate);
                // Chains run from newer to older positions, so once one candidate is out of the
                // window every later one is too.
                if (i - c > WINDOW)
                    break;
                size_t n = 0;
                // Comparing the bytes themselves rejects hash collisions. The match may run past i
                // into itself, since the source is the input, not the output.
                while (n < maxLength && data[c + n] == data[i + n])
                    ++n;
                if (n > bestLength) {
                    bestLength = n;
                    bestDistance = i - c;
                    if (n == maxLength)
                        break;
                }
                const int64_t next = prev[c % prev.size()];
                // Links must strictly decrease; a link that does not ends the walk, so it cannot
                // cycle.
                if (next >= candidate)
                    break;
                candidate = next;
            }
        }
        // A copy is taken only when its code is shorter than the bytes it replaces. Example:
        // length 4 at distance 300 needs 2 + 0 + 2 = 4 bytes and stays literal, while at distance
        // 10 it needs 3 and is copied.
        if (bestLength >= 4 && CopyCodeSize(bestLength, bestDistance) < bestLength) {
            EmitCopy(&out, marker, bestLength, bestDistance);
            // Every covered position is hashed so that later matches can start inside this one.
            for (size_t k = 0; k < bestLength; ++k)
                insert(i + k);
            i += bestLength;
        } else {
            out.push_back(data[i]);
            // A literal equal to the marker is doubled to tell it from a copy code.
            if (data[i] == marker)
                out.push_back(marker);
            insert(i);
            ++i;
        }
    }
    // Both sizes are written last because the total is known only now.
    PutLe(&out, 0, size, 4);
    PutLe(&out, 4, out.size(), 4);
    out[8] = marker;
    return out;
}

// Recurses depth first. On any error it stops at once with the error set, and whatever was already
// added stays in root.
bool LoadPackDir(const std::string& folder, PackDir* root, std::string* error) {
    std::error_code ec;
    std::vector<fs::directory_entry> entries;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(*it);
    if (ec) {
        *error = "cannot read folder " + folder + ": " + ec.message();
        return false;
    }
    // Sorting by name gives the same order on every file system, so the same folder always builds
    // the same tree.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a.path().filename() < b.path().filename();
    });
    for (const fs::directory_entry& e : entries) {
        std::string name = e.path().filename().string();
        if (name.empty() || name[0] == '.')
            continue;
        // Entries whose type check fails, or that are neither directories nor regular files, are
        // skipped.
        if (e.is_directory(ec)) {
            PackDir sub;
            sub.name = name;
            if (!LoadPackDir(e.path().string(), &sub, error))
                return false;
            root->dirs.push_back(std::move(sub));
        } else if (e.is_regular_file(ec)) {
            std::ifstream in(e.path(), std::ios::binary);
            PackFile file;
            file.name = name;
            file.data.assign(std::istreambuf_iterator<char>(in), {});
            // A file that failed to open leaves the stream failed but not at its end, so it is
            // reported rather than packed as empty.
            if (!in.good() && !in.eof()) {
                *error = "cannot read " + e.path().string();
                return false;
            }
            root->files.push_back(std::move(file));
        }
    }
    return true;
}

namespace {

// One file table entry before serialization. For files, dataOffset is relative to the data area;
// for directories, it is the directory table offset. packedSize stays none when the data is stored
// uncompressed.
struct EntryOut {
    uint64_t nameOffset;
    uint64_t attributes;
    uint64_t dataOffset;
    uint64_t dataSize;
    uint64_t packedSize;
};

// count is how many entries the directory holds; first is the file table offset of the first of
// them.
struct DirOut {
    uint64_t self;    // offset of its file entry in the file table
    uint64_t parent;  // offset of the parent's directory entry, all bits for the root
    uint64_t count;
    uint64_t first;
};

// Each record is two bytes of units, two of parity, then key.upper and the name itself, within 4 +
// units * 8 bytes. The resize zero-fills whatever the copies leave uncovered.
void AppendName(std::vector<uint8_t>* names, const std::string& name, int codePage) {
    const ArchiveNameKey key = MakeArchiveNameKey(name.data(), name.size(), codePage);
    const size_t at = names->size();
    names->resize(at + 4 + size_t(key.units) * 8, 0);
    PutLe(names, at, key.units, 2);
    PutLe(names, at + 2, key.parity, 2);
    std::memcpy(names->data() + at + 4, key.upper.data(), key.upper.size());
    std::memcpy(names->data() + at + 4 + key.upper.size(), name.data(), name.size());
}

}  // namespace

// Collects names, entries and data in one breadth-first pass, then serializes the table block and
// checks the version's size limits. It then scrambles tables and header and concatenates header,
// data and tables; out is untouched on failure.
bool BuildArchive(const PackDir& root, const PackOptions& options, std::vector<uint8_t>* out,
                  std::string* error) {
    const int version = options.version;
    if (version < 0 || version > ARCHIVE_MAX_VERSION) {
        *error = "unknown archive version";
        return false;
    }
    // Explicit key bytes take precedence over the alternative key, which takes precedence over
    // deriving a key from keyString.
    uint8_t key[ARCHIVE_KEY_SIZE];
    if (options.keyBytes)
        std::memcpy(key, options.keyBytes, ARCHIVE_KEY_SIZE);
    else if (options.alternativeKey)
        ArchiveAlternativeKey(key);
    else
        ArchiveDeriveKey(options.keyString, key);

    const uint64_t fileEntrySize = uint64_t(ArchiveFileEntrySize(version));
    const uint64_t dirEntrySize = uint64_t(ArchiveDirEntrySize(version));
    const uint64_t headerSize = uint64_t(ArchiveHeaderSize(version));
    // The empty value fills the whole field width: eight bytes from version 6, four before.
    const uint64_t none = version >= 6 ? ~uint64_t(0) : 0xFFFFFFFFu;

    std::vector<uint8_t> names;
    std::vector<EntryOut> entries;
    std::vector<DirOut> dirs;
    std::vector<uint8_t> data;

    // The root's own entry, then each directory's entries breadth first.
    AppendName(&names, "", options.codePage);
    // The root gets the empty name at offset 0, and its data offset 0 points at its own directory
    // entry, index 0.
    entries.push_back({0, ARCHIVE_ATTR_DIRECTORY, 0, 0, none});
    dirs.push_back({0, none, 0, 0});
    std::deque<std::pair<const PackDir*, size_t>> queue{{&root, 0}};
    while (!queue.empty()) {
        auto [dir, index] = queue.front();
        queue.pop_front();
        // All of a directory's entries are appended while it is processed, so they are consecutive
        // from here. Example: a root with files a and b and folder D holding c gives root, a, b,
        // D, c. The root's first is entry 1 with count 3, and D's first is entry 4 with count 1.
        dirs[index].first = entries.size() * fileEntrySize;
        dirs[index].count = dir->files.size() + dir->dirs.size();
        for (const PackFile& f : dir->files) {
            EntryOut e{names.size(), 0, data.size(), f.data.size(), none};
            AppendName(&names, f.name, options.codePage);
            std::vector<uint8_t> stored = f.data;
            if (version >= 2 && options.compression != PackCompression::NEVER) {
                std::vector<uint8_t> packed = ArchiveEncode(f.data.data(), f.data.size());
                // ALWAYS keeps the packed form even when it is larger. Otherwise it must be
                // strictly smaller, so an empty file, whose encoding takes at least nine bytes,
                // stays uncompressed.
                if (options.compression == PackCompression::ALWAYS ||
                    packed.size() < f.data.size()) {
                    e.packedSize = packed.size();
                    stored = std::move(packed);
                }
            }
            const uint64_t position = headerSize + data.size();
            // Scrambling runs after compression. From version 5 it is seeded with the original
            // size, before that with the absolute position in the archive.
            ArchiveScramble(stored.data(), stored.size(), key,
                            version >= 5 ? e.dataSize : position);
            data.insert(data.end(), stored.begin(), stored.end());
            entries.push_back(e);
        }
        for (const PackDir& sub : dir->dirs) {
            const size_t subIndex = dirs.size();
            // self is the offset of the entry pushed next, and parent is the parent's directory
            // table offset. count and first are filled when the subdirectory is dequeued.
            dirs.push_back({entries.size() * fileEntrySize, index * dirEntrySize, 0, 0});
            entries.push_back(
                {names.size(), ARCHIVE_ATTR_DIRECTORY, subIndex * dirEntrySize, 0, none});
            AppendName(&names, sub.name, options.codePage);
            queue.push_back({&sub, subIndex});
        }
    }

    // The table block.
    const int field = version >= 6 ? 8 : 4;
    // Offsets within the table block, fileTableOffset and dirTableOffset included, are relative to
    // the block's start, where the names begin.
    std::vector<uint8_t> tables = names;
    const uint64_t fileTableOffset = tables.size();
    for (const EntryOut& e : entries) {
        const size_t at = tables.size();
        tables.resize(at + size_t(fileEntrySize), 0);
        PutLe(&tables, at, e.nameOffset, field);
        PutLe(&tables, at + size_t(field), e.attributes, field);
        // Creation, access and write times stay 0 so a build writes the same bytes.
        const size_t tail = at + size_t(field) * 2 + 24;
        PutLe(&tables, tail, e.dataOffset, field);
        PutLe(&tables, tail + size_t(field), e.dataSize, field);
        if (version >= 2)
            PutLe(&tables, tail + 2 * size_t(field), e.packedSize, field);
    }
    const uint64_t dirTableOffset = tables.size();
    for (const DirOut& d : dirs) {
        const size_t at = tables.size();
        tables.resize(at + size_t(dirEntrySize), 0);
        PutLe(&tables, at, d.self, field);
        PutLe(&tables, at + size_t(field), d.parent, field);
        PutLe(&tables, at + 2 * size_t(field), d.count, field);
        PutLe(&tables, at + 3 * size_t(field), d.first, field);
    }

    const uint64_t dataStart = headerSize;
    const uint64_t nameTableStart = dataStart + data.size();
    // Before version 6, every size and offset must fit in four bytes, including the end of the
    // table block within the file.
    if (version < 6) {
        for (const EntryOut& e : entries)
            if (e.dataOffset > 0xFFFFFFFFu || e.dataSize > 0xFFFFFFFFu ||
                (e.packedSize != none && e.packedSize > 0xFFFFFFFFu)) {
                *error = "a file is too large for this archive version";
                return false;
            }
        if (nameTableStart + tables.size() > 0xFFFFFFFFu) {
            *error = "the data is too large for this archive version";
            return false;
        }
    }
    // The header stores the table block size in four bytes in every version.
    if (tables.size() > 0xFFFFFFFFu) {
        *error = "too many files";
        return false;
    }
    // From version 5 the tables' scramble starts at 0, before that at their absolute archive
    // position.
    ArchiveScramble(tables.data(), tables.size(), key, version >= 5 ? 0 : nameTableStart);

    std::vector<uint8_t> header(size_t(headerSize), 0);
    header[0] = 'D';
    header[1] = 'X';
    // Two signature bytes and a two-byte version, then the four-byte table block size.
    PutLe(&header, 2, uint64_t(version), 2);
    PutLe(&header, 4, tables.size(), 4);
    if (version >= 6) {
        PutLe(&header, 8, dataStart, 8);
        PutLe(&header, 16, nameTableStart, 8);
        PutLe(&header, 24, fileTableOffset, 8);
        PutLe(&header, 32, dirTableOffset, 8);
        PutLe(&header, 40, uint64_t(options.codePage), 4);
        PutLe(&header, 44, 0, 4);
    } else {
        PutLe(&header, 8, dataStart, 4);
        PutLe(&header, 12, nameTableStart, 4);
        PutLe(&header, 16, fileTableOffset, 4);
        PutLe(&header, 20, dirTableOffset, 4);
        if (version >= 4)
            PutLe(&header, 24, uint64_t(options.codePage), 4);
    }
    // Scrambled from position 0: the first four bytes and the rest continue one cycle.
    ArchiveScramble(header.data(), header.size(), key, 0);

    // The append order matches what dataStart and nameTableStart describe.
    out->clear();
    out->reserve(header.size() + data.size() + tables.size());
    out->insert(out->end(), header.begin(), header.end());
    out->insert(out->end(), data.begin(), data.end());
    out->insert(out->end(), tables.begin(), tables.end());
    return true;
}

// Nothing is written if loading or building fails; archivePath is only replaced by the final
// rename.
bool PackFolder(const std::string& folder, const std::string& archivePath,
                const PackOptions& options, std::string* error) {
    PackDir root;
    if (!LoadPackDir(folder, &root, error))
        return false;
    std::vector<uint8_t> bytes;
    if (!BuildArchive(root, options, &bytes, error))
        return false;
    const std::string temp = archivePath + ".tmp";
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        *error = "cannot create " + temp;
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose runs before ok is tested, so the file is closed even after a short write.
    ok = std::fclose(f) == 0 && ok;
    if (ok)
        ok = std::rename(temp.c_str(), archivePath.c_str()) == 0;
    // Any failure deletes the temporary file.
    if (!ok) {
        std::remove(temp.c_str());
        *error = "cannot write " + archivePath;
        return false;
    }
    return true;
}
