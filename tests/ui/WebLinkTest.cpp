/*
 * Tests WebLink, the clickable address drawn at the bottom left of the morph dialog. A static test
 * checks the bounds of the hit area and where the text starts. The fixture tests drive a shown
 * MorphDialog with mouse events sent straight to it. The dialog is given a FakeOpener that records
 * each page it opens and whether the link was still hot at that moment, so the order "turn normal,
 * then open" can be checked. Colours are checked by grabbing the dialog and scanning a strip at
 * the text origin, and repaintCount tells how often the link redrew.
 */
#include "ui/WebLink.h"

#include "tests/ui/MorphDialogTestBase.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/UrlOpener.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace quarvel::test {
namespace {

// Records each page it is asked to open, with the link's state at that
// moment, and answers as told.
class FakeOpener : public UrlOpener
{
public:
    bool open(const QUrl& url) override
    {
        opened.push_back(url.toString());
        // Read through the pointer SetUp stores, so a test can see whether the link went back to
        // normal before open was called; with no link set it records false.
        hotWhenOpened.push_back(link != nullptr && link->isHot());
        // False makes the link treat the open as failed, which AFailingOpenerShowsTheWarningOnce
        // relies on.
        return succeed;
    }

    bool succeed = true;
    const WebLink* link = nullptr;
    std::vector<QString> opened;
    std::vector<bool> hotWhenOpened;
};

TEST(WebLinkArea, EveryBoundIsOutside)
{
    const QSize client(600, 400); // bottom = 400
    EXPECT_TRUE(WebLink::inLinkArea(client, {21, 382}));
    EXPECT_TRUE(WebLink::inLinkArea(client, {217, 391}));
    EXPECT_FALSE(WebLink::inLinkArea(client, {20, 385}));  // left + 20
    EXPECT_FALSE(WebLink::inLinkArea(client, {218, 385})); // left + 218
    EXPECT_FALSE(WebLink::inLinkArea(client, {100, 381})); // bottom - 19
    EXPECT_FALSE(WebLink::inLinkArea(client, {100, 392})); // bottom - 8
    EXPECT_EQ(WebLink::textOrigin(client), QPoint(20, 380));
}

class WebLinkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set before the dialog is shown, so the opener can read the link's state from the first
        // event on.
        opener.link = &dialog.webLink();
        dialog.show();
        // Painting and grab need the window exposed; the ASSERT ends the test if it never is.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }

    const WebLink& link() const { return dialog.webLink(); }
    // The area runs from bottom-18 to bottom-9, so height-12 is inside and height-4 is below it,
    // whatever size the dialog takes.
    QPoint inside() const { return {100, dialog.height() - 12}; }
    QPoint outside() const { return {100, dialog.height() - 4}; }

    void moveTo(QWidget* target, const QPoint& point)
    {
        // sendEvent delivers the move synchronously, so the link's state and repaint count are
        // already updated when this returns.
        QMouseEvent move(QEvent::MouseMove, point, target->mapToGlobal(point), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
    }
    void move(const QPoint& point) { moveTo(&dialog, point); }
    void release(Qt::MouseButton button, const QPoint& point)
    {
        QMouseEvent up(QEvent::MouseButtonRelease, point, dialog.mapToGlobal(point), button,
                       Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &up);
    }

    // Whether the link's text holds pixels of exactly `color`.
    bool linkShows(const QColor& color)
    {
        const QImage image = dialog.grab().toImage();
        // textOrigin is in logical pixels while the grabbed image is in device pixels, so the
        // origin is scaled by the image's ratio. The scan covers a 150 by 16 pixel box from there,
        // cut at the image's bottom.
        const QPoint origin = WebLink::textOrigin(dialog.size()) * image.devicePixelRatio();
        for (int y = origin.y(); y < origin.y() + 16 && y < image.height(); ++y)
            for (int x = origin.x(); x < origin.x() + 150; ++x)
                if (image.pixelColor(x, y) == color)
                    return true;
        return false;
    }

    PosixFileSystem fs;
    FakeOpener opener;
    MorphDialog dialog{fs, nullptr, &opener};
};

// One move into the area and one out of it give exactly two repaints; further moves on the same
// side of the edge draw nothing.
TEST_F(WebLinkTest, PaintsNormalAndHotWithOneRepaintPerChange)
{
    EXPECT_TRUE(linkShows(WebLink::kNormalColor));
    EXPECT_FALSE(link().isHot());
    move(inside());
    EXPECT_TRUE(link().isHot());
    EXPECT_EQ(link().repaintCount(), 1);
    EXPECT_TRUE(linkShows(WebLink::kHotColor));
    EXPECT_FALSE(linkShows(WebLink::kNormalColor));
    move(inside() + QPoint(50, 2)); // still inside: nothing drawn
    EXPECT_EQ(link().repaintCount(), 1);
    move(outside());
    EXPECT_FALSE(link().isHot());
    EXPECT_EQ(link().repaintCount(), 2);
    move(outside() + QPoint(5, 0));
    EXPECT_EQ(link().repaintCount(), 2);
    EXPECT_TRUE(linkShows(WebLink::kNormalColor));
    EXPECT_EQ(dialog.cursor().shape(), Qt::ArrowCursor); // never changed
}

TEST_F(WebLinkTest, MovesOverChildControlsAndLeavingKeepTheState)
{
    move(inside());
    // A label passes its moves on to the dialog; they do not count.
    moveTo(dialog.controls().maskLabel, QPoint(2, 2));
    EXPECT_TRUE(link().isHot());
    // A Leave event alone does not turn the link normal, so the count stays at the one repaint
    // from turning hot.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&dialog, &leave);
    EXPECT_TRUE(link().isHot());
    EXPECT_EQ(link().repaintCount(), 1);
}

TEST_F(WebLinkTest, AReleaseWhileNotHotDoesNothing)
{
    release(Qt::LeftButton, inside()); // over the area, but no move made it hot
    release(Qt::LeftButton, outside());
    EXPECT_TRUE(opener.opened.empty());
    // Neither release changed the link's state, so nothing was drawn.
    EXPECT_EQ(link().repaintCount(), 0);
    move(inside());
    release(Qt::RightButton, inside()); // only the left button counts
    EXPECT_TRUE(opener.opened.empty());
    EXPECT_TRUE(link().isHot());
}

TEST_F(WebLinkTest, AClickWhileHotTurnsItNormalThenOpensThePage)
{
    move(inside());
    release(Qt::LeftButton, inside());
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0], QStringLiteral("https://www.brantwick.example"));
    // The opener saw the link already normal: the click turns it normal first and opens the page
    // after.
    EXPECT_FALSE(opener.hotWhenOpened[0]);
    EXPECT_FALSE(link().isHot());
    // One repaint for turning hot and one for the click turning it normal.
    EXPECT_EQ(link().repaintCount(), 2);
    EXPECT_TRUE(linkShows(WebLink::kNormalColor));
    release(Qt::LeftButton, inside()); // not hot any more
    EXPECT_EQ(opener.opened.size(), 1u);
}

// A dark colour scheme: lighter blues, so that the link stays readable.
TEST_F(WebLinkTest, OnADarkWindowTheLinkIsLighter)
{
    // Only the Window role is darkened, and that alone is expected to switch the link to its
    // on-dark colours.
    QPalette dark = dialog.palette();
    dark.setColor(QPalette::Window, QColor(45, 45, 45));
    dialog.setPalette(dark);
    EXPECT_TRUE(linkShows(WebLink::kNormalColorOnDark));
    move(inside());
    EXPECT_TRUE(linkShows(WebLink::kHotColorOnDark));
}

TEST_F(WebLinkTest, AFailingOpenerShowsTheWarningOnce)
{
    opener.succeed = false;
    std::vector<QString> boxes;
    ModalScript script;
    // Called with a modal dialog; anything but a QMessageBox is left alone. Each box's text is
    // recorded, its icon and buttons are checked, and OK is clicked to close it.
    script.onOtherDialog = [&boxes](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box == nullptr)
            return;
        boxes.push_back(box->text());
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
        box->button(QMessageBox::Ok)->click();
    };
    move(inside());
    release(Qt::LeftButton, inside());
    EXPECT_EQ(boxes, std::vector<QString>{QStringLiteral("Failed to start web browser.")});
    // One failed open gives one warning and no second call to the opener.
    EXPECT_EQ(opener.opened.size(), 1u); // not retried
    EXPECT_FALSE(link().isHot());
}

} // namespace
} // namespace quarvel::test
