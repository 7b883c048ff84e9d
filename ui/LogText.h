#pragma once

#include <QString>
#include <string_view>

namespace quarvel {

// Log lines as the viewer shows them: decoded (bytes that are not valid
// UTF-8 as replacement characters), with tab characters expanded to tab
// stops every kLogTabColumns characters, and every other control character
// of a name shown as its picture (see ControlPictures), so an ESC or a line
// feed in a file name shows instead of acting.
inline constexpr int kLogTabColumns = 8;

QString expandTabs(const QString& text);
QString logLineDisplay(std::string_view line);

} // namespace quarvel
