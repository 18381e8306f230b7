#pragma once
// Archives in the corpus are scrambled with an all-zero key, so their bytes are the
// plain format and the fuzzer's mutations act on fields, not on scrambled noise. The
// reader still tries the alternative key after it, as with any key.
#include <cstdint>

inline constexpr uint8_t FUZZ_KEY[12] = {};
