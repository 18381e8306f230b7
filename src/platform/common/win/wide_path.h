#pragma once
// UTF-8 paths, as the game and SDL hold them, to and from the UTF-16 that Windows' wide
// functions take: the narrow ones read bytes in the ANSI code page, which cannot name a
// folder outside it and reads UTF-8 as something else.

#include <string>

// The UTF-16 of a UTF-8 string; bytes that are not UTF-8 become U+FFFD.
std::wstring WideFromUtf8(const char* utf8);

// The UTF-8 of a UTF-16 string; a lone surrogate becomes U+FFFD.
std::string Utf8FromWide(const wchar_t* wide);
