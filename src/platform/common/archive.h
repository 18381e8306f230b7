#pragma once
// The asset archive: one file that stands in for a folder of assets. A header, the
// file data, then a table block of names, file entries and directories; every byte
// scrambled with a 12-byte key, each file optionally compressed. Everything read from
// an archive is untrusted: a damaged archive reads as missing files, never worse.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

constexpr int ARCHIVE_KEY_SIZE = 12;
constexpr int ARCHIVE_MAX_VERSION = 6;
constexpr uint32_t ARCHIVE_ATTR_DIRECTORY = 0x10;
// The packed size of a file that is stored without compression.
constexpr uint64_t ARCHIVE_NOT_PACKED = ~uint64_t(0);
// Code page of names when the archive names none (Shift-JIS, as the game's texts).
constexpr int ARCHIVE_DEFAULT_CODE_PAGE = 932;

// Header, file entry and directory entry sizes of a format version.
int ArchiveHeaderSize(int version);
int ArchiveFileEntrySize(int version);
int ArchiveDirEntrySize(int version);

// The 12 scrambling bytes for a key string: its first 12 bytes, a shorter string
// repeated, or the filler without a string (null or empty); each byte then goes
// through the fixed operation of its position.
void ArchiveDeriveKey(const char* keyString, uint8_t key[ARCHIVE_KEY_SIZE]);
// The alternative key tried when the derived one does not give the signature.
void ArchiveAlternativeKey(uint8_t key[ARCHIVE_KEY_SIZE]);
// XORs data[i] with key[(base + i) % 12]; applying it twice restores the bytes.
void ArchiveScramble(uint8_t* data, size_t size, const uint8_t key[ARCHIVE_KEY_SIZE],
                     uint64_t base);

// True for a byte that starts a two-byte character in the code page.
bool ArchiveIsLeadByte(int codePage, uint8_t byte);
// The upper-case search form of a name: ASCII a..z upper-cased, two-byte characters
// copied unchanged, zero-padded to 4 x units bytes; units is (length + 4) / 4 and
// parity the sum of the upper-case bytes modulo 65536.
struct ArchiveNameKey {
    std::vector<uint8_t> upper;  // 4 x units bytes
    uint16_t units = 0;
    uint16_t parity = 0;
};
ArchiveNameKey MakeArchiveNameKey(const char* name, size_t length, int codePage);

// Decodes a compressed file (9-byte header, then codes). False when the data is not
// a well-formed encoding of exactly expectedSize bytes.
bool ArchiveDecode(const uint8_t* packed, size_t packedSize, uint64_t expectedSize,
                   std::vector<uint8_t>* out);

// An opened archive: header values and the unscrambled table block, read-only once
// opened, so any number of threads may read from it at the same time.
struct Archive;

// Opens an archive file (or archive bytes held in memory, which must outlive the
// archive). Null when it is not an archive this key reads or its header or tables
// are damaged.
std::shared_ptr<const Archive> OpenArchiveFile(const std::string& path, const char* keyString);
std::shared_ptr<const Archive> OpenArchiveMemory(const uint8_t* data, size_t size,
                                                 const char* keyString);

// The same with the 12 scrambling bytes given as they are (the alternative key is
// still tried after them).
std::shared_ptr<const Archive> OpenArchiveMemoryWithKey(const uint8_t* data, size_t size,
                                                        const uint8_t key[ARCHIVE_KEY_SIZE]);

int ArchiveVersion(const Archive& archive);

// Reads the file at a path inside the archive ('\' or '/' separators, any letter
// case, '.' and '..' allowed). False when it is missing, is a directory, or its
// data is damaged; *listed (when given) tells whether the file itself was found.
bool ArchiveReadFile(const Archive& archive, const char* innerPath, std::vector<uint8_t>* out,
                     bool* listed = nullptr);

// Every file path in the archive ('/' separators, names as originally written).
// Walks at most the entries the tables hold, so damaged tables cannot loop.
std::vector<std::string> ArchiveListFiles(const Archive& archive);
