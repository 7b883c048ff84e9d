/*
 * Tests LogDialog, which lists the lines of an OperationLog. Each test writes lines with
 * writeLine, builds the dialog, and reads the rows back through shownLines or the list's model and
 * selection. The rows show tabs expanded, undecodable bytes replaced and control characters as
 * pictures. LoggedTextRole, the clipboard and the saved file keep the bytes as logged. The tests
 * also check the placeholder for an empty log, the horizontal scroll extent, keyboard and
 * context-menu copying, saving, the ways the dialog closes, and a million-line log.
 */
#include "ui/LogDialog.h"

#include "report/OperationLog.h"
#include "tests/support/TempDir.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/DialogUnits.h"
#include "ui/LogExtent.h"
#include "ui/LogListView.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace quarvel::test {
namespace {

// Collects the display text of column 0 for every row of the list's model.
QStringList shownLines(const LogDialog& dialog)
{
    QStringList lines;
    const QAbstractItemModel* model = dialog.list()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        lines.append(model->index(row, 0).data().toString());
    return lines;
}

TEST(LogDialogTest, EmptyLogShowsThePlaceholder)
{
    OperationLog log;
    LogDialog dialog(log, nullptr);
    // An empty log still has one row, holding the placeholder text.
    EXPECT_EQ(shownLines(dialog), QStringList{QStringLiteral("No log information available")});
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("File Morph Log"));
    const DialogUnits units(dialog.font());
    EXPECT_EQ(dialog.size(), units.size(320, 194));
    EXPECT_EQ(dialog.list()->geometry(), units.rect({7, 7, 306, 161}));
    EXPECT_TRUE(child<QPushButton>(&dialog, "ok")->isDefault());
}

TEST(LogDialogTest, LinesShowInOrderWithTabsExpandedAndBadBytesReplaced)
{
    OperationLog log;
    log.writeLine("first");
    log.writeLine("a\tb\tc");
    log.writeLine("Renamed /x/caf\xE9 --> /x/cafe");
    LogDialog dialog(log, nullptr);
    // Tabs expand to the next multiple of eight columns: "a" plus seven spaces reaches column 8,
    // as does "b", giving "a       b       c".
    EXPECT_EQ(shownLines(dialog),
              (QStringList{"first", "a       b       c", "Renamed /x/caf\uFFFD --> /x/cafe"}));
}

// A name's ESC and line feed show as pictures in the list and in what a
// screen reader gets of the line; copying keeps the line as logged.
TEST(LogDialogTest, ControlCharactersShowAsPictures)
{
    OperationLog log;
    log.writeLine("Renamed /x/a\x1b[2Jb\nc --> /x/d\x07");
    LogDialog dialog(log, nullptr);
    dialog.show();
    const QString shown = QStringLiteral("Renamed /x/a\u241B[2Jb\u2424c --> /x/d\u2407");
    EXPECT_EQ(shownLines(dialog), QStringList{shown});
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(dialog.list());
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->childCount(), 0);
    EXPECT_EQ(list->child(0)->text(QAccessible::Name), shown);
    // LoggedTextRole keeps the line as written, with no pictures. This is the text that copying
    // uses.
    EXPECT_EQ(dialog.list()->model()->index(0, 0).data(LogListModel::LoggedTextRole).toString(),
              QStringLiteral("Renamed /x/a\x1b[2Jb\nc --> /x/d\x07"));
}

TEST(LogDialogTest, ScrollsSidewaysOverTheWidestLineAndAtLeast1000Pixels)
{
    OperationLog shortLog;
    shortLog.writeLine("short");
    LogDialog narrow(shortLog, nullptr);
    narrow.show();
    QScrollBar* bar = narrow.list()->horizontalScrollBar();
    // The scroll range plus the visible width covers at least kMinimumExtent, even for a one-word
    // log.
    EXPECT_GE(bar->maximum() + narrow.list()->viewport()->width(), LogDialog::kMinimumExtent);

    OperationLog longLog;
    longLog.writeLine("short");
    // 300 'w' characters make row 1 wider than kMinimumExtent, and the ASSERT below guards that
    // premise.
    const std::string path = "Copied /" + std::string(300, 'w') + "\t/end";
    longLog.writeLine(path);
    longLog.writeLine("\xC3\xA9" + std::string(100, 'm')); // not ASCII: laid out
    LogDialog wide(longLog, nullptr);
    wide.show();
    const int widest = QFontMetrics(wide.list()->font())
                           .horizontalAdvance(wide.list()->model()->index(1, 0).data().toString());
    ASSERT_GT(widest, LogDialog::kMinimumExtent);
    bar = wide.list()->horizontalScrollBar();
    EXPECT_GE(bar->maximum() + wide.list()->viewport()->width(), widest);
    // widestLogLine computed from the log alone must cover the measured width of row 1.
    EXPECT_GE(widestLogLine(longLog, wide.font()), widest);
}

// Rows 2 and 1 are selected out of order, but the copy comes out in row order, joined by LF with
// no trailing LF. The raw tab is kept. The log size stays at 4, so copying writes nothing to the
// log.
TEST(LogDialogTest, CtrlCCopiesTheSelectedLinesInOrder)
{
    OperationLog log;
    for (const char* line : {"one", "two\tTAB", "three", "four"})
        log.writeLine(line);
    LogDialog dialog(log, nullptr);
    dialog.show();
    LogListView* list = dialog.list();
    QItemSelectionModel* selection = list->selectionModel();
    selection->select(list->model()->index(2, 0), QItemSelectionModel::Select);
    selection->select(list->model()->index(1, 0), QItemSelectionModel::Select);
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("two\tTAB\nthree"));
    EXPECT_EQ(log.size(), 4u);
}

TEST(LogDialogTest, KeyboardSelectsFromTheFirstLine)
{
    OperationLog log;
    for (const char* line : {"one", "two", "three"})
        log.writeLine(line);
    LogDialog dialog(log, nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // Shift+Down with no prior click selects rows 0 and 1, so the current row starts at the first
    // line.
    QTest::keyClick(dialog.list(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(dialog.list(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("one\ntwo"));
}

// The context menu's items, chosen the way a user would: the menu opened
// on the list, then the item's accelerator key.
void chooseFromContextMenu(LogListView* list, Qt::Key key)
{
    // The context menu runs its own event loop, so the check and the key press are queued to run
    // once it is the active popup.
    QTimer::singleShot(0, list, [key] {
        QWidget* menu = QApplication::activePopupWidget();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->objectName(), QStringLiteral("logMenu"));
        QTest::keyClick(menu, key);
    });
    // A keyboard-reason context-menu event sent to the viewport at (5, 5) opens the menu the way
    // the Menu key would.
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5),
                            list->viewport()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(list->viewport(), &event);
}

// C copies only the selected row. S saves every line of the log, each ending in LF, with the 0xE9
// byte and the tab exactly as written.
TEST(LogDialogTest, ContextMenuCopiesAndSavesTheLogByteForByte)
{
    OperationLog log;
    log.writeLine("Renamed /x/caf\xE9\t--> /x/cafe");
    log.writeLine("Failed to copy /a --> /b: File exists");
    LogDialog dialog(log, nullptr);
    dialog.show();
    dialog.list()->selectionModel()->select(dialog.list()->model()->index(1, 0),
                                            QItemSelectionModel::Select);
    chooseFromContextMenu(dialog.list(), Qt::Key_C);
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("Failed to copy /a --> /b: File exists"));

    TempDir dir;
    const QString path = QString::fromStdString(dir / "run.log");
    // The file chooser opens once the menu has closed: answered when it is up.
    QTimer answer;
    // Polls every 20 ms until a visible file dialog is the active modal widget, then stops so it
    // answers only once.
    QObject::connect(&answer, &QTimer::timeout, [&answer, path] {
        auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (chooser == nullptr || !chooser->isVisible())
            return;
        answer.stop();
        // Typed in at once: key by key the name completer's list may open
        // and take the Return.
        child<QLineEdit>(chooser, "fileNameEdit")->setText(path);
        // Accepts the file dialog by calling its accept slot by name.
        QMetaObject::invokeMethod(chooser, "accept");
    });
    answer.start(20);
    chooseFromContextMenu(dialog.list(), Qt::Key_S);
    EXPECT_EQ(dir.read("run.log"), "Renamed /x/caf\xE9\t--> /x/cafe\n"
                                   "Failed to copy /a --> /b: File exists\n");
}

TEST(LogDialogTest, OkEnterAndEscapeClose)
{
    OperationLog log;
    log.writeLine("line");
    // way 0 clicks OK, way 1 presses Return, and way 2 presses Escape. exec() must return with the
    // dialog hidden each time.
    for (int way = 0; way < 3; ++way) {
        LogDialog dialog(log, nullptr);
        QTimer::singleShot(0, &dialog, [&dialog, way] {
            if (way == 0)
                child<QPushButton>(&dialog, "ok")->click();
            else
                QTest::keyClick(dialog.list(), way == 1 ? Qt::Key_Return : Qt::Key_Escape);
        });
        dialog.exec();
        EXPECT_FALSE(dialog.isVisible()) << way;
    }
}

// How fast they open is measured in bench/ui/log_view_bench.cpp.
TEST(LogDialogTest, AMillionLinesAreAllListed)
{
    OperationLog log;
    for (int i = 0; i < 1'000'000; ++i)
        log.writeLine("Renamed /data/tree/folder/File" + std::to_string(i) +
                      ".TXT --> /data/tree/folder/file.txt");
    LogDialog dialog(log, nullptr);
    dialog.show();
    // Lets pending events run after show() before the rows are counted.
    QApplication::processEvents();
    EXPECT_EQ(dialog.list()->model()->rowCount(), 1'000'000);
}

} // namespace
} // namespace quarvel::test
