/*
 * Draws a review cell's text with the part that differs from the same row's source column in bold
 * on a yellow mark. changedPart finds the longest common prefix, then the longest common suffix of
 * what remains, so the two never overlap. paint elides the target to fit the cell, splits it at
 * those offsets and draws the three pieces from left to right.
 */
#include "ui/ChangedNameDelegate.h"

#include <QApplication>
#include <QPainter>

namespace quarvel {

std::pair<qsizetype, qsizetype> changedPart(const QString& source, const QString& target)
{
    qsizetype start = 0;
    while (start < source.size() && start < target.size() && source[start] == target[start])
        ++start;
    qsizetype fromEnd = 0;
    // The suffix scan stops before the common prefix of either string. Example: "abc" to "abXc"
    // gives start 2 and fromEnd 1, so [2, 3) marks the inserted X.
    while (fromEnd < source.size() - start && fromEnd < target.size() - start &&
           source[source.size() - 1 - fromEnd] == target[target.size() - 1 - fromEnd])
        ++fromEnd;
    return {start, target.size() - fromEnd};
}

void ChangedNameDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QString target = item.text;
    const QString source = index.siblingAtColumn(m_sourceColumn).data().toString();
    const auto [start, end] = changedPart(source, target);
    // A pure deletion gives start == end, and an empty target has nothing to mark; both get the
    // default painting.
    if (target.isEmpty() || start >= end) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The cell without its text, then the text in three parts.
    item.text.clear();
    QStyle* style = item.widget != nullptr ? item.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);
    const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &item, item.widget)
                           .adjusted(3, 0, -3, 0);
    const QFontMetrics metrics(item.font);
    // Offsets are applied to the elided text; where elision cuts before or inside the change, left
    // and mid just yield shorter or empty parts.
    const QString shown = metrics.elidedText(target, Qt::ElideRight, area.width());
    const QString before = shown.left(start);
    const QString changed = shown.mid(start, end - start);
    const QString after = shown.mid(end);
    painter->save();
    painter->setFont(item.font);
    const bool selected = item.state & QStyle::State_Selected;
    painter->setPen(item.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    int x = area.left();
    const auto draw = [&](const QString& part) {
        painter->drawText(QRect(x, area.top(), area.right() - x, area.height()),
                          Qt::AlignVCenter | Qt::AlignLeft, part);
        x += metrics.horizontalAdvance(part);
    };
    draw(before);
    QFont bold = item.font;
    bold.setBold(true);
    // The mark's width is measured with the bold font, because the changed part is drawn bold.
    const QRect mark(x, area.top() + 2, QFontMetrics(bold).horizontalAdvance(changed),
                     area.height() - 4);
    painter->fillRect(mark, QColor(0xff, 0xe8, 0x70));
    // Black on the light yellow mark whatever the palette, so the changed part stays readable in a
    // selected row.
    painter->setPen(Qt::black);
    painter->setFont(bold);
    draw(changed);
    // draw advanced x by the normal font's width, so x is moved to the end of the wider bold mark
    // instead.
    x = mark.right() + 1;
    painter->setFont(item.font);
    painter->setPen(item.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    draw(after);
    painter->restore();
}

} // namespace quarvel
