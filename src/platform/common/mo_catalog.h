#pragma once
// A compiled gettext catalogue (.mo, as msgfmt writes it) held in memory: every
// translation of one language, looked up by context and original text. The bytes come
// from outside and are checked whole when the catalogue is made, so a damaged file
// yields an empty or partial catalogue, never a read outside it. Lookups allocate
// nothing.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class MoCatalog {
public:
    // Takes the file's bytes. False (and an empty catalogue) when they are not a
    // catalogue: a wrong magic number, an unknown major revision, or tables that do
    // not fit in the file. Entries whose strings lie outside the file or lack their
    // terminating NUL are dropped; the rest stay usable.
    bool Load(const void* bytes, size_t size);
    void Clear();

    // The translation of msgid in context (nullptr or "" for none), NUL-terminated
    // UTF-8; nullptr when the catalogue has no such entry or its translation is empty.
    // Of a plural entry, the first form.
    const char* Find(const char* context, const char* msgid) const;

    // Entries that are real messages (the header, whose msgid is empty, excluded).
    size_t Count() const;
    struct Entry {
        std::string_view context;  // empty when the message has none
        bool hasContext = false;   // the key holds a context, empty or not
        std::string_view msgid;
        std::string_view msgstr;  // first form of a plural entry
    };
    Entry At(size_t i) const;

private:
    struct Message {
        uint32_t keyOffset, keyLength;    // msgctxt EOT msgid, as the file stores it
        uint32_t textOffset, textLength;  // first form of the translation
    };
    std::vector<uint8_t> bytes_;
    std::vector<Message> messages_;  // sorted by key, the header left out
};
