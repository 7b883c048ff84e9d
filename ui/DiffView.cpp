/*
 * Renders a diff coloured with terminal escape sequences into a read-only plain-text view.
 * diffFormats builds the formats from the current palette. showDiff walks the bytes and inserts
 * each stretch of text with the format that the last escape codes chose.
 */
#include "ui/DiffView.h"

#include "ui/ByteText.h"

#include <QFontDatabase>
#include <QPalette>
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

// The changed lines keep black text on their light backgrounds under any
// colour scheme; the hunk lines take a blue that shows on the view's base.
DiffFormats diffFormats(const QPalette& palette)
{
    // plain stays an empty format, so the text is drawn the way the view draws it by default.
    DiffFormats formats;
    formats.bold.setFontWeight(QFont::Bold);
    // A lightness below 128 counts as a dark base: a base of lightness 40 picks the lighter blue.
    const bool dark = palette.color(QPalette::Base).lightness() < 128;
    formats.hunk.setForeground(dark ? QColor(0x6c, 0xb6, 0xff) : QColor(0x00, 0x55, 0xaa));
    formats.removed.setBackground(QColor(0xff, 0xe0, 0xe0));
    formats.removed.setForeground(Qt::black);
    formats.added.setBackground(QColor(0xe0, 0xff, 0xe0));
    formats.added.setForeground(Qt::black);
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
    // Formats are read from the palette on each call, so a changed colour scheme applies from the
    // next diff on.
    const DiffFormats formats = diffFormats(palette());
    clear();
    QTextCursor cursor(document());
    QTextCharFormat line = formats.plain;
    bool changed = false;
    // The changed-bytes highlight is laid over the line's format: after code 7 inside an added
    // line, the text keeps that format but is bold black on yellow.
    const auto current = [&] {
        QTextCharFormat format = line;
        if (changed) {
            format.setFontWeight(QFont::Bold);
            format.setBackground(QColor(0xff, 0xe8, 0x70));
            format.setForeground(Qt::black);
        }
        return format;
    };
    std::size_t at = 0;
    while (at < coloured.size()) {
        const std::size_t escape = coloured.find('\x1b', at);
        // When no ESC is left, npos makes this the whole rest of the text.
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
        // An ESC with no "m" after it ends the rendering there.
        if (end == std::string_view::npos)
            break;
        // The code sits between "ESC[" and "m": "\x1b[31m" gives "31".
        const std::string_view code = coloured.substr(escape + 2, end - escape - 2);
        // An empty code ("\x1b[m") resets both the line format and the highlight; codes not listed
        // below change nothing.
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
    // Leaves the view at the diff's first line instead of its end.
    moveCursor(QTextCursor::Start);
}

} // namespace quarvel
