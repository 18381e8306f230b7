#pragma once
// Shift-JIS (code page 932) text, as the game writes every string it shows, decoded
// to Unicode code points for the font renderer. Nothing is allocated per call.

#include <cstddef>
#include <cstdint>

// Decodes the NUL-terminated text into at most maxOut code points; returns how many
// were written. A byte sequence that is not valid CP932 becomes U+FFFD and decoding
// goes on with the next byte. Not thread-safe: the main thread draws all text.
int SjisToCodepoints(const char* text, uint32_t* out, int maxOut);

// Converts the NUL-terminated text to NUL-terminated UTF-8 in out (outSize bytes,
// truncated at a character boundary). Returns the length without the NUL.
size_t SjisToUtf8(const char* text, char* out, size_t outSize);
