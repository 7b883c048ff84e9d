/*
 * Presents an OperationLog as a one-column list: one row per logged line, or a single notice row
 * when the log is empty.
 */
#include "ui/LogListModel.h"

#include "report/OperationLog.h"
#include "ui/ByteText.h"
#include "ui/LogText.h"

namespace quarvel {

namespace {

const char kNoLog[] = QT_TRANSLATE_NOOP("quarvel::LogListModel", "No log information available");

} // namespace

LogListModel::LogListModel(const OperationLog& log, QObject* parent)
    : QAbstractListModel(parent), m_log(log)
{
}

int LogListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return m_log.empty() ? 1 : static_cast<int>(m_log.size());
}

QVariant LogListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role != Qt::DisplayRole && role != LoggedTextRole)
        return {};
    if (m_log.empty())
        return tr(kNoLog);
    const std::string_view line = m_log.line(static_cast<std::size_t>(index.row()));
    // Display gives tabs expanded and controls as pictures; LoggedTextRole gives the decoded line
    // as logged, which is what copying uses.
    return role == Qt::DisplayRole ? logLineDisplay(line) : decodeBytes(line);
}

} // namespace quarvel
