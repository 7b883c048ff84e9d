#pragma once

#include "engine/Confirmation.h"
#include "ui/DialogLayout.h"

#include <QDialog>

class QPushButton;

namespace quarvel {

class MessageText;

// "Confirm Operation": asks whether one operation may go ahead, with the
// answers "Yes" (the default), "Yes All", "No" and "Cancel All". The
// message puts the action and each path on lines of their own (the text of
// confirmMessage); a control character inside a path shows as its picture
// (see ControlPictures), so a line feed in a name breaks no line. The message
// is always readable in full: a long path wraps at any character, and the
// dialog grows to show every line. Closing the dialog any other way than by a button (Esc, Alt+F4,
// the application quitting) answers No, so that no file changes without a clear yes.
class ConfirmDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ConfirmDialog(QWidget* parent);

    // Shows the dialog modally and returns the answer once it has closed.
    // With `changes` (the file's diff), a "Show Changes" button below the
    // answers opens them.
    ConfirmResult ask(const ConfirmationQuestion& question, const QString& changes = {});
    static QString questionText(const ConfirmationQuestion& question);

    void reject() override;

private:
    QPushButton* addButton(const char* name, const char* text, DialogRect rect,
                           ConfirmResult answer);
    void fitToMessage();
    void offerChanges(const QString& changes);

    DialogLayout m_layout;
    MessageText* m_message;
    QList<QPushButton*> m_buttons;
    QPushButton* m_showChanges;
    ConfirmResult m_answer = ConfirmResult::No;
};

} // namespace quarvel
