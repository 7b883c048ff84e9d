#pragma once

#include <QDialog>

namespace quarvel {

// "Changes": one file's unified diff, read-only in a fixed-width font, old
// lines on red, new lines on green, hunk headers in blue. Readable by a
// screen reader as plain text; Esc or Close closes it.
class ChangesDialog : public QDialog
{
    Q_OBJECT

public:
    ChangesDialog(const QString& diff, QWidget* parent);
};

} // namespace quarvel
