/*
 * Turns a logged line into the text the viewer shows, with each tab turned into spaces up to the
 * next stop.
 */
#include "ui/LogText.h"

#include "ui/ByteText.h"
#include "ui/ControlPictures.h"

namespace quarvel {

QString expandTabs(const QString& text)
{
    if (!text.contains(u'\t'))
        return text;
    QString expanded;
    expanded.reserve(text.size() + kLogTabColumns);
    // The column is the expanded length so far: in "ab\tc" the tab adds 6 spaces and c lands at
    // column 8.
    for (const QChar c : text) {
        if (c == u'\t')
            expanded.append(QString(kLogTabColumns - expanded.size() % kLogTabColumns, u' '));
        else
            expanded.append(c);
    }
    return expanded;
}

QString logLineDisplay(std::string_view line)
{
    // Tabs have to expand first, or withControlPictures would turn each one into U+2409.
    return withControlPictures(expandTabs(decodeBytes(line)));
}

} // namespace quarvel
