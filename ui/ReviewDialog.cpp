/*
 * Shows the operations a dry run of the current settings would make, in a sortable, filterable
 * table with a diff pane, and passes the checked ones to the apply callback. review restarts the
 * dry run; a timer then pulls the rows it has found every 30 ms into a waiting queue and moves at
 * most 4000 of them into the model on each tick, so a large tree fills in over several ticks. The
 * timer stopping marks the review as finished. Check states live in the model, while the proxy
 * only filters and sorts.
 */
#include "ui/ReviewDialog.h"

#include "engine/RunPlan.h"
#include "ui/ChangedNameDelegate.h"
#include "ui/DiffView.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace quarvel {

namespace {

// How often the rows the dry run found are taken in: often enough that the
// first show at once, seldom enough that the window stays responsive.
constexpr int kPollMs = 30;
// Rows put in the table at one time: a larger batch would hold the event
// loop up (bench/review.sh); the rest wait for the next turn.
constexpr std::size_t kRowsPerTurn = 4000;

// The Kind column as wide as its longest text beside the check box, in
// every language, without measuring the rows.
void fitKindColumn(QTableView& table)
{
    // The column is as wide as the widest translated kind text, plus the check indicator and six
    // focus margins, and never narrower than its header's size hint.
    const QFontMetrics metrics(table.font());
    int text = 0;
    for (const QString& kind : ReviewModel::kindTexts())
        text = std::max(text, metrics.horizontalAdvance(kind));
    const QStyle* style = table.style();
    const int indicator = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &table);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1;
    const int header = table.horizontalHeader()->sectionSizeHint(ReviewModel::Kind);
    table.setColumnWidth(ReviewModel::Kind, std::max(text + indicator + 6 * margin, header));
}

} // namespace

ReviewDialog::ReviewDialog(FileSystem& fs, Apply apply, QWidget* parent)
    : QDialog(parent), m_fs(fs), m_apply(std::move(apply)), m_model(this)
{
    setObjectName(QStringLiteral("reviewDialog"));
    setWindowTitle(tr("Review Changes"));
    m_proxy = new QSortFilterProxyModel(this);
    m_proxy->setSourceModel(&m_model);
    // Column -1 makes the case-insensitive filter text match in any column.
    m_proxy->setFilterKeyColumn(-1);
    m_proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    // Sorting uses the model's UserRole values rather than the displayed text.
    m_proxy->setSortRole(Qt::UserRole);

    m_filter = new QLineEdit(this);
    m_filter->setObjectName(QStringLiteral("filter"));
    auto* filterLabel = new QLabel(tr("&Filter:"), this);
    filterLabel->setBuddy(m_filter);
    connect(m_filter, &QLineEdit::textChanged, m_proxy,
            &QSortFilterProxyModel::setFilterFixedString);

    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("table"));
    m_table->setAccessibleName(tr("Operations"));
    m_table->setModel(m_proxy);
    m_table->setSortingEnabled(true);
    // Column -1 starts the table unsorted, in the model's row order, until a header is clicked.
    m_table->sortByColumn(-1, Qt::AscendingOrder);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    for (const int column : {ReviewModel::Source, ReviewModel::Target})
        m_table->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Stretch);
    m_table->horizontalHeader()->setSectionResizeMode(ReviewModel::Problem,
                                                      QHeaderView::Interactive);
    fitKindColumn(*m_table);
    // Lets eventFilter take the Space key to toggle the selected rows.
    m_table->installEventFilter(this);
    m_table->setItemDelegateForColumn(ReviewModel::Target,
                                      new ChangedNameDelegate(ReviewModel::Source, m_table));
    // The selection model exists only after setModel, so this connection must come after it.
    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &ReviewDialog::showSelectedDiff);

    m_diff = new DiffView(this);
    m_diff->setObjectName(QStringLiteral("diff"));
    m_diff->setAccessibleName(tr("Diff of the selected file"));

    auto* checkAll = new QPushButton(tr("Check &All"), this);
    checkAll->setObjectName(QStringLiteral("checkAll"));
    auto* uncheckAll = new QPushButton(tr("&Uncheck All"), this);
    uncheckAll->setObjectName(QStringLiteral("uncheckAll"));
    m_morphChecked = new QPushButton(tr("&Morph Checked"), this);
    m_morphChecked->setObjectName(QStringLiteral("morphChecked"));
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    connect(checkAll, &QPushButton::clicked, this, [this] {
        m_model.setAllChecked(true);
        updateStatus();
    });
    connect(uncheckAll, &QPushButton::clicked, this, [this] {
        m_model.setAllChecked(false);
        updateStatus();
    });
    connect(m_morphChecked, &QPushButton::clicked, this, [this] {
        // The dry run is cancelled before the plan built from the model's checked rows is handed
        // over.
        m_run.cancel();
        m_apply(m_model.checkedPlan());
    });
    // Check-box clicks change the model's data, which keeps the counts and the button state
    // current.
    connect(&m_model, &QAbstractItemModel::dataChanged, this, &ReviewDialog::updateStatus);

    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(filterLabel);
    filterRow->addWidget(m_filter);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(m_table);
    splitter->addWidget(m_diff);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_status, 1);
    buttons->addWidget(checkAll);
    buttons->addWidget(uncheckAll);
    buttons->addWidget(m_morphChecked);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filterRow);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);
    resize(820, 560);

    // Created stopped; only review starts it.
    m_poll = new QTimer(this);
    m_poll->setInterval(kPollMs);
    connect(m_poll, &QTimer::timeout, this, &ReviewDialog::takeRows);
}

ReviewDialog::~ReviewDialog()
{
    // Stops the dry run before the dialog's members are destroyed.
    m_run.cancel();
}

void ReviewDialog::review(CheckedRun run)
{
    // Cancels the previous run first, then empties the model, the waiting queue and the diff, so a
    // second review starts blank.
    m_run.cancel();
    m_model.clear();
    m_waiting.clear();
    m_diff->clear();
    // A checked run's folders end with the separator already.
    m_model.setFolders(run.options.selection.startFolder,
                       run.options.outputs.copyFolder.value_or(std::string()));
    m_run.start(std::move(run), m_fs);
    // The status is updated after the timer starts, so it reads "Looking at the files..." and
    // Morph Checked is disabled.
    m_poll->start();
    updateStatus();
}

bool ReviewDialog::reviewFinished() const
{
    // Finished means the timer has stopped; before any review it is inactive too, so this also
    // returns true then.
    return !m_poll->isActive();
}

void ReviewDialog::takeRows()
{
    // finished is read before the rows are taken: if it is true, every row is already available to
    // takeRows. Read afterwards, a run ending between the two calls would stop the timer with its
    // last rows never taken.
    const bool finished = m_run.finished();
    for (ReviewRow& row : m_run.takeRows())
        m_waiting.push_back(std::move(row));
    // With 10,000 rows waiting, three ticks move 4000, 4000 and 2000.
    const std::size_t now = std::min(m_waiting.size(), kRowsPerTurn);
    std::vector<ReviewRow> batch(std::make_move_iterator(m_waiting.begin()),
                                 std::make_move_iterator(m_waiting.begin() + now));
    m_waiting.erase(m_waiting.begin(), m_waiting.begin() + now);
    m_model.append(std::move(batch));
    if (finished && m_waiting.empty())
        m_poll->stop();
    // The first row becomes current once rows exist; currentRowChanged then shows its diff.
    if (!m_table->currentIndex().isValid() && m_proxy->rowCount() > 0)
        m_table->setCurrentIndex(m_proxy->index(0, 0));
    updateStatus();
}

void ReviewDialog::showSelectedDiff()
{
    // Proxy rows are mapped back to the model's rows because the table may be sorted or filtered;
    // no current row shows an empty diff.
    const QModelIndex current = m_proxy->mapToSource(m_table->currentIndex());
    m_diff->showDiff(current.isValid() ? std::string_view(m_model.row(current.row()).diff)
                                       : std::string_view());
}

void ReviewDialog::toggleSelected()
{
    // selectedRows gives one index per selected row in the Kind column, which holds the check box;
    // each row is flipped on its own, so a mixed selection swaps each row's state.
    const QModelIndexList rows = m_table->selectionModel()->selectedRows(ReviewModel::Kind);
    for (const QModelIndex& index : rows) {
        const QModelIndex source = m_proxy->mapToSource(index);
        const bool checked = m_model.data(source, Qt::CheckStateRole).toInt() == Qt::Checked;
        m_model.setData(source, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    }
}

bool ReviewDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Space is consumed here and never reaches the table's own handling.
    if (watched == m_table && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        toggleSelected();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ReviewDialog::updateStatus()
{
    // The counts come from the model, not the proxy, so filtering does not change them, e.g. "120
    // operations, 37 checked. Done."
    const QString state = m_poll->isActive() ? tr("Looking at the files...") : tr("Done.");
    m_status->setText(tr("%1 operations, %2 checked. %3")
                          .arg(m_model.rowCount())
                          .arg(m_model.checkedCount())
                          .arg(state));
    m_morphChecked->setEnabled(!m_poll->isActive() && m_model.checkedCount() > 0);
}

} // namespace quarvel
