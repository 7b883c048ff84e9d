/*
 * Tests the ways of leaving the morph dialog without a run: the Close button, Escape, the window's
 * close box, and the context menu's Close item opened by a right click, the Menu key or Shift+F10.
 * Each case starts from a stored mask history and an unused typed mask. It then checks that the
 * dialog is hidden and rejected, that the stored history is unchanged, and that no pattern was
 * stored. Closing still reads the controls into the settings, and finishing a session twice leaves
 * the history as it was.
 */
#include "tests/ui/MorphDialogTestBase.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <functional>

namespace quarvel::test {
namespace {

// A history of X, Y, Z in the stored form.
const std::string kStoredMasks = "X\xC2\xA5Y\xC2\xA5Z";

class MorphDialogCloseTest : public MorphDialogTest
{
protected:
    // Settings are filled before open() so the dialog shows the stored history; the typed mask is
    // set afterwards, so every test can check that closing never joins it to that history.
    void SetUp() override
    {
        settings().Mask = kStoredMasks;
        open();
        // A mask typed but never used in a run.
        c().mask->setEditBytes("typed");
    }

    void expectClosed()
    {
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
        EXPECT_EQ(settings().Mask, kStoredMasks);
        EXPECT_EQ(settings().Pattern, "");
    }
};

TEST_F(MorphDialogCloseTest, CloseButton)
{
    c().close->click();
    expectClosed();
}

TEST_F(MorphDialogCloseTest, EscapeKey)
{
    QTest::keyClick(c().recurse, Qt::Key_Escape);
    expectClosed();
}

TEST_F(MorphDialogCloseTest, CloseBox)
{
    dialog->close();
    expectClosed();
}

TEST_F(MorphDialogCloseTest, CloseReadsTheControlsFirst)
{
    c().recurse->click();
    c().repPattern->setBytes("new");
    c().close->click();
    EXPECT_EQ(settings().Recurse, 0);
    EXPECT_EQ(settings().RepPattern, "new");
}

// finishSession is called directly, twice in a row, and the mask history must match the stored one
// after each call, so a repeated call adds nothing.
TEST_F(MorphDialogCloseTest, AnExitWithoutCloseStillJoinsTheHistoriesOnce)
{
    dialog->finishSession();
    EXPECT_EQ(settings().Mask, kStoredMasks);
    dialog->finishSession();
    EXPECT_EQ(settings().Mask, kStoredMasks);
}

// Opens the dialog's context menu with `open` and triggers its Close item.
void closeThroughContextMenu(const std::function<void()>& open, QStringList& shownItems)
{
    // The timer is armed before open() so its callback can run while the menu is up; with no
    // active popup it returns having recorded nothing and triggered nothing.
    QTimer::singleShot(20, [&shownItems] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr)
            return;
        for (QAction* action : menu->actions())
            shownItems.append(action->text());
        menu->findChild<QAction*>(QStringLiteral("closeAction"))->trigger();
        menu->close();
    });
    open();
}

TEST_F(MorphDialogCloseTest, ContextMenuByRightClickOnTheSurface)
{
    QStringList shown;
    closeThroughContextMenu(
        [this] {
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(300, 380),
                                    dialog->mapToGlobal(QPoint(300, 380)));
            QApplication::sendEvent(dialog.get(), &event);
        },
        shown);
    // The system menu's stand-in: Close, a separator, Preview, Undo Last
    // Run and the About item.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Close"), QString(), QStringLiteral("&Preview"),
                                  QStringLiteral("&Undo Last Run..."),
                                  QStringLiteral("&About Quarvel...")}));
    expectClosed();
}

TEST_F(MorphDialogCloseTest, ContextMenuByTheMenuKeyOnACheckBox)
{
    // The Menu key and Shift+F10 are sent to the focused control, so the window must be active
    // before the focus is set.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    c().recurse->setFocus();
    QStringList shown;
    closeThroughContextMenu([this] { QTest::keyClick(c().recurse, Qt::Key_Menu); }, shown);
    expectClosed();
}

TEST_F(MorphDialogCloseTest, ContextMenuByShiftF10)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    c().lowerExt->setFocus();
    QStringList shown;
    closeThroughContextMenu(
        [this] { QTest::keyClick(c().lowerExt, Qt::Key_F10, Qt::ShiftModifier); }, shown);
    expectClosed();
}

} // namespace
} // namespace quarvel::test
