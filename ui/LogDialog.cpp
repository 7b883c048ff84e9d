/*
 * Shows an OperationLog in a LogListView with an OK button, on a DialogLayout of 320 by 194. The
 * list's item width comes from measuring the log's widest line. The list's save request opens a
 * file chooser that writes the whole log to the chosen file.
 */
#include "ui/LogDialog.h"

#include "ui/LogExtent.h"
#include "ui/LogFile.h"
#include "ui/LogListView.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>

namespace quarvel {

namespace {

constexpr int kDialogWidth = 320;
constexpr int kDialogHeight = 194;

// The item's text margins on both sides, as the item view style draws them.
int itemTextMargins(const QWidget* view)
{
    // Each side counts the focus frame margin plus one: a margin of 3 gives 2 × 4 = 8.
    return 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
}

} // namespace

LogDialog::LogDialog(const OperationLog& log, QWidget* parent, const QString& title)
    : QDialog(parent), m_log(log), m_layout(this, kDialogWidth, kDialogHeight),
      m_model(new LogListModel(log, this))
{
    setObjectName(QStringLiteral("logDialog"));
    setWindowTitle(title);
    // CustomizeWindowHint drops the default decorations, so only the title, system menu and close
    // box are shown.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    const int widest = widestLogLine(log, font()) + itemTextMargins(this);
    m_list = new LogListView(qMax(kMinimumExtent, widest), this);
    m_list->setObjectName(QStringLiteral("logList"));
    m_list->setModel(m_model);
    // NoUpdate makes the first line current without selecting it, so the arrow keys start from
    // there.
    m_list->selectionModel()->setCurrentIndex(m_model->index(0, 0), QItemSelectionModel::NoUpdate);
    connect(m_list, &LogListView::saveRequested, this, &LogDialog::saveLogAs);
    // The list and the OK button share the right edge 313 (7 + 306, 263 + 50), which leaves 7 to
    // the width 320; OK ends at 187, 7 above the height 194.
    m_layout.place(m_list, {7, 7, 306, 161});
    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    m_layout.place(ok, {263, 173, 50, 14});
    m_layout.apply();
}

void LogDialog::saveLogAs()
{
    QFileDialog chooser(this, tr("Save Log As"), QString(),
                        tr("Text files (*.txt);;All files (*)"));
    chooser.setObjectName(QStringLiteral("saveLogChooser"));
    chooser.setAcceptMode(QFileDialog::AcceptSave);
    chooser.setDefaultSuffix(QStringLiteral("txt"));
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    chooser.selectFile(QStringLiteral("quarvel-log.txt")); // no tr: a file name
    // A cancelled chooser, or one with no file chosen, writes nothing.
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return;
    const QString path = chooser.selectedFiles().constFirst();
    // A non-empty result is the reason the save failed.
    const QString failure = saveLogFile(m_log, path);
    if (!failure.isEmpty())
        QMessageBox::warning(this, tr("Save Log As"),
                             tr("The log could not be saved to %1: %2").arg(path, failure));
}

} // namespace quarvel
