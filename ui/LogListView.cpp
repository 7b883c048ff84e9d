/*
 * A multi-selection list of log lines whose items all share one fixed width, so the list scrolls
 * sideways as far as its widest line. Copy, from the keyboard or from the context menu, puts the
 * logged text of the selected lines on the clipboard. The menu's save entry is passed on as
 * saveRequested.
 */
#include "ui/LogListView.h"

#include "ui/LogListModel.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QStyledItemDelegate>
#include <algorithm>

namespace quarvel {

namespace {

// Gives every item the same size: the fixed width, one text line high.
class FixedWidthDelegate : public QStyledItemDelegate
{
public:
    FixedWidthDelegate(int width, QObject* parent) : QStyledItemDelegate(parent), m_width(width) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QSize(m_width, QStyledItemDelegate::sizeHint(option, index).height());
    }

private:
    int m_width;
};

} // namespace

LogListView::LogListView(int itemWidth, QWidget* parent) : QListView(parent)
{
    setItemDelegate(new FixedWidthDelegate(itemWidth, this));
    // Because all items have one size, the view need not ask the delegate about every row.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // No eliding: a long line is reached by scrolling, not cut short.
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void LogListView::copySelection() const
{
    QModelIndexList selected = selectionModel()->selectedIndexes();
    // The indexes are sorted by row, so the clipboard keeps log order whatever order the selection
    // model lists them in.
    std::sort(selected.begin(), selected.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QStringList lines;
    lines.reserve(selected.size());
    for (const QModelIndex& index : selected)
        lines.append(index.data(LogListModel::LoggedTextRole).toString());
    QApplication::clipboard()->setText(lines.join(u'\n'));
}

void LogListView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("logMenu"));
    QAction* copy = menu.addAction(tr("&Copy"), this, &LogListView::copySelection);
    copy->setShortcut(QKeySequence::Copy);
    copy->setEnabled(selectionModel()->hasSelection());
    menu.addAction(tr("&Save Log As..."), this, &LogListView::saveRequested);
    menu.exec(event->globalPos());
}

void LogListView::keyPressEvent(QKeyEvent* event)
{
    // The key is caught before QListView handles it, so Copy always copies the logged text of all
    // selected lines.
    if (event->matches(QKeySequence::Copy)) {
        copySelection();
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

} // namespace quarvel
