// "Review Changes": rows fill in from the dry run, filter and diff pane,
// Space unticks rows, and "Morph Checked" makes exactly the checked
// operations, refusing a file edited since the review.
#include "ui/ReviewDialog.h"

#include "tests/support/TempDir.h"
#include "tests/ui/MorphDialogTestBase.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/ChangedNameDelegate.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTest>
#include <algorithm>

namespace quarvel::test {
namespace {

// Fixture with src/a.txt to src/e.txt, each holding "a cat X\n". The settings make a run replace
// "cat" with "dog" in each file's text, updating it in place without lower-casing, so all five
// files are operations in the review.
class ReviewDialogTest : public MorphDialogTest
{
protected:
    void SetUp() override
    {
        for (const char* name : {"a", "b", "c", "d", "e"})
            dir.write(std::string("src/") + name + ".txt", std::string("a cat ") + name + "\n");
        settings().StartDir = dir / "src";
        settings().SearchMode = 0;
        settings().Pattern = "cat";
        settings().RepPattern = "dog";
        settings().Replace = 1;
        settings().Rename = 1;
        settings().LowerFile = 0;
        settings().LowerExt = 0;
        open();
    }

    // Opens the review and waits up to 10 s for its dry run to fill the rows. The review is the
    // window's child named "reviewDialog".
    ReviewDialog* reviewed()
    {
        dialog->review();
        auto* review = dialog->findChild<ReviewDialog*>(QStringLiteral("reviewDialog"));
        EXPECT_NE(review, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([review] { return review->reviewFinished(); }, 10000));
        return review;
    }

    // Selects the table's row whose source ends with `name`.
    static void select(QTableView* table, const QString& name)
    {
        // Walks the view's model, which is the filtered one, so only visible rows can be chosen.
        // Matching uses the Source column's suffix, and no match fails the test.
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            const QModelIndex index = table->model()->index(row, ReviewModel::Source);
            if (index.data().toString().endsWith(name)) {
                // Through the selection model: the view's own selection
                // follows the keyboard modifiers an earlier test may have left.
                table->selectionModel()->setCurrentIndex(
                    index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                return;
            }
        }
        ADD_FAILURE() << name.toStdString();
    }

    TempDir dir;
    ModalScript script;
};

TEST_F(ReviewDialogTest, MorphCheckedMakesExactlyTheCheckedRowsAndRefusesAnEditedFile)
{
    ReviewDialog* review = reviewed();
    auto* table = review->findChild<QTableView*>(QStringLiteral("table"));
    // Five rows, one per file, and every row starts checked.
    ASSERT_EQ(table->model()->rowCount(), 5);
    EXPECT_EQ(review->model().checkedCount(), 5);

    // "b.tx" narrows the view to one row. The checked count belongs to the underlying model and
    // does not follow the filter.
    review->findChild<QLineEdit*>(QStringLiteral("filter"))->setText(QStringLiteral("b.tx"));
    EXPECT_EQ(table->model()->rowCount(), 1);
    review->findChild<QLineEdit*>(QStringLiteral("filter"))->clear();

    select(table, QStringLiteral("b.txt"));
    // Selecting b.txt fills the diff pane with its old line as "-" and its new line as "+".
    EXPECT_NE(review->findChild<QPlainTextEdit*>(QStringLiteral("diff"))
                  ->toPlainText()
                  .indexOf(QStringLiteral("-a cat b\n+a dog b")),
              -1);
    // Space on the current row unticks it. After b and c are unticked, 3 of 5 stay checked.
    QTest::keyClick(table, Qt::Key_Space);
    select(table, QStringLiteral("c.txt"));
    QTest::keyClick(table, Qt::Key_Space);
    EXPECT_EQ(review->model().checkedCount(), 3);
    // Narrowing the rows is no edit of the run: the unchecked rows stay so.
    review->findChild<QLineEdit*>(QStringLiteral("filter"))->setText(QStringLiteral("a.tx"));
    // Lets the narrowed filter take effect before it is cleared, so the check that follows covers
    // a real filter pass.
    QTest::qWait(700);
    review->findChild<QLineEdit*>(QStringLiteral("filter"))->clear();
    EXPECT_EQ(review->model().checkedCount(), 3);

    // d.txt is still checked but differs from what the review saw, so its operation must be
    // refused.
    dir.write("src/d.txt", "a cat d, edited since\n");
    review->findChild<QPushButton*>(QStringLiteral("morphChecked"))->click();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !dialog->isRunning(); }, 10000));

    // Only a and e change: b and c were unticked, and d was refused.
    EXPECT_EQ(dir.read("src/a.txt"), "a dog a\n");
    EXPECT_EQ(dir.read("src/b.txt"), "a cat b\n");
    EXPECT_EQ(dir.read("src/c.txt"), "a cat c\n");
    EXPECT_EQ(dir.read("src/d.txt"), "a cat d, edited since\n");
    EXPECT_EQ(dir.read("src/e.txt"), "a dog e\n");
    bool failureLine = false;
    // Looks through the whole log for the refusal line naming d.txt.
    for (std::size_t i = 0; i < dialog->log().size(); ++i)
        failureLine = failureLine || std::string(dialog->log().line(i)) ==
                                         "Failed to update file " + dir.path() +
                                             "src/d.txt: changed since the preview";
    EXPECT_TRUE(failureLine);
}

// A screen reader gets each cell's text with the row's check state, and
// the diff pane by its name; the target's changed part is what differs.
TEST_F(ReviewDialogTest, RowsAndDiffAreReadable)
{
    ReviewDialog* review = reviewed();
    auto* table = review->findChild<QTableView*>(QStringLiteral("table"));
    QAccessibleInterface* cells = QAccessible::queryAccessibleInterface(table);
    ASSERT_NE(cells, nullptr);
    QAccessibleTableInterface* grid = cells->tableInterface();
    ASSERT_NE(grid, nullptr);
    // The check state is read from the Kind column of row 0.
    QAccessibleInterface* first = grid->cellAt(0, ReviewModel::Kind);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->state().checkable);
    EXPECT_TRUE(first->state().checked);
    EXPECT_TRUE(grid->cellAt(0, ReviewModel::Source)->text(QAccessible::Name).endsWith(".txt"));
    EXPECT_EQ(review->findChild<QPlainTextEdit*>(QStringLiteral("diff"))->accessibleName(),
              QStringLiteral("Diff of the selected file"));
    // Case-fold example: the names first differ at index 5 ('R' against 'r') and last differ at
    // index 13, so the range is the half-open [5, 14). Equal names give the empty range [5, 5) at
    // their length.
    EXPECT_EQ(changedPart(QStringLiteral("docs/README.MD"), QStringLiteral("docs/readme.md")),
              (std::pair<qsizetype, qsizetype>(5, 14)));
    EXPECT_EQ(changedPart(QStringLiteral("a.txt"), QStringLiteral("a.txt")),
              (std::pair<qsizetype, qsizetype>(5, 5)));
}

TEST_F(ReviewDialogTest, FollowsTheMainWindowsEdits)
{
    ReviewDialog* review = reviewed();
    // Narrowing the pattern in the main window reruns the review, and only b.txt still matches.
    c().pattern->setEditText(QStringLiteral("cat b"));
    ASSERT_TRUE(QTest::qWaitFor(
        [review] { return review->reviewFinished() && review->model().rowCount() == 1; }, 10000));
}

} // namespace
} // namespace quarvel::test
