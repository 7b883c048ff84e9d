// "Preview" and "Undo Last Run": the review of what the current settings
// would do, and the reversal of the last run from its journal.

#include "engine/UndoJob.h"
#include "platform/StateFolder.h"
#include "report/UndoLogWriter.h"
#include "ui/LogDialog.h"
#include "ui/MorphDialog.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QProgressBar>
#include <cerrno>

namespace quarvel {

namespace {

const char kUndoTitle[] =
    QT_TRANSLATE_NOOP("quarvel::MorphDialog", "Undo Last Run - File Morph Log");

void showMessage(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Information, MorphDialog::tr("Undo Last Run"), text,
                    QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("undoMessage"));
    box.exec();
}

// Asks once, with the number of operations to reverse.
bool confirmUndo(QWidget* parent, int operations)
{
    // Two texts rather than a plural form: English needs no translation file.
    const QString question =
        operations == 1
            ? MorphDialog::tr("Undo the last run? 1 operation will be reversed.")
            : MorphDialog::tr("Undo the last run? %1 operations will be reversed.").arg(operations);
    QMessageBox box(QMessageBox::Question, MorphDialog::tr("Undo Last Run"), question,
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setObjectName(QStringLiteral("undoQuestion"));
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

} // namespace

// Both shortcuts belong to the window, and none of its text fields takes
// them (Ctrl+Z would be the fields' own undo). "Preview" opens the review
// beside the window: one row per operation, checked before anything runs.
void MorphDialog::createActions()
{
    m_previewAction = new QAction(tr("&Preview"), this);
    m_previewAction->setObjectName(QStringLiteral("previewAction"));
    m_previewAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    m_previewAction->setToolTip(tr("Show what Morph Files would do, changing nothing"));
    connect(m_previewAction, &QAction::triggered, this, &MorphDialog::review);
    m_undoAction = new QAction(tr("&Undo Last Run..."), this);
    m_undoAction->setObjectName(QStringLiteral("undoAction"));
    m_undoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Z));
    m_undoAction->setToolTip(tr("Reverse the last run"));
    connect(m_undoAction, &QAction::triggered, this, &MorphDialog::undoLastRun);
    for (QAction* action : {m_previewAction, m_undoAction}) {
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
}

void MorphDialog::undoLastRun()
{
    if (m_running)
        return;
    const std::string state = stateFolder();
    int operations = 0;
    const Status found = lastRunOperations(state, operations);
    if (found.code() == ENOENT || (found && operations == 0)) {
        showMessage(this, tr("There is no run to undo."));
        return;
    }
    if (!found) {
        showMessage(this, found.code() == EBUSY
                              ? tr("The last run is still under way.")
                              : tr("The undo journal cannot be read: %1")
                                    .arg(QString::fromStdString(found.message())));
        return;
    }
    if (!confirmUndo(this, operations))
        return;
    m_undoLog.clear();
    UndoLogWriter writer(m_undoLog);
    UndoSummary summary;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    runUndo(state, m_fs, false, writer, summary);
    QApplication::restoreOverrideCursor();
    LogDialog dialog(m_undoLog, this, tr(kUndoTitle));
    dialog.setObjectName(QStringLiteral("undoLog"));
    dialog.exec();
}

} // namespace quarvel
