#pragma once

#include <QStyledItemDelegate>

namespace quarvel {

// Paints a review row's target with the part that differs from its source
// (what lies between their common start and common end) highlighted; the
// text a screen reader reads is the target as it is.
class ChangedNameDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    ChangedNameDelegate(int sourceColumn, QObject* parent)
        : QStyledItemDelegate(parent), m_sourceColumn(sourceColumn)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    int m_sourceColumn;
};

// The [start, end) of `target` that differs from `source`.
std::pair<qsizetype, qsizetype> changedPart(const QString& source, const QString& target);

} // namespace quarvel
