// Reading the asset archive. Every value taken from the file is checked against the
// file's size and the table block before it is used: a damaged archive, a wrong key
// or a missing entry gives "no such file", never a crash or an endless loop.

#include "platform/common/archive.h"

#include <cstring>

#include "platform/common/os_files.h"

namespace {

// Constants of the archive format, shared by the game and qrnd-pack.
//
// Without a key string every key byte starts as this filler.
constexpr uint8_t KEY_FILLER = 0x9B;
// The alternative key: twelve equal bytes, used as they stand (no per-position
// operation), tried when the derived key does not reveal the signature.
constexpr uint8_t ALTERNATIVE_KEY_BYTE = 0xC3;

uint8_t RotateLeft(uint8_t b, int n) {
    return uint8_t((b << n) | (b >> (8 - n)));
}
uint8_t SwapHalves(uint8_t b) {
    return RotateLeft(b, 4);
}

// The fixed operation applied to the key byte at each of the 12 positions.
uint8_t TransformKeyByte(int position, uint8_t b) {
    switch (position) {
        case 0:
            return uint8_t(~b);  // invert
        case 1:
            return SwapHalves(b);  // exchange halves
        case 2:
            return RotateLeft(b, 1);  // rotate left 1
        case 3:
            return uint8_t(b ^ 0x5C);  // XOR 0x5C
        case 4:
            return uint8_t(~SwapHalves(b));  // exchange halves, invert
        case 5:
            return RotateLeft(b, 5);  // rotate right 3
        case 6:
            return uint8_t(RotateLeft(b, 2) ^ 0xA7);  // rotate left 2, XOR 0xA7
        case 7:
            return uint8_t(SwapHalves(b) ^ 0x69);  // exchange halves, XOR 0x69
        case 8:
            return uint8_t(~RotateLeft(b, 7));  // rotate right 1, invert
        case 9:
            return uint8_t(b ^ 0xF0);  // XOR 0xF0
        case 10:
            return uint8_t(~RotateLeft(b, 2));  // rotate left 2, invert
        default:
            return RotateLeft(uint8_t(SwapHalves(b) ^ 0x2D),
                              1);  // exchange halves, XOR 0x2D, rotate left 1
    }
}

uint64_t Read32(const uint8_t* p) {
    return uint64_t(p[0]) | uint64_t(p[1]) << 8 | uint64_t(p[2]) << 16 | uint64_t(p[3]) << 24;
}

uint64_t Read64(const uint8_t* p) {
    return Read32(p) | Read32(p + 4) << 32;
}

// a + b <= limit without overflow.
bool FitsIn(uint64_t a, uint64_t b, uint64_t limit) {
    return a <= limit && b <= limit - a;
}

}  // namespace

struct Archive {
    int fd = -1;  // the archive file, or -1 for bytes in memory
    const uint8_t* memory = nullptr;
    uint64_t size = 0;  // size of the whole archive
    int version = 0;
    int codePage = ARCHIVE_DEFAULT_CODE_PAGE;
    uint8_t key[ARCHIVE_KEY_SIZE] = {};
    uint64_t dataStart = 0;
    uint64_t fileTableOffset = 0;  // inside tables
    uint64_t dirTableOffset = 0;   // inside tables
    std::vector<uint8_t> tables;   // the unscrambled table block

    Archive() = default;
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;
    ~Archive() {
        if (fd >= 0)
            OsClose(fd);
    }

    // Reads size bytes at pos; false unless all of them are there.
    bool ReadAt(uint64_t pos, uint8_t* out, uint64_t count) const {
        if (!FitsIn(pos, count, size))
            return false;
        if (fd < 0) {
            if (count)
                std::memcpy(out, memory + pos, size_t(count));
            return true;
        }
        while (count > 0) {
            int64_t n = OsReadAt(fd, out, size_t(count), pos);
            if (n <= 0)
                return false;
            out += n;
            pos += uint64_t(n);
            count -= uint64_t(n);
        }
        return true;
    }
};

int ArchiveHeaderSize(int version) {
    return version >= 6 ? 48 : version >= 4 ? 28 : 24;
}
int ArchiveFileEntrySize(int version) {
    return version >= 6 ? 64 : version >= 2 ? 44 : 40;
}
int ArchiveDirEntrySize(int version) {
    return version >= 6 ? 32 : 16;
}

void ArchiveDeriveKey(const char* keyString, uint8_t key[ARCHIVE_KEY_SIZE]) {
    size_t length = keyString ? std::strlen(keyString) : 0;
    for (int i = 0; i < ARCHIVE_KEY_SIZE; ++i) {
        uint8_t raw = length ? uint8_t(keyString[size_t(i) % length]) : KEY_FILLER;
        key[i] = TransformKeyByte(i, raw);
    }
}

void ArchiveAlternativeKey(uint8_t key[ARCHIVE_KEY_SIZE]) {
    std::memset(key, ALTERNATIVE_KEY_BYTE, ARCHIVE_KEY_SIZE);
}

void ArchiveScramble(uint8_t* data, size_t size, const uint8_t key[ARCHIVE_KEY_SIZE],
                     uint64_t base) {
    size_t k = size_t(base % ARCHIVE_KEY_SIZE);
    for (size_t i = 0; i < size; ++i) {
        data[i] ^= key[k];
        if (++k == ARCHIVE_KEY_SIZE)
            k = 0;
    }
}

bool ArchiveIsLeadByte(int codePage, uint8_t b) {
    switch (codePage) {
        case 932:
            return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        case 936:
        case 949:
        case 950:
            return b >= 0x81 && b <= 0xFE;
        default:
            return false;
    }
}

ArchiveNameKey MakeArchiveNameKey(const char* name, size_t length, int codePage) {
    ArchiveNameKey k;
    size_t units = (length + 4) / 4;
    if (units > 0xFFFF)
        units = 0xFFFF;  // longer than any table can hold: never found
    k.units = uint16_t(units);
    k.upper.assign(units * 4, 0);
    size_t n = length < units * 4 ? length : units * 4 - 1;
    for (size_t i = 0; i < n; ++i) {
        auto c = uint8_t(name[i]);
        if (ArchiveIsLeadByte(codePage, c) && i + 1 < n) {
            k.upper[i] = c;
            k.upper[i + 1] = uint8_t(name[i + 1]);
            ++i;
            continue;
        }
        k.upper[i] = (c >= 'a' && c <= 'z') ? uint8_t(c - 'a' + 'A') : c;
    }
    uint32_t sum = 0;
    for (uint8_t c : k.upper)
        sum += c;
    k.parity = uint16_t(sum);
    return k;
}

namespace {

// Runs the codes from packed[9] to packed[end]. The first pass (kWrite false) only
// checks them against the decoded size, so nothing is allocated for a stream that
// claims more than it holds; the second pass writes the bytes.
template <bool kWrite>
bool RunCodes(const uint8_t* packed, size_t end, uint8_t marker, size_t limit, uint8_t* dst) {
    size_t in = 9;
    size_t pos = 0;
    while (in < end) {
        const uint8_t c = packed[in++];
        if (c != marker) {
            if (pos >= limit)
                return false;
            if (kWrite)
                dst[pos] = c;
            ++pos;
            continue;
        }
        if (in >= end)
            return false;
        const uint8_t x = packed[in++];
        if (x == marker) {
            if (pos >= limit)
                return false;
            if (kWrite)
                dst[pos] = marker;
            ++pos;
            continue;
        }
        const unsigned y = x > marker ? x - 1u : x;
        size_t length = y >> 3;
        if (y & 4) {
            if (in >= end)
                return false;
            length += size_t(packed[in++]) << 5;
        }
        length += 4;
        const unsigned distanceBytes = (y & 3) + 1;
        if (distanceBytes > 3 || end - in < distanceBytes)
            return false;
        size_t distance = 0;
        for (unsigned i = 0; i < distanceBytes; ++i)
            distance |= size_t(packed[in++]) << (8 * i);
        distance += 1;
        if (distance > pos || length > limit - pos)
            return false;
        if (kWrite) {
            const uint8_t* from = dst + pos - distance;
            if (distance >= length) {
                std::memcpy(dst + pos, from, length);
            } else {
                for (size_t i = 0; i < length; ++i)
                    dst[pos + i] = from[i];  // repeats a pattern
            }
        }
        pos += length;
    }
    return pos == limit;
}

bool DecodeInto(const uint8_t* packed, size_t packedSize, uint64_t expectedSize,
                std::vector<uint8_t>* out) {
    if (packedSize < 9)
        return false;
    const uint64_t decodedSize = Read32(packed);
    const uint64_t encodedSize = Read32(packed + 4);
    const uint8_t marker = packed[8];
    if (decodedSize != expectedSize || encodedSize < 9 || encodedSize > packedSize)
        return false;
    const size_t end = size_t(encodedSize);
    const size_t limit = size_t(decodedSize);
    if (!RunCodes<false>(packed, end, marker, limit, nullptr))
        return false;
    out->resize(limit);
    return RunCodes<true>(packed, end, marker, limit, out->data());
}

}  // namespace

bool ArchiveDecode(const uint8_t* packed, size_t packedSize, uint64_t expectedSize,
                   std::vector<uint8_t>* out) {
    out->clear();
    if (DecodeInto(packed, packedSize, expectedSize, out))
        return true;
    out->clear();
    return false;
}

// ---- Opening an archive: header and table block.

namespace {

// Reads the header with one key. False when the signature or version does not show.
bool ReadHeader(Archive* a, const uint8_t key[ARCHIVE_KEY_SIZE], uint64_t* tableBlockSize,
                uint64_t* nameTableStart) {
    uint8_t h[48];
    if (!a->ReadAt(0, h, 4))
        return false;
    ArchiveScramble(h, 4, key, 0);
    const int version = int(h[2] | h[3] << 8);
    if (h[0] != 'D' || h[1] != 'X' || version > ARCHIVE_MAX_VERSION)
        return false;
    const int headerSize = ArchiveHeaderSize(version);
    if (!a->ReadAt(4, h + 4, uint64_t(headerSize - 4)))
        return false;
    ArchiveScramble(h + 4, size_t(headerSize - 4), key, 4);

    a->version = version;
    std::memcpy(a->key, key, ARCHIVE_KEY_SIZE);
    *tableBlockSize = Read32(h + 4);
    if (version >= 6) {
        a->dataStart = Read64(h + 8);
        *nameTableStart = Read64(h + 16);
        a->fileTableOffset = Read64(h + 24);
        a->dirTableOffset = Read64(h + 32);
        const uint64_t codePage = Read32(h + 40);
        const uint64_t flags = Read32(h + 44);
        a->codePage = flags ? ARCHIVE_DEFAULT_CODE_PAGE : int(codePage);
    } else {
        a->dataStart = Read32(h + 8);
        *nameTableStart = Read32(h + 12);
        a->fileTableOffset = Read32(h + 16);
        a->dirTableOffset = Read32(h + 20);
        a->codePage = version >= 4 ? int(Read32(h + 24)) : ARCHIVE_DEFAULT_CODE_PAGE;
    }
    return true;
}

std::shared_ptr<const Archive> FinishOpen(std::shared_ptr<Archive> a,
                                          const uint8_t derivedKey[ARCHIVE_KEY_SIZE]) {
    uint8_t key[ARCHIVE_KEY_SIZE];
    std::memcpy(key, derivedKey, ARCHIVE_KEY_SIZE);
    uint64_t tableBlockSize = 0;
    uint64_t nameTableStart = 0;
    if (!ReadHeader(a.get(), key, &tableBlockSize, &nameTableStart)) {
        ArchiveAlternativeKey(key);
        if (!ReadHeader(a.get(), key, &tableBlockSize, &nameTableStart))
            return nullptr;
    }
    // The table block must lie inside the file, the three tables in that order inside
    // the block, with room for at least the root directory.
    if (!FitsIn(nameTableStart, tableBlockSize, a->size))
        return nullptr;
    if (a->fileTableOffset > a->dirTableOffset || a->dirTableOffset > tableBlockSize)
        return nullptr;
    if (tableBlockSize - a->dirTableOffset < uint64_t(ArchiveDirEntrySize(a->version)))
        return nullptr;
    if (a->dataStart > a->size)
        return nullptr;

    a->tables.resize(size_t(tableBlockSize));
    if (!a->ReadAt(nameTableStart, a->tables.data(), tableBlockSize))
        return nullptr;
    ArchiveScramble(a->tables.data(), a->tables.size(), a->key,
                    a->version >= 5 ? 0 : nameTableStart);
    return a;
}

}  // namespace

std::shared_ptr<const Archive> OpenArchiveFile(const std::string& path, const char* keyString) {
    int fd = OsOpenRead(path.c_str());
    if (fd < 0)
        return nullptr;
    auto a = std::make_shared<Archive>();
    a->fd = fd;
    int64_t end = OsFileSize(fd);
    if (end < 0)
        return nullptr;
    a->size = uint64_t(end);
    uint8_t key[ARCHIVE_KEY_SIZE];
    ArchiveDeriveKey(keyString, key);
    return FinishOpen(std::move(a), key);
}

std::shared_ptr<const Archive> OpenArchiveMemory(const uint8_t* data, size_t size,
                                                 const char* keyString) {
    auto a = std::make_shared<Archive>();
    a->memory = data;
    a->size = size;
    uint8_t key[ARCHIVE_KEY_SIZE];
    ArchiveDeriveKey(keyString, key);
    return FinishOpen(std::move(a), key);
}

std::shared_ptr<const Archive> OpenArchiveMemoryWithKey(const uint8_t* data, size_t size,
                                                        const uint8_t key[ARCHIVE_KEY_SIZE]) {
    auto a = std::make_shared<Archive>();
    a->memory = data;
    a->size = size;
    return FinishOpen(std::move(a), key);
}

int ArchiveVersion(const Archive& archive) {
    return archive.version;
}

// ---- Walking the tables. Every accessor checks its range inside its own table.

namespace {

struct FileEntry {
    uint64_t nameOffset = 0;
    uint64_t attributes = 0;
    uint64_t dataOffset = 0;
    uint64_t dataSize = 0;
    uint64_t packedSize = ARCHIVE_NOT_PACKED;
    bool IsDirectory() const { return (attributes & ARCHIVE_ATTR_DIRECTORY) != 0; }
};

struct DirEntry {
    uint64_t parent = 0;
    uint64_t count = 0;
    uint64_t first = 0;
};

constexpr uint64_t ALL_BITS_32 = 0xFFFFFFFFu;

// A 4-byte or (wide) 8-byte field at pos in the table block.
uint64_t FieldAt(const Archive& a, uint64_t pos, bool wide) {
    return wide ? Read64(a.tables.data() + pos) : Read32(a.tables.data() + pos);
}

bool GetFileEntry(const Archive& a, uint64_t offset, FileEntry* e) {
    const uint64_t tableSize = a.dirTableOffset - a.fileTableOffset;
    const uint64_t entrySize = uint64_t(ArchiveFileEntrySize(a.version));
    if (!FitsIn(offset, entrySize, tableSize))
        return false;
    const uint64_t p = a.fileTableOffset + offset;
    if (a.version >= 6) {
        e->nameOffset = FieldAt(a, p, true);
        e->attributes = FieldAt(a, p + 8, true);
        e->dataOffset = FieldAt(a, p + 40, true);
        e->dataSize = FieldAt(a, p + 48, true);
        e->packedSize = FieldAt(a, p + 56, true);
    } else {
        e->nameOffset = FieldAt(a, p, false);
        e->attributes = FieldAt(a, p + 4, false);
        e->dataOffset = FieldAt(a, p + 32, false);
        e->dataSize = FieldAt(a, p + 36, false);
        e->packedSize = ARCHIVE_NOT_PACKED;
        if (a.version >= 2) {
            uint64_t packed = FieldAt(a, p + 40, false);
            if (packed != ALL_BITS_32)
                e->packedSize = packed;
        }
    }
    return true;
}

bool GetDirEntry(const Archive& a, uint64_t offset, DirEntry* d) {
    const uint64_t tableSize = a.tables.size() - a.dirTableOffset;
    const uint64_t entrySize = uint64_t(ArchiveDirEntrySize(a.version));
    if (!FitsIn(offset, entrySize, tableSize))
        return false;
    const uint64_t p = a.dirTableOffset + offset;
    const bool wide = a.version >= 6;
    const uint64_t field = wide ? 8 : 4;
    d->parent = FieldAt(a, p + field, wide);
    if (!wide && d->parent == ALL_BITS_32)
        d->parent = ~uint64_t(0);
    d->count = FieldAt(a, p + 2 * field, wide);
    d->first = FieldAt(a, p + 3 * field, wide);
    // A directory's entries lie one after another inside the file table.
    const uint64_t fileTableSize = a.dirTableOffset - a.fileTableOffset;
    const uint64_t fileEntrySize = uint64_t(ArchiveFileEntrySize(a.version));
    if (d->first > fileTableSize || d->count > (fileTableSize - d->first) / fileEntrySize)
        return false;
    return true;
}

// The name record at offset in the name table: units, parity, the upper-case form and
// the name as written. Null when it does not fit the name table.
const uint8_t* GetName(const Archive& a, uint64_t offset, uint16_t* units) {
    const uint64_t tableSize = a.fileTableOffset;
    if (!FitsIn(offset, 4, tableSize))
        return nullptr;
    const uint8_t* p = a.tables.data() + offset;
    *units = uint16_t(p[0] | p[1] << 8);
    if (!FitsIn(offset + 4, uint64_t(*units) * 8, tableSize))
        return nullptr;
    return p;
}

bool NameMatches(const Archive& a, const FileEntry& e, const ArchiveNameKey& key) {
    uint16_t units = 0;
    const uint8_t* p = GetName(a, e.nameOffset, &units);
    if (!p || units != key.units)
        return false;
    if (uint16_t(p[2] | p[3] << 8) != key.parity)
        return false;
    return std::memcmp(p + 4, key.upper.data(), key.upper.size()) == 0;
}

// The name as originally written, without its padding.
std::string OriginalName(const Archive& a, const FileEntry& e) {
    uint16_t units = 0;
    const uint8_t* p = GetName(a, e.nameOffset, &units);
    if (!p)
        return std::string();
    const char* s = reinterpret_cast<const char*>(p + 4 + size_t(units) * 4);
    return std::string(s, strnlen(s, size_t(units) * 4));
}

bool ReadEntryData(const Archive& a, const FileEntry& e, std::vector<uint8_t>* out) {
    const bool packed = e.packedSize != ARCHIVE_NOT_PACKED;
    const uint64_t stored = packed ? e.packedSize : e.dataSize;
    if (!FitsIn(a.dataStart, e.dataOffset, a.size))
        return false;
    const uint64_t pos = a.dataStart + e.dataOffset;
    if (!FitsIn(pos, stored, a.size))
        return false;
    std::vector<uint8_t> bytes(static_cast<size_t>(stored));
    if (!a.ReadAt(pos, bytes.data(), stored))
        return false;
    ArchiveScramble(bytes.data(), bytes.size(), a.key, a.version >= 5 ? e.dataSize : pos);
    if (!packed) {
        *out = std::move(bytes);
        return true;
    }
    return ArchiveDecode(bytes.data(), bytes.size(), e.dataSize, out);
}

}  // namespace

bool ArchiveReadFile(const Archive& a, const char* innerPath, std::vector<uint8_t>* out,
                     bool* listed) {
    out->clear();
    if (listed)
        *listed = false;
    DirEntry dir;
    uint64_t dirOffset = 0;  // the root is the first directory entry
    if (!GetDirEntry(a, dirOffset, &dir))
        return false;
    const uint64_t entrySize = uint64_t(ArchiveFileEntrySize(a.version));

    const char* p = innerPath;
    while (true) {
        while (*p == '/' || *p == '\\')
            ++p;
        if (!*p)
            return false;  // the path names a directory
        const char* start = p;
        while (*p && *p != '/' && *p != '\\')
            ++p;
        const size_t length = size_t(p - start);
        const bool last = *p == '\0';  // a trailing separator asks for a directory

        if (length == 1 && start[0] == '.') {
            if (last)
                return false;
            continue;
        }
        if (length == 2 && start[0] == '.' && start[1] == '.') {
            if (last || dir.parent == ~uint64_t(0))
                return false;
            dirOffset = dir.parent;
            if (!GetDirEntry(a, dirOffset, &dir))
                return false;
            continue;
        }

        const ArchiveNameKey key = MakeArchiveNameKey(start, length, a.codePage);
        FileEntry found;
        bool hit = false;
        for (uint64_t i = 0; i < dir.count && !hit; ++i) {
            FileEntry e;
            if (!GetFileEntry(a, dir.first + i * entrySize, &e))
                return false;
            if (NameMatches(a, e, key)) {
                found = e;
                hit = true;
            }
        }
        if (!hit || found.IsDirectory() != !last)
            return false;
        if (last) {
            if (listed)
                *listed = true;
            return ReadEntryData(a, found, out);
        }
        dirOffset = found.dataOffset;
        if (!GetDirEntry(a, dirOffset, &dir))
            return false;
    }
}

std::vector<std::string> ArchiveListFiles(const Archive& a) {
    std::vector<std::string> files;
    const uint64_t entrySize = uint64_t(ArchiveFileEntrySize(a.version));
    // Each visit costs one unit; a well-formed archive visits every entry once, so
    // more visits than entries means the tables loop.
    uint64_t budget = (a.dirTableOffset - a.fileTableOffset) / entrySize + 1;
    struct Pending {
        uint64_t dirOffset;
        std::string prefix;
        int depth;
    };
    std::vector<Pending> stack{{0, std::string(), 0}};
    while (!stack.empty()) {
        Pending here = std::move(stack.back());
        stack.pop_back();
        DirEntry dir;
        if (here.depth > 64 || !GetDirEntry(a, here.dirOffset, &dir))
            continue;
        for (uint64_t i = 0; i < dir.count; ++i) {
            if (budget == 0)
                return files;
            --budget;
            FileEntry e;
            if (!GetFileEntry(a, dir.first + i * entrySize, &e))
                break;
            std::string name = here.prefix + OriginalName(a, e);
            if (e.IsDirectory())
                stack.push_back({e.dataOffset, name + "/", here.depth + 1});
            else
                files.push_back(std::move(name));
        }
    }
    return files;
}
