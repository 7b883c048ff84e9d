#include "ui/DiffView.h"

#include "ui/ByteText.h"

#include <QFontDatabase>
#include <QTextCursor>

namespace quarvel {

namespace {

struct DiffFormats
{
    QTextCharFormat plain;
    QTextCharFormat bold;
    QTextCharFormat hunk;
    QTextCharFormat removed;
    QTextCharFormat added;
};

DiffFormats diffFormats()
{
    DiffFormats formats;
    formats.bold.setFontWeight(QFont::Bold);
    formats.hunk.setForeground(QColor(0x00, 0x55, 0xaa));
    formats.removed.setBackground(QColor(0xff, 0xe0, 0xe0));
    formats.added.setBackground(QColor(0xe0, 0xff, 0xe0));
    return formats;
}

} // namespace

DiffView::DiffView(QWidget* parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

void DiffView::showDiff(std::string_view coloured)
{
    static const DiffFormats formats = diffFormats();
    clear();
    QTextCursor cursor(document());
    QTextCharFormat line = formats.plain;
    bool changed = false;
    const auto current = [&] {
        QTextCharFormat format = line;
        if (changed) {
            format.setFontWeight(QFont::Bold);
            format.setBackground(QColor(0xff, 0xe8, 0x70));
        }
        return format;
    };
    std::size_t at = 0;
    while (at < coloured.size()) {
        const std::size_t escape = coloured.find('\x1b', at);
        const std::string_view text = coloured.substr(at, escape - at);
        if (!text.empty()) {
            // A CR is part of its line: shown as its picture, not as a break.
            QString shown = decodeBytes(text);
            shown.replace(QLatin1Char('\r'), QChar(0x240D));
            cursor.insertText(shown, current());
        }
        if (escape == std::string_view::npos)
            break;
        const std::size_t end = coloured.find('m', escape);
        if (end == std::string_view::npos)
            break;
        const std::string_view code = coloured.substr(escape + 2, end - escape - 2);
        if (code.empty())
            line = formats.plain, changed = false;
        else if (code == "1")
            line = formats.bold;
        else if (code == "36")
            line = formats.hunk;
        else if (code == "31")
            line = formats.removed;
        else if (code == "32")
            line = formats.added;
        else if (code == "7")
            changed = true;
        else if (code == "27")
            changed = false;
        at = end + 1;
    }
    moveCursor(QTextCursor::Start);
}

} // namespace quarvel
