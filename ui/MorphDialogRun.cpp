// Runs from the main dialog: "Morph Files", "View Log" and the window side
// of a run (progress, confirmation, summary).

#include "app/SettingsRun.h"
#include "engine/RunPlan.h"
#include "engine/journal/JournalingFileSystem.h"
#include "platform/StateFolder.h"
#include "ui/ByteText.h"
#include "ui/ConfirmDialog.h"
#include "ui/LogDialog.h"
#include "ui/MorphDialog.h"
#include "ui/RunInputBlocker.h"

#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QProgressBar>
#include <QTimer>

namespace quarvel {

namespace {

// The summary box's text: the log's two closing lines (and the failures),
// in the user's language; in English the log's very words.
QString summaryDisplay(const RunSummary& summary, const std::string& mask)
{
    QStringList lines;
    lines << MorphDialog::tr("Processed %1 files (%2).")
                 .arg(QString::number(summary.filesProcessed), decodeBytes(mask));
    lines << (summary.filesMorphed == 1
                  ? MorphDialog::tr("Morphed 1 unique file.")
                  : MorphDialog::tr("Morphed %1 unique files.").arg(summary.filesMorphed));
    if (summary.failures == 1)
        lines << MorphDialog::tr("1 operation failed; see the log.");
    else if (summary.failures > 1)
        lines << MorphDialog::tr("%1 operations failed; see the log.").arg(summary.failures);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// Starts the run on its worker thread and returns; runEnded finishes it.
// While it runs the window keeps painting but takes no input: only the
// confirmation dialogs and the summary box can be acted on.
void MorphDialog::morphFiles()
{
    morphPlanned(nullptr);
}

// The same with only the operations `plan` keeps, when given ("Morph
// Checked": each refused when its source changed since the review).
void MorphDialog::morphPlanned(std::shared_ptr<RunPlan> plan)
{
    if (m_running)
        return;
    std::optional<CheckedRun> run = checkedRun();
    if (!run)
        return;
    run->options.plan = std::move(plan);
    startBlockedRun();
    // Every run from the window can be undone: it writes the journal as it goes.
    m_journal = std::make_unique<RunJournal>(stateFolder());
    m_journaled = std::make_unique<JournalingFileSystem>(m_fs, *m_journal);
    // Undo data that would pass its bound: the confirmation dialog asks.
    m_withoutUndoData = std::make_unique<WithoutUndoData>(m_run, &m_run);
    m_journaled->setWithoutUndoData(m_withoutUndoData.get());
    m_run.start(std::move(*run), *m_journaled);
    m_countKnown = false;
    m_boardTimer->start();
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
    QString title = tr("Regular Expression");
    QString text = tr("The pattern or the replacement cannot be used as a regular "
                      "expression:\n") +
                   decodeBytes(refusal.detail);
    const char* name = "expressionBox";
    if (refusal.reason == RunRefusal::Reason::NoOutputParent) {
        title = tr("Output Folder");
        text = tr("The output folder\n%1\ncannot be created: the folder above it "
                  "does not exist.")
                   .arg(decodeBytes(refusal.detail));
        name = "outputFolderBox";
    } else if (refusal.reason == RunRefusal::Reason::PatternConflict) {
        title = tr("Pattern Options");
        text = decodeBytes(refusal.detail);
        name = "patternBox";
    } else if (refusal.reason == RunRefusal::Reason::InStateFolder) {
        title = tr("Start Folder");
        text = tr("The start folder lies in the state folder\n%1\nwhich holds the undo "
                  "journal: a run there could leave the last run impossible to undo.")
                   .arg(decodeBytes(refusal.detail));
        name = "startFolderBox";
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
    m_boardTimer->stop();
    m_controls.progress->setVisible(false);
    m_controls.progressText->setVisible(false);
    update(); // the link again
    noteRunInHistories(m_settings, {m_maskHistory, m_maskList, m_patternHistory, m_patternList,
                                    m_excludeHistory, m_excludeList});
    // A run stopped for a close ends without the summary box.
    if (!m_closeRequested)
        showSummary(summaryDisplay(summary, m_settings.Mask));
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
    // Once the files are counted, the bar shows the share done instead.
    if (!m_countKnown)
        m_controls.progress->setValue(position);
}

// "1,234 of 20,000 files: photos/2024/img_0042.jpg", in the user's
// language and number format; the path cut in its middle to fit.
void MorphDialog::showBoard()
{
    const ProgressBoard* board = m_run.board();
    if (board == nullptr)
        return;
    const ProgressBoard::Snapshot now = board->snapshot();
    const QLocale locale;
    QString files;
    if (now.filesInTree >= 0) {
        const qint64 total = qMax<qint64>(now.filesInTree, now.filesProcessed);
        m_countKnown = true;
        m_controls.progress->setValue(total > 0 ? static_cast<int>(now.filesProcessed * 100 / total)
                                                : 100);
        files =
            tr("%1 of %2 files").arg(locale.toString(now.filesProcessed), locale.toString(total));
    } else {
        files = tr("%1 files").arg(locale.toString(now.filesProcessed));
    }
    if (now.bytesRead > 0)
        files = tr("%1, %2 read").arg(files, locale.formattedDataSize(now.bytesRead));
    QLabel* line = m_controls.progressText;
    const QString text =
        now.currentFile.empty() ? files : tr("%1: %2").arg(files, decodeBytes(now.currentFile));
    line->setText(line->fontMetrics().elidedText(text, Qt::ElideMiddle, line->width()));
    if (!line->isVisible()) {
        line->setVisible(true);
        update(); // the link gives way
    }
}

void MorphDialog::confirmedAll()
{
    m_settings.Interactive = 0;
    writeControls();
}

void MorphDialog::showSummary(const QString& text)
{
    QMessageBox box(QMessageBox::Information, tr("Operation Complete"), text, QMessageBox::Ok,
                    this);
    box.setObjectName(QStringLiteral("summaryBox"));
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace quarvel
