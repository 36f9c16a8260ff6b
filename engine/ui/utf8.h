#pragma once
// UTF-8 helpers for text that counts characters (code points), not bytes:
// name limits, caret moves, glyph lookup.

#include <cstddef>
#include <string>
#include <string_view>

namespace tp::utf8 {

// Decodes the code point that starts at byte `i` and moves `i` past it. A byte
// that does not start a valid sequence decodes as U+FFFD and moves one byte, so
// every byte of a damaged string still counts as one character.
char32_t decode(std::string_view s, size_t& i);
void append(std::string& out, char32_t cp);
// Number of code points.
size_t length(std::string_view s);
// Byte offset of the code point at index `n` (the byte length when n is past the end).
size_t byteOffset(std::string_view s, size_t n);
// The first `n` code points.
std::string_view prefix(std::string_view s, size_t n);

}  // namespace tp::utf8
