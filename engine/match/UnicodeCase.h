#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quarvel {

// True when Unicode lower-casing can be done: ICU's library is loaded at
// the first call (not before, so runs that never ask start without it).
// Otherwise false, with the dynamic linker's reason in `error`.
bool unicodeCaseReady(std::string& error);

// True when `text` is well-formed UTF-8: no stray continuation bytes, no
// overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view text);

// The text lower-cased by Unicode's rules (ICU, root locale), stretch by
// stretch of valid UTF-8; bytes that are not valid UTF-8 stay as they are.
// The byte length may change (Ä is two bytes, İ lower-cases to three).
std::string lowerUnicode(std::string_view text);
// The same, upper-cased (ß becomes SS).
std::string upperUnicode(std::string_view text);

// True when `text` (not empty) starts with a valid UTF-8 letter; `length` is
// set to the bytes of its first character (1 for a byte that begins no valid
// sequence).
bool startsWithUnicodeLetter(std::string_view text, std::size_t& length);

} // namespace quarvel
