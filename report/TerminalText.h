#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quarvel {

// Text as the command line prints it on a terminal: every character a
// terminal would act on instead of showing becomes a visible escape, so a
// file name can neither drive the terminal (retitle it, clear it, move the
// cursor) nor split the line it is printed on.
//
//   TAB, LF, CR                       \t  \n  \r
//   any other C0 byte, DEL            \xNN   (lower-case hex: \x1b, \x07, \x7f)
//   C1 (U+0080..U+009F) as UTF-8      \u{NN} (\u{9b})
//   a byte that is not valid UTF-8    \xNN   (\xe9)
//   a backslash                       \\     (always doubled)
//
// As a backslash is always doubled, every backslash shown begins an escape,
// and no name can pass for another. Everything else, valid UTF-8
// included, is copied as it is.
void appendTerminalText(std::string& out, std::string_view text);
std::string terminalText(std::string_view text);

// In text that terminalText made: the first offset at or after `at` where a
// character or an escape begins (the text's size when none does), so a cut
// there never splits one.
std::size_t terminalTextBoundary(std::string_view shown, std::size_t at);

} // namespace quarvel
