#pragma once

#include "engine/RunOptions.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace quarvel {

// File-name text rules. Names are byte strings, UTF-8 in practice: only
// ASCII A-Z are lower-cased (the byte length never changes), a byte inside a
// multi-byte UTF-8 sequence is never taken for a dot, and a match never
// starts inside such a sequence.

// The name with ASCII A-Z turned into a-z.
std::string lowerAscii(std::string_view text);

// True when the byte at `index` continues a multi-byte UTF-8 sequence that
// began before it (so a character cannot start there).
bool isInsideSequence(std::string_view text, std::size_t index);

// Offset of the last dot that is a character of its own, npos when none.
std::size_t lastDot(std::string_view name);

// lowerAscii, or lowerUnicode when `unicode`.
std::string lowerText(std::string_view text, bool unicode);

// The text in `style`, by ASCII rules or, with `unicode`, Unicode's. Title
// case starts a word at the text's start and after a space, "-", "_", "."
// or a run of digits (an apostrophe starts none: "d'été" is one word); the
// word's first letter is upper-cased and the rest lower-cased. By ASCII
// rules a non-ASCII character is a letter left as it is.
std::string styledText(std::string_view text, CaseStyle style, bool unicode);

// The name with its name part (before the last dot) and its extension part
// (the dot and what follows) in the styles `options` asks for. `wholeLower`:
// a lower-cased name part takes its extension part with it when that is
// left alone (the lower-case path's rule).
std::string styledNameParts(std::string_view name, const NameCaseOptions& options,
                            bool wholeLower = false);

} // namespace quarvel
