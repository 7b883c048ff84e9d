#pragma once

#include <QPlainTextEdit>
#include <string_view>

namespace quarvel {

// A read-only view of a unified diff, in a fixed-width font: old lines on
// red, new lines on green, hunk headers in blue, and the bytes that changed
// within a line in bold on yellow. It takes the diff as DiffPrinter writes
// it in colour and turns the escape sequences into formats; the text a
// screen reader reads is the plain diff.
class DiffView : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit DiffView(QWidget* parent);

    // `coloured`: the bytes of a diff written with DiffStyle::colour.
    void showDiff(std::string_view coloured);
};

} // namespace quarvel
