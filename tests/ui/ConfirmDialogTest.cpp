/*
 * Tests ConfirmDialog by asking a question and acting on the dialog while ask() waits for an
 * answer. askAnd queues the action on a zero timer, so it runs inside the dialog's event loop, and
 * returns the ConfirmResult. The tests cover the four answer buttons, the keys and window closes
 * that count as No, the layout in dialog units, the "Show Changes" diff window, and how the
 * message lays out paths. That includes wrapping, undecodable bytes and control characters.
 */
#include "ui/ConfirmDialog.h"

#include "tests/ui/UiTestSupport.h"
#include "ui/DialogUnits.h"
#include "ui/MessageText.h"

#include <QAccessible>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace quarvel::test {
namespace {

// Asks `question` and acts on the open dialog with `act`.
ConfirmResult askAnd(const ConfirmationQuestion& question,
                     const std::function<void(ConfirmDialog&)>& act, const QString& changes = {})
{
    ConfirmDialog dialog(nullptr);
    // ask() returns only once the dialog ends, so the action is queued first. The timer uses the
    // dialog as its context and fires once the modal loop is running.
    QTimer::singleShot(0, &dialog, [&dialog, act] { act(dialog); });
    return dialog.ask(question, changes);
}

TEST(ConfirmDialogTest, EachButtonGivesItsAnswer)
{
    // Pairs each button's object name with the answer that clicking it must return.
    const std::pair<const char*, ConfirmResult> buttons[] = {
        {"yes", ConfirmResult::Yes},
        {"yesAll", ConfirmResult::YesAll},
        {"no", ConfirmResult::No},
        {"cancelAll", ConfirmResult::CancelAll},
    };
    for (const auto& [name, answer] : buttons) {
        // Copied into a plain variable because a structured binding cannot be captured by a lambda
        // before C++20.
        const char* button = name;
        // The question holds the message, a subject path, and an optional second path that is
        // shown after " to ".
        EXPECT_EQ(askAnd({"Create file", "/a", std::nullopt},
                         [button](ConfirmDialog& d) { child<QPushButton>(&d, button)->click(); }),
                  answer)
            << name;
    }
}

// Enter picks the default Yes. Escape, a close request, and done(Accepted) without a button all
// return No, so only a clicked answer gives anything else.
TEST(ConfirmDialogTest, EnterSaysYesButEscapeAndClosingSayNo)
{
    EXPECT_EQ(askAnd({"m", std::nullopt, std::nullopt},
                     [](ConfirmDialog& d) { QTest::keyClick(&d, Qt::Key_Return); }),
              ConfirmResult::Yes);
    EXPECT_EQ(askAnd({"m", std::nullopt, std::nullopt},
                     [](ConfirmDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }),
              ConfirmResult::No);
    // Alt+F4: the window manager's close request.
    EXPECT_EQ(askAnd({"m", std::nullopt, std::nullopt}, [](ConfirmDialog& d) { d.close(); }),
              ConfirmResult::No);
    // Ended from outside without any answer.
    EXPECT_EQ(askAnd({"m", std::nullopt, std::nullopt},
                     [](ConfirmDialog& d) { d.done(QDialog::Accepted); }),
              ConfirmResult::No);
}

// The layout is compared in dialog units from the dialog's own font. The window has no close
// button or system menu, so only the answer buttons can end it normally.
TEST(ConfirmDialogTest, LooksAsTheTableSays)
{
    askAnd({"Morph file", std::nullopt, std::nullopt}, [](ConfirmDialog& d) {
        const DialogUnits units(d.font());
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Confirm Operation"));
        EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(d.windowFlags() & Qt::WindowSystemMenuHint);
        EXPECT_EQ(d.size(), units.size(292, 63));
        EXPECT_EQ(child<QPushButton>(&d, "yes")->geometry(), units.rect({26, 42, 50, 14}));
        EXPECT_EQ(child<QPushButton>(&d, "cancelAll")->geometry(), units.rect({214, 42, 50, 14}));
        EXPECT_TRUE(child<QPushButton>(&d, "yes")->isDefault());
        EXPECT_EQ(child<QPushButton>(&d, "yesAll")->text(), QStringLiteral("Yes All"));
        d.reject();
    });
}

// "Show Changes" is there only with a diff, below the answers, and opens
// the diff readable by keyboard and screen reader; the question is as ever.
TEST(ConfirmDialogTest, ShowChangesOpensTheFilesDiff)
{
    // Without a diff, "Show Changes" is not visible.
    askAnd({"Morph file", "/a/b.txt", std::nullopt}, [](ConfirmDialog& d) {
        EXPECT_FALSE(child<QPushButton>(&d, "showChanges")->isVisible());
        d.reject();
    });
    const QString diff = QStringLiteral("--- a/b.txt\n+++ b/b.txt\n@@ -1 +1 @@\n-cat\n+dog\n");
    // The inner timer is queued before show->click(), so it runs once the changes dialog is up. It
    // closes that dialog with Escape, then queues a click on "no" back in the confirmation. The
    // final answer is therefore No, which shows that viewing the changes gives no answer of its
    // own.
    const ConfirmResult answer = askAnd(
        {"Morph file", "/a/b.txt", std::nullopt},
        [&diff](ConfirmDialog& d) {
            auto* show = child<QPushButton>(&d, "showChanges");
            ASSERT_TRUE(show->isVisible());
            EXPECT_EQ(show->text(), QStringLiteral("Show Changes"));
            EXPECT_GT(show->y(), child<QPushButton>(&d, "yes")->geometry().bottom());
            EXPECT_TRUE(child<QPushButton>(&d, "yes")->isDefault());
            QTimer::singleShot(0, &d, [&d, &diff] {
                auto* changes = d.findChild<QDialog*>(QStringLiteral("changesDialog"));
                ASSERT_NE(changes, nullptr);
                auto* text = changes->findChild<QPlainTextEdit*>(QStringLiteral("diff"));
                EXPECT_EQ(text->toPlainText().trimmed(), diff.trimmed());
                EXPECT_EQ(text->accessibleName(), QStringLiteral("Changes"));
                QTest::keyClick(changes, Qt::Key_Escape);
                QTimer::singleShot(0, &d, [&d] { child<QPushButton>(&d, "no")->click(); });
            });
            show->click();
        },
        diff);
    EXPECT_EQ(answer, ConfirmResult::No);
}

// Three lines (question, subject with " to ", target) fit the 63-unit height. A 400-character path
// wraps onto more lines, and the layout grows to keep the text whole.
TEST(ConfirmDialogTest, MessageBreaksAtCrLfAndLongPathsWrapInFull)
{
    const std::string longPath = "/data/" + std::string(400, 'p') + "/end.txt";
    askAnd({"Morph file", "/a/B.TXT", "/a/b.txt"}, [](ConfirmDialog& d) {
        const auto lines = child<MessageText>(&d, "message")->shownLines();
        EXPECT_EQ(lines, (QStringList{"Morph file", "/a/B.TXT to ", "/a/b.txt"}));
        EXPECT_EQ(d.height(), DialogUnits(d.font()).y(63)) << "three lines fit";
        d.reject();
    });
    askAnd({"Create file", longPath, std::nullopt}, [&longPath](ConfirmDialog& d) {
        auto* message = child<MessageText>(&d, "message");
        const QStringList lines = message->shownLines();
        ASSERT_GT(lines.size(), 3);
        // mid(1) skips the question line. Joining the rest with no separator must rebuild the path
        // exactly, so wrapping drops no character.
        EXPECT_EQ(lines.mid(1).join(QString()).toStdString(), longPath) << "nothing is cut";
        EXPECT_GE(message->height(), message->requiredHeight(message->width()));
        // The buttons moved below the text, and the dialog grew with them.
        auto* yes = child<QPushButton>(&d, "yes");
        EXPECT_GT(yes->y(), message->geometry().bottom());
        EXPECT_LE(yes->geometry().bottom(), d.height());
        EXPECT_GT(d.height(), DialogUnits(d.font()).y(63));
        d.reject();
    });
}

TEST(ConfirmDialogTest, BytesThatAreNotUtf8ShowAsReplacementCharacters)
{
    // 0xE9 on its own is not valid UTF-8, so it shows as U+FFFD. value(1) gives an empty string if
    // there is no second line, so a missing line fails the comparison rather than crashing.
    askAnd({"Morph file", "/a/caf\xE9.txt", std::nullopt}, [](ConfirmDialog& d) {
        EXPECT_EQ(child<MessageText>(&d, "message")->shownLines().value(1),
                  QStringLiteral("/a/caf\uFFFD.txt"));
        d.reject();
    });
}

// What a path holds shows inside its own line, for the eye and for a screen
// reader alike: only the question's own breaks break lines.
TEST(ConfirmDialogTest, ControlCharactersInPathsShowAsPictures)
{
    // ESC, BEL, CR, LF and DEL show as Unicode control pictures inside their path's line. The
    // two-byte sequence after DEL shows as U+FFFD. The accessible name joins the shown lines with
    // LF, so a screen reader gets the same pictures.
    askAnd({"Morph file", "/a/x\x1b]0;t\x07\r\n.txt", "/a/y\n\x7f\xC2\x9B.txt"},
           [](ConfirmDialog& d) {
               auto* message = child<MessageText>(&d, "message");
               const QString subject = QStringLiteral("/a/x\u241B]0;t\u2407\u240D\u2424.txt to ");
               const QString target = QStringLiteral("/a/y\u2424\u2421\uFFFD.txt");
               EXPECT_EQ(message->shownLines(), (QStringList{"Morph file", subject, target}));
               EXPECT_EQ(QAccessible::queryAccessibleInterface(message)->text(QAccessible::Name),
                         "Morph file\n" + subject + "\n" + target);
               d.reject();
           });
}

} // namespace
} // namespace quarvel::test
