#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace quarvel {

// Control characters shown instead of obeyed, for texts that come from file
// names: a C0 character as its symbol in Unicode's Control Pictures block
// (U+2400 + its code: ESC as U+241B, TAB as U+2409, CR as U+240D), except
// LF, which shows as U+2424 (the newline symbol); DEL as U+2421; a C1
// character (U+0080..U+009F), which has no picture, as U+FFFD. Every other
// character stays. Each control is one UTF-16 unit and so is its picture:
// positions and lengths do not change.
QString withControlPictures(QString text);

// The same for a byte text (UTF-8 in practice), given back as UTF-8; bytes
// that are not valid UTF-8 come back as U+FFFD.
std::string controlPictureBytes(std::string_view bytes);

inline constexpr char16_t kNewlinePicture = u'\u2424';
inline constexpr char16_t kDeletePicture = u'\u2421';

} // namespace quarvel
