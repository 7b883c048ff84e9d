/*
 * Presents the review's rows as a five-column table and turns the user's ticks back into a plan.
 * Rows arrive in batches through append and go with clear; setFolders changes only how Source and
 * Target read. A row has a check box only when checkable allows it, and m_checked is kept in step
 * by clear, append, setData and setAllChecked, so checkedCount needs no scan.
 */
#include "ui/ReviewModel.h"

#include "engine/RunPlan.h"
#include "ui/ByteText.h"

#include <QBrush>
#include <QColor>
#include <QGuiApplication>
#include <QPalette>

namespace quarvel {

namespace {

QString kindText(OperationKind kind)
{
    switch (kind) {
    case OperationKind::Rename:
        return ReviewModel::tr("Rename");
    case OperationKind::Copy:
        return ReviewModel::tr("Copy");
    case OperationKind::RewriteInPlace:
        return ReviewModel::tr("Rewrite");
    case OperationKind::WriteCopy:
        return ReviewModel::tr("Write copy");
    case OperationKind::CreateFolder:
        return ReviewModel::tr("Create folder");
    case OperationKind::ReadFile:
        return ReviewModel::tr("Read");
    case OperationKind::SearchFile:
        return ReviewModel::tr("Search");
    default:
        return {};
    }
}

} // namespace

// Translates at each call, so the list follows whichever translator is installed then; it holds
// one text per kind, Rename through SearchFile.
QStringList ReviewModel::kindTexts()
{
    QStringList texts;
    for (const OperationKind kind :
         {OperationKind::Rename, OperationKind::Copy, OperationKind::RewriteInPlace,
          OperationKind::WriteCopy, OperationKind::CreateFolder, OperationKind::ReadFile,
          OperationKind::SearchFile})
        texts << kindText(kind);
    return texts;
}

int ReviewModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int ReviewModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

// A row is checkable only when its operation was foreseen done, does not create a folder and
// carries a source stamp; checkedPlan dereferences that stamp, so the last test is what lets it do
// so.
bool ReviewModel::checkable(const ReviewRow& row) const
{
    const OperationKind kind = row.operation.kind;
    return row.operation.status.isDone() && kind != OperationKind::CreateFolder &&
           row.operation.stamp.has_value();
}

QVariant ReviewModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const ReviewRow& row = m_rows[static_cast<std::size_t>(index.row())];
    const Operation& op = row.operation;
    const bool failed = op.status.isFailure();
    // Rows that are not checkable get no check state at all, so their views show no box.
    if (role == Qt::CheckStateRole && index.column() == Kind && checkable(row))
        return row.checked ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::ForegroundRole && failed) {
        // A red that reads on the table's base in either colour scheme.
        const bool dark = QGuiApplication::palette().color(QPalette::Base).lightness() < 128;
        return QBrush(dark ? QColor(0xff, 0x80, 0x80) : QColor(0xb0, 0x00, 0x00));
    }
    if (role == Qt::TextAlignmentRole && index.column() == Changes)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    // Changes sorts by number, so 9 comes before 10 where text order would put "10" first; every
    // other column sorts by its shown text.
    if (role == Qt::UserRole) // the sort key: numbers by value
        return index.column() == Changes ? QVariant(static_cast<qlonglong>(op.changes))
                                         : data(index, Qt::DisplayRole);
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole && role != Qt::AccessibleTextRole)
        return {};
    switch (index.column()) {
    case Kind: {
        QString text = kindText(op.kind);
        // For example "Copy, checked", so the state is heard along with the kind.
        if (role == Qt::AccessibleTextRole && checkable(row))
            text += row.checked ? tr(", checked") : tr(", not checked");
        return text;
    }
    case Source:
        // The tooltip holds the full decoded path, the cell the shortened one.
        return role == Qt::ToolTipRole ? decodeBytes(op.source) : shownPath(op.source);
    case Target:
        return role == Qt::ToolTipRole ? decodeBytes(op.target) : shownPath(op.target);
    case Changes:
        return op.changes > 0 ? QString::number(op.changes) : QString();
    case Problem:
        return failed ? tr("Fails: %1").arg(decodeBytes(op.status.reason)) : QString();
    default:
        return {};
    }
}

bool ReviewModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Anything but a check-state change on a checkable row's Kind cell returns false and leaves
    // the model as it was.
    if (!index.isValid() || role != Qt::CheckStateRole || index.column() != Kind)
        return false;
    ReviewRow& row = m_rows[static_cast<std::size_t>(index.row())];
    if (!checkable(row))
        return false;
    const bool checked = value.toInt() == Qt::Checked;
    // Adds the difference, so setting a row to the state it already has leaves the count
    // unchanged.
    m_checked += (checked ? 1 : 0) - (row.checked ? 1 : 0);
    row.checked = checked;
    // The accessible text carries the check state, so it changes too.
    emit dataChanged(index, index, {Qt::CheckStateRole, Qt::AccessibleTextRole});
    return true;
}

Qt::ItemFlags ReviewModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == Kind &&
        checkable(m_rows[static_cast<std::size_t>(index.row())]))
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant ReviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Kind:
        return tr("Operation");
    case Source:
        return tr("Source");
    case Target:
        return tr("Target");
    case Changes:
        return tr("Changes");
    case Problem:
        return tr("Problem");
    default:
        return {};
    }
}

void ReviewModel::setFolders(std::string start, std::string copyFolder)
{
    m_start = std::move(start);
    m_copyFolder = std::move(copyFolder);
}

QString ReviewModel::shownPath(const std::string& path) const
{
    // The copy folder is tested first, so one inside the start folder is still labelled a copy:
    // with start "/a/" and copy folder "/a/c/", "/a/c/x" shows "(copy) x" and "/a/y" shows "y".
    if (!m_copyFolder.empty() && path.starts_with(m_copyFolder))
        return tr("(copy) %1").arg(decodeBytes(std::string_view(path).substr(m_copyFolder.size())));
    if (!m_start.empty() && path.starts_with(m_start))
        return decodeBytes(std::string_view(path).substr(m_start.size()));
    return decodeBytes(path);
}

void ReviewModel::clear()
{
    beginResetModel();
    m_rows.clear();
    m_checked = 0;
    endResetModel();
}

void ReviewModel::append(std::vector<ReviewRow> rows)
{
    if (rows.empty())
        return;
    // Appending 3 rows to 5 announces rows 5 to 7.
    const int first = static_cast<int>(m_rows.size());
    beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
    for (ReviewRow& row : rows) {
        m_checked += row.checked && checkable(row) ? 1 : 0;
        m_rows.push_back(std::move(row));
    }
    endInsertRows();
}

void ReviewModel::setAllChecked(bool checked)
{
    // Every row's flag is set, but only checkable rows are counted, matching what data shows.
    m_checked = 0;
    for (ReviewRow& row : m_rows) {
        row.checked = checked;
        m_checked += checked && checkable(row) ? 1 : 0;
    }
    // Skipped when empty, where the last row would be -1.
    if (!m_rows.empty())
        emit dataChanged(index(0, Kind), index(rowCount() - 1, Kind), {Qt::CheckStateRole});
}

std::shared_ptr<RunPlan> ReviewModel::checkedPlan() const
{
    auto plan = std::make_shared<RunPlan>();
    for (const ReviewRow& row : m_rows) {
        // Rows go into the plan in model order, not in any sorted view's order.
        if (row.checked && checkable(row))
            plan->add(row.operation.kind, row.operation.source,
                      {row.operation.target, *row.operation.stamp});
    }
    return plan;
}

int ReviewModel::checkedCount() const
{
    return m_checked;
}

} // namespace quarvel
