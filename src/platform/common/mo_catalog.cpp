// The .mo catalogue reader: header and string tables checked against the file's
// size, then an index sorted by key for binary search. Format: a magic number in the
// file's byte order, a revision, the number of strings, the offsets of the original
// and translation tables (pairs of length and offset) and of an optional hash table,
// which is not needed here.
#include "platform/common/mo_catalog.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t MO_MAGIC = 0x950412de;
constexpr uint32_t MO_MAGIC_SWAPPED = 0xde120495;
constexpr size_t MO_HEADER_SIZE = 28;
constexpr char CONTEXT_SEPARATOR = '\x04';

uint32_t ReadWord(const uint8_t* p, bool bigEndian) {
    if (bigEndian)
        return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

// Compares a stored key (context EOT msgid, or msgid alone) with the pair asked for,
// byte by byte as unsigned values, without joining the pair.
int CompareKey(std::string_view key, std::string_view context, std::string_view msgid) {
    size_t k = 0;
    auto step = [&](unsigned char want) -> int {
        if (k == key.size())
            return -1;
        const unsigned char have = static_cast<unsigned char>(key[k++]);
        return have < want ? -1 : have > want ? 1 : 0;
    };
    if (!context.empty()) {
        for (char c : context)
            if (int d = step(static_cast<unsigned char>(c)))
                return d;
        if (int d = step(static_cast<unsigned char>(CONTEXT_SEPARATOR)))
            return d;
    }
    for (char c : msgid)
        if (int d = step(static_cast<unsigned char>(c)))
            return d;
    return k == key.size() ? 0 : 1;
}

}  // namespace

void MoCatalog::Clear() {
    bytes_.clear();
    messages_.clear();
}

bool MoCatalog::Load(const void* data, size_t size) {
    Clear();
    const auto* p = static_cast<const uint8_t*>(data);
    if (!p || size < MO_HEADER_SIZE || size > 0xffffffffu)
        return false;
    const uint32_t magic = ReadWord(p, false);
    if (magic != MO_MAGIC && magic != MO_MAGIC_SWAPPED)
        return false;
    const bool big = magic == MO_MAGIC_SWAPPED;
    const uint32_t revision = ReadWord(p + 4, big);
    if ((revision >> 16) > 1)
        return false;
    const uint64_t count = ReadWord(p + 8, big);
    const uint64_t originals = ReadWord(p + 12, big);
    const uint64_t translations = ReadWord(p + 16, big);
    if (count > size / 8 || originals + count * 8 > size || translations + count * 8 > size)
        return false;

    bytes_.assign(p, p + size);
    messages_.reserve(size_t(count));
    // A string is usable when it lies inside the file and the byte after it is NUL.
    auto fits = [&](uint64_t offset, uint64_t length) {
        return offset + length < size && p[offset + length] == 0;
    };
    for (uint64_t i = 0; i < count; ++i) {
        const uint8_t* o = p + originals + i * 8;
        const uint8_t* t = p + translations + i * 8;
        const uint32_t keyLength = ReadWord(o, big), keyOffset = ReadWord(o + 4, big);
        const uint32_t textLength = ReadWord(t, big), textOffset = ReadWord(t + 4, big);
        if (keyLength == 0 || !fits(keyOffset, keyLength) || !fits(textOffset, textLength))
            continue;
        // The key of a plural entry holds the plural form after a NUL; the translation
        // holds its forms one after another. Both are cut at the first NUL.
        Message m{keyOffset, uint32_t(std::strlen(reinterpret_cast<const char*>(p + keyOffset))),
                  textOffset, uint32_t(std::strlen(reinterpret_cast<const char*>(p + textOffset)))};
        if (m.keyLength == 0)
            continue;  // the header, or a key that is empty before its first NUL
        messages_.push_back(m);
    }
    auto key = [this](const Message& m) {
        return std::string_view(reinterpret_cast<const char*>(bytes_.data() + m.keyOffset),
                                m.keyLength);
    };
    std::stable_sort(messages_.begin(), messages_.end(),
                     [&](const Message& a, const Message& b) { return key(a) < key(b); });
    // Equal keys in a damaged file: the first one stands.
    messages_.erase(
        std::unique(messages_.begin(), messages_.end(),
                    [&](const Message& a, const Message& b) { return key(a) == key(b); }),
        messages_.end());
    return true;
}

const char* MoCatalog::Find(const char* context, const char* msgid) const {
    if (!msgid || !*msgid)
        return nullptr;
    const std::string_view ctx = context ? context : "";
    const std::string_view id = msgid;
    size_t lo = 0, hi = messages_.size();
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        const Message& m = messages_[mid];
        const std::string_view key(reinterpret_cast<const char*>(bytes_.data() + m.keyOffset),
                                   m.keyLength);
        const int d = CompareKey(key, ctx, id);
        if (d == 0)
            return m.textLength ? reinterpret_cast<const char*>(bytes_.data() + m.textOffset)
                                : nullptr;
        if (d < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return nullptr;
}

size_t MoCatalog::Count() const {
    return messages_.size();
}

MoCatalog::Entry MoCatalog::At(size_t i) const {
    Entry e;
    if (i >= messages_.size())
        return e;
    const Message& m = messages_[i];
    const std::string_view key(reinterpret_cast<const char*>(bytes_.data() + m.keyOffset),
                               m.keyLength);
    const size_t sep = key.find(CONTEXT_SEPARATOR);
    if (sep == std::string_view::npos) {
        e.msgid = key;
    } else {
        e.hasContext = true;
        e.context = key.substr(0, sep);
        e.msgid = key.substr(sep + 1);
    }
    e.msgstr =
        std::string_view(reinterpret_cast<const char*>(bytes_.data() + m.textOffset), m.textLength);
    return e;
}
