// Runs from the main dialog: "Morph Files", "View Log" and the window side
// of a run (progress, confirmation, summary).

#include "app/SettingsRun.h"
#include "engine/journal/JournalingFileSystem.h"
#include "platform/StateFolder.h"
#include "report/SummaryText.h"
#include "ui/ByteText.h"
#include "ui/ConfirmDialog.h"
#include "ui/LogDialog.h"
#include "ui/MorphDialog.h"
#include "ui/RunInputBlocker.h"

#include <QMessageBox>
#include <QProgressBar>

namespace quarvel {

namespace {

// The summary's CR LF breaks as the message box's line breaks.
QString summaryDisplay(const std::string& text)
{
    QString shown = decodeBytes(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

} // namespace

// Starts the run on its worker thread and returns; runEnded finishes it.
// While it runs the window keeps painting but takes no input: only the
// confirmation dialogs and the summary box can be acted on.
void MorphDialog::morphFiles()
{
    if (m_running)
        return;
    std::optional<CheckedRun> run = checkedRun();
    if (!run)
        return;
    startBlockedRun();
    // Every run from the window can be undone: it writes the journal as it goes.
    m_journal = std::make_unique<RunJournal>(stateFolder());
    m_journaled = std::make_unique<JournalingFileSystem>(m_fs, *m_journal);
    // Undo data that would pass its bound: the confirmation dialog asks.
    m_withoutUndoData = std::make_unique<WithoutUndoData>(m_run, &m_run);
    m_journaled->setWithoutUndoData(m_withoutUndoData.get());
    m_run.start(std::move(*run), *m_journaled);
}

// The window's side of the start of a run or a preview: no input while it
// goes, the progress bar shown.
void MorphDialog::startBlockedRun()
{
    m_running = true;
    m_inputBlocker = std::make_unique<RunInputBlocker>(this);
    m_controls.progress->setValue(0);
    m_controls.progress->setVisible(true);
}

// The run the controls describe, checked by the engine. A run it refuses
// (a bad expression, an output folder that cannot be made) never starts:
// the reason is shown instead.
std::optional<CheckedRun> MorphDialog::checkedRun()
{
    readControls();
    auto checked = checkRun(beginSettingsRun(m_settings), m_fs);
    if (auto* run = std::get_if<CheckedRun>(&checked))
        return std::move(*run);
    showRefusal(std::get<RunRefusal>(checked));
    return std::nullopt;
}

void MorphDialog::showRefusal(const RunRefusal& refusal)
{
    QString title = QStringLiteral("Regular Expression");
    QString text = QStringLiteral("The pattern or the replacement cannot be used as a regular "
                                  "expression:\n") +
                   decodeBytes(refusal.detail);
    const char* name = "expressionBox";
    if (refusal.reason == RunRefusal::Reason::NoOutputParent) {
        title = QStringLiteral("Output Folder");
        text = QStringLiteral("The output folder\n%1\ncannot be created: the folder above it "
                              "does not exist.")
                   .arg(decodeBytes(refusal.detail));
        name = "outputFolderBox";
    } else if (refusal.reason == RunRefusal::Reason::PatternConflict) {
        title = QStringLiteral("Pattern Options");
        text = decodeBytes(refusal.detail);
        name = "patternBox";
    } else if (refusal.reason == RunRefusal::Reason::BadTemplate) {
        title = tr("Rename To");
        text = tr("The Rename to template cannot be used:") + QLatin1Char('\n') +
               decodeBytes(refusal.detail);
        name = "templateBox";
    }
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, this);
    box.setObjectName(QLatin1String(name));
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void MorphDialog::runEnded(const RunSummary& summary)
{
    m_lastRun = summary;
    m_journaled.reset();
    m_withoutUndoData.reset();
    m_journal.reset();
    m_controls.progress->setVisible(false);
    noteRunInHistories(m_settings, {m_maskHistory, m_maskList, m_patternHistory, m_patternList,
                                    m_excludeHistory, m_excludeList});
    // A run stopped for a close ends without the summary box.
    if (!m_closeRequested)
        showSummary(summaryText(summary, m_settings.Mask));
    m_inputBlocker.reset();
    m_running = false;
    if (m_closeRequested)
        closeStep();
}

void MorphDialog::viewLog()
{
    LogDialog dialog(m_log, this);
    dialog.exec();
}

ConfirmResult MorphDialog::askOnGuiThread(const ConfirmationQuestion& question,
                                          const std::string& changes)
{
    ConfirmDialog dialog(this);
    return dialog.ask(question, decodeBytes(changes));
}

void MorphDialog::showRunProgress(int position)
{
    m_controls.progress->setValue(position);
}

void MorphDialog::confirmedAll()
{
    m_settings.Interactive = 0;
    writeControls();
}

void MorphDialog::showSummary(const std::string& text)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Operation Complete"),
                    summaryDisplay(text), QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("summaryBox"));
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace quarvel
