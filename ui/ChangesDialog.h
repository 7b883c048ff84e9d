#pragma once

#include <QDialog>

namespace quarvel {

// "Changes": one file's unified diff in a DiffView (old
// lines on red, new on green, changed bytes on yellow). Readable by a
// screen reader as plain text; Esc or Close closes it.
class ChangesDialog : public QDialog
{
    Q_OBJECT

public:
    ChangesDialog(const QString& diff, QWidget* parent);
};

} // namespace quarvel
