// "Preview" and "Undo Last Run" driven through their shortcuts, with the
// dialogs answered by the modal script: the preview is the review beside
// the window, the undo asks once and shows its log.
#include "tests/support/TempDir.h"
#include "tests/ui/MorphDialogTestBase.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/LogDialog.h"
#include "ui/LogListView.h"
#include "ui/ReviewDialog.h"

#include <QMessageBox>
#include <QTableView>
#include <QTest>
#include <algorithm>

namespace quarvel::test {
namespace {

// Fixture with a folder holding src/One.TXT and src/Two.TXT and settings that lower-case both name
// and extension, without recursion, so a run renames them to one.txt and two.txt. The window is
// made active and the mask field is focused, so each shortcut is typed into a text field. Any
// other modal that opens is answered by the script.
class MorphDialogUndoTest : public MorphDialogTest
{
protected:
    void SetUp() override
    {
        dir.write("src/One.TXT", "a");
        dir.write("src/Two.TXT", "b");
        settings().StartDir = dir / "src/";
        settings().SearchMode = 1;
        settings().Rename = 1;
        settings().LowerFile = 1;
        settings().LowerExt = 1;
        settings().Recurse = 0;
        open();
        // A shortcut only reaches a window that is active, so the test waits for activation before
        // any key is sent.
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        c().mask->setFocus(); // a text field has the focus: the shortcuts still reach the window
        // Records each modal's title. A LogDialog's rows are copied into `shown` and the dialog is
        // closed with its "ok" button. A QMessageBox's text goes into `texts` and the box is
        // answered Yes, or Ok when it has no Yes button, so a confirmation is always accepted.
        script.onOtherDialog = [this](QWidget* modal) {
            titles.push_back(modal->windowTitle().toStdString());
            if (auto* log = qobject_cast<LogDialog*>(modal)) {
                const QAbstractItemModel* model = log->list()->model();
                for (int row = 0; row < model->rowCount(); ++row)
                    shown.push_back(model->index(row, 0).data().toString().toStdString());
                child<QPushButton>(log, "ok")->click();
            } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                texts.push_back(box->text().toStdString());
                box->button(QMessageBox::Yes) != nullptr ? box->button(QMessageBox::Yes)->click()
                                                         : box->button(QMessageBox::Ok)->click();
            }
        };
    }

    // Clears `titles` and `shown` but not `texts`, so questions pile up across presses. It then
    // types the keys into the mask field and waits up to 10 s for the first modal and for the run
    // to end. A failed ASSERT returns only from this helper.
    void press(QKeyCombination keys)
    {
        titles.clear();
        shown.clear();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        QTest::keyClick(c().mask, keys.key(), keys.keyboardModifiers());
        // The first recorded title is the sign that the shortcut was taken and opened a dialog.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !titles.empty(); }, 10000));
        ASSERT_TRUE(QTest::qWaitFor([this] { return !dialog->isRunning(); }, 10000));
    }

    TempDir dir;
    ModalScript script;
    std::vector<std::string> titles, texts, shown;
};

TEST_F(MorphDialogUndoTest, PreviewReviewsChangingNothingAndUndoReversesTheRunAfterOneQuestion)
{
    // Ctrl+P opens the review as a child of the window, not as a modal, so the script never sees
    // it.
    QTest::keyClick(c().mask, Qt::Key_P, Qt::ControlModifier);
    auto* review = dialog->findChild<ReviewDialog*>(QStringLiteral("reviewDialog"));
    ASSERT_NE(review, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([review] { return review->reviewFinished(); }, 10000));
    EXPECT_TRUE(review->isVisible());
    const QAbstractItemModel* rows =
        review->findChild<QTableView*>(QStringLiteral("table"))->model();
    ASSERT_EQ(rows->rowCount(), 2);
    // The review's target column already shows the lower-cased name, while the folder below keeps
    // the old names.
    EXPECT_EQ(rows->index(0, ReviewModel::Target).data().toString(), QStringLiteral("one.txt"));
    EXPECT_EQ(dir.list("src"), (std::vector<std::string>{"One.TXT", "Two.TXT"}));
    EXPECT_TRUE(dialog->log().empty()); // the last run's log is not the preview's
    review->close();

    // This is the real run, which undo reverses next.
    c().morphFiles->click();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !dialog->isRunning(); }, 10000));
    ASSERT_EQ(dir.list("src"), (std::vector<std::string>{"one.txt", "two.txt"}));

    // Ctrl+Alt+Z is expected to ask once and then show a log. That gives two titles, the question
    // box first and the log second.
    press(Qt::CTRL | Qt::ALT | Qt::Key_Z);
    ASSERT_EQ(texts.size(), 1u);
    // The count is taken from the last run: two renames give two operations.
    EXPECT_EQ(texts[0], "Undo the last run? 2 operations will be reversed.");
    EXPECT_EQ(dir.list("src"), (std::vector<std::string>{"One.TXT", "Two.TXT"}));
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_NE(titles[1].find("Undo"), std::string::npos);
    EXPECT_EQ(shown.back(), "Undid 2 of 2 operations.");
}

} // namespace
} // namespace quarvel::test
