/*
 * Tests the advanced pattern dialog on its own and through the main dialog's "Advanced" button.
 * The first fixture loads an AdvancedPatternFields into the dialog, shows it, and finds child
 * widgets by object name to check the mode switch, the enabling rules, the byte-exact text
 * exchange and the rules list. The second fixture installs a ModalScript hook that acts on the
 * advanced dialog while it is modal and then closes it. It then checks what reached settings() and
 * the main dialog's controls c(). Several tests read dialog.fields() after OK or Cancel to show
 * which values were handed back.
 */
#include "ui/AdvancedPatternDialog.h"

#include "tests/support/TempDir.h"
#include "tests/ui/MorphDialogTestBase.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/ByteTextEdit.h"
#include "ui/DialogUnits.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace quarvel::test {
namespace {

class AdvancedPatternDialogTest : public ::testing::Test
{
protected:
    // The fields are assigned before show(), and each test reads the widgets right after this
    // call, so the widgets reflect the values passed here.
    void open(const AdvancedPatternFields& fields)
    {
        dialog.fields() = fields;
        dialog.show();
    }
    // Finds a child widget of the dialog by its object name through child<T>; every check in this
    // fixture reaches controls this way.
    template <class T>
    T* get(const char* name) const
    {
        return child<T>(&dialog, name);
    }
    FlagCheckBox* box(const char* name) const { return get<FlagCheckBox>(name); }
    ByteTextEdit* text(const char* name) const { return get<ByteTextEdit>(name); }

    // Each TEST_F gets a fresh fixture, so every test starts from a newly built dialog.
    AdvancedPatternDialog dialog;
};

// Checks the layout and the field-to-widget loading. The size is in dialog units, so it follows
// the font. The "&&" in the expected text is Qt's escape for a literal ampersand rather than a
// shortcut marker.
TEST_F(AdvancedPatternDialogTest, CaptionSizeAndFieldsShown)
{
    AdvancedPatternFields fields;
    fields.Pattern = "find";
    fields.RepPattern = "put";
    fields.PatternCase = 1;
    open(fields);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Advanced Pattern Match"));
    EXPECT_EQ(dialog.size(), DialogUnits(dialog.font()).size(288, 258));
    EXPECT_EQ(get<QRadioButton>("multiLine")->text(),
              QStringLiteral("Multi-line Search && Replace"));
    EXPECT_EQ(text("pattern")->toPlainText(), QStringLiteral("find"));
    EXPECT_EQ(text("repPattern")->toPlainText(), QStringLiteral("put"));
    EXPECT_EQ(box("patternCase")->flag(), 1);
}

TEST_F(AdvancedPatternDialogTest, MultiLineModeTicksReplaceAndEnablesTheSearch)
{
    // With default fields the dialog opens in multi-line mode, and the replace box shows ticked
    // even though the stored Replace is 0.
    open({}); // PrependAppendMode 0, Replace 0
    EXPECT_TRUE(get<QRadioButton>("multiLine")->isChecked());
    EXPECT_EQ(box("replace")->flag(), 1);
    EXPECT_TRUE(box("replace")->isEnabled());
    EXPECT_TRUE(text("pattern")->isEnabled());
    EXPECT_TRUE(box("patternCase")->isEnabled());
    EXPECT_TRUE(text("repPattern")->isEnabled());
    EXPECT_FALSE(box("prepend")->isEnabled());
    EXPECT_FALSE(box("append")->isEnabled());
    // Unticking "Replace search text with" greys the replacement out.
    box("replace")->click();
    EXPECT_FALSE(text("repPattern")->isEnabled());
    box("replace")->click();
    EXPECT_TRUE(text("repPattern")->isEnabled());
}

// In prepend/append mode the stored Replace 1 shows as an unticked, disabled box. The search side
// is disabled, the replacement stays editable, and the prepend and append boxes take their stored
// ticks.
TEST_F(AdvancedPatternDialogTest, PrependAppendModeShowsTheStoredTicks)
{
    AdvancedPatternFields fields;
    fields.PrependAppendMode = 1;
    fields.Replace = 1;
    fields.Prepend = 1;
    open(fields);
    EXPECT_TRUE(get<QRadioButton>("prependAppend")->isChecked());
    EXPECT_FALSE(text("pattern")->isEnabled());
    EXPECT_FALSE(box("patternCase")->isEnabled());
    EXPECT_FALSE(box("replace")->isEnabled());
    EXPECT_EQ(box("replace")->flag(), 0);
    EXPECT_TRUE(text("repPattern")->isEnabled());
    EXPECT_TRUE(box("prepend")->isEnabled());
    EXPECT_TRUE(box("append")->isEnabled());
    EXPECT_EQ(box("prepend")->flag(), 1);
    EXPECT_EQ(box("append")->flag(), 0);
}

// Both add boxes start ticked. Append is unticked while in prepend/append mode, and that change
// survives the return to multi-line mode. That return ticks replace again.
TEST_F(AdvancedPatternDialogTest, SwitchingModesKeepsTheAddTicksAndRetakesReplace)
{
    AdvancedPatternFields fields;
    fields.Prepend = 1;
    fields.Append = 1;
    open(fields);
    get<QRadioButton>("prependAppend")->click();
    // The mode reaches dialog.fields() as soon as the radio button is clicked, before any OK.
    EXPECT_EQ(dialog.fields().PrependAppendMode, 1);
    EXPECT_EQ(box("replace")->flag(), 0);
    box("append")->click();
    get<QRadioButton>("multiLine")->click();
    EXPECT_EQ(dialog.fields().PrependAppendMode, 0);
    EXPECT_EQ(box("replace")->flag(), 1);
    EXPECT_EQ(box("prepend")->flag(), 1);
    EXPECT_EQ(box("append")->flag(), 0);
    get<QPushButton>("ok")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.fields().Prepend, 1); // disabled, still exchanged
    EXPECT_EQ(dialog.fields().Append, 0);
    EXPECT_EQ(dialog.fields().Replace, 1);
}

// The pattern is never edited, so its CR LF, lone CR and 0xFF bytes come back exactly. The
// replacement is edited, and its Return adds a bare LF: "first" + Return + "second" gives
// "first\nsecond".
TEST_F(AdvancedPatternDialogTest, TextsKeepTheirBytesUntilEditedAndEnterTypesLf)
{
    AdvancedPatternFields fields;
    fields.Pattern = "one\r\ntwo\rthree\xff";
    fields.RepPattern = "first";
    open(fields);
    ByteTextEdit* replacement = text("repPattern");
    replacement->setFocus();
    replacement->moveCursor(QTextCursor::End);
    QTest::keyClick(replacement, Qt::Key_Return);
    QTest::keyClicks(replacement, QStringLiteral("second"));
    EXPECT_TRUE(dialog.isVisible()); // Enter is a line break, not "OK"
    QTest::keyClick(replacement, Qt::Key_Tab);
    EXPECT_FALSE(replacement->hasFocus()); // Tab moves on
    get<QPushButton>("ok")->click();
    EXPECT_EQ(dialog.fields().Pattern, "one\r\ntwo\rthree\xff");
    EXPECT_EQ(dialog.fields().RepPattern, "first\nsecond");
}

// Row 0 of the rules list is always Pattern -> RepPattern, and later rows are MoreRules. The trace
// is: add gives [cat->dog, dog->bird, bird->fish]; up gives [cat->dog, bird->fish, dog->bird];
// removing row 0 leaves bird->fish as the pattern and dog->bird as the only extra rule.
TEST_F(AdvancedPatternDialogTest, TheRulesListAddsRemovesAndReordersRulesThePatternFirst)
{
    AdvancedPatternFields fields;
    fields.Pattern = "cat";
    fields.RepPattern = "dog";
    fields.MoreRules = {{"dog", "bird"}};
    open(fields);
    auto* rules = get<QListWidget>("rules");
    ASSERT_EQ(rules->count(), 2);
    EXPECT_EQ(rules->item(0)->text(), QStringLiteral("cat  \u2192  dog"));
    // With row 0 current there is no row above it, so "ruleUp" is disabled.
    EXPECT_FALSE(get<QPushButton>("ruleUp")->isEnabled());
    rules->setCurrentRow(1);
    EXPECT_EQ(text("pattern")->toPlainText(), QStringLiteral("dog"));
    EXPECT_EQ(text("repPattern")->toPlainText(), QStringLiteral("bird"));
    // A new rule is typed into the fields and shows in the list as it is typed.
    get<QPushButton>("addRule")->click();
    EXPECT_EQ(rules->currentRow(), 2);
    // The typed text yields exactly "bird" and "fish", which shows that adding a rule left both
    // fields empty.
    QTest::keyClicks(text("pattern"), QStringLiteral("bird"));
    QTest::keyClicks(text("repPattern"), QStringLiteral("fish"));
    EXPECT_EQ(rules->item(2)->text(), QStringLiteral("bird  \u2192  fish"));
    get<QPushButton>("ruleUp")->click(); // bird->fish before dog->bird
    rules->setCurrentRow(0);
    get<QPushButton>("removeRule")->click(); // cat->dog goes: bird->fish is the pattern now
    EXPECT_EQ(text("pattern")->toPlainText(), QStringLiteral("bird"));
    get<QPushButton>("ok")->click();
    EXPECT_EQ(dialog.fields().Pattern, "bird");
    EXPECT_EQ(dialog.fields().RepPattern, "fish");
    ASSERT_EQ(dialog.fields().MoreRules.size(), 1u);
    EXPECT_EQ(dialog.fields().MoreRules[0].text, "dog");
    EXPECT_EQ(dialog.fields().MoreRules[0].replacement, "bird");
}

// After Cancel, fields() still holds the value loaded at open, even though the pattern text was
// changed and the mode was clicked.
TEST_F(AdvancedPatternDialogTest, CancelReadsNothing)
{
    AdvancedPatternFields fields;
    fields.Pattern = "kept";
    open(fields);
    text("pattern")->setPlainText(QStringLiteral("changed"));
    get<QRadioButton>("prependAppend")->click();
    get<QPushButton>("cancel")->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.fields().Pattern, "kept");
}

// The exchange with the main dialog through its "Advanced" button.
class AdvancedExchangeTest : public MorphDialogTest
{
protected:
    // Clicks "Advanced"; `act` works on the dialog, then it is ended by
    // clicking `button` ("ok" or "cancel") or by "esc".
    void advanced(const std::function<void(AdvancedPatternDialog&)>& act, const char* button)
    {
        // Counts the advanced dialogs handled, so the check at the end proves exactly one opened
        // per click.
        int seen = 0;
        // The lambda captures seen, act and button by reference, so it must not outlive this call.
        // That is why the hook is cleared before returning.
        script.onOtherDialog = [&](QWidget* modal) {
            auto* advanced = qobject_cast<AdvancedPatternDialog*>(modal);
            // Other modal widgets are ignored, so only the advanced dialog is acted on and closed.
            if (advanced == nullptr)
                return;
            ++seen;
            if (act)
                act(*advanced);
            // "esc" is not a button name: it ends the dialog with the Escape key instead.
            if (std::string(button) == "esc")
                QTest::keyClick(advanced, Qt::Key_Escape);
            else
                child<QPushButton>(advanced, button)->click();
        };
        c().advanced->click();
        script.onOtherDialog = nullptr;
        EXPECT_EQ(seen, 1);
    }

    ModalScript script;
};

// SearchMode 1 is the file-name mode, where ignoreCR is disabled. An immediate OK sets Replace 1
// and switches to file-data mode (SearchMode 0), which enables the data options and disables
// prepend.
TEST_F(AdvancedExchangeTest, OkAtOnceFromFileNameModeSetsReplaceAndFileDataMode)
{
    settings().SearchMode = 1;
    open();
    ASSERT_FALSE(c().ignoreCR->isEnabled());
    advanced(nullptr, "ok");
    EXPECT_EQ(settings().Replace, 1);
    EXPECT_EQ(settings().SearchMode, 0);
    EXPECT_TRUE(c().fileData->isChecked());
    EXPECT_FALSE(c().fileName->isChecked());
    EXPECT_EQ(c().replace->flag(), 1);
    for (QWidget* option :
         {static_cast<QWidget*>(c().ignoreCR), static_cast<QWidget*>(c().wholeWord),
          static_cast<QWidget*>(c().crAsSpace)})
        EXPECT_TRUE(option->isEnabled());
    EXPECT_FALSE(c().prepend->isEnabled()); // Replace 1
}

// OK in prepend/append mode clears Replace, stores the add ticks and the replacement, and enables
// the main dialog's add boxes.
TEST_F(AdvancedExchangeTest, OkInPrependAppendModeClearsReplaceAndEnablesTheAddBoxes)
{
    settings().Replace = 1;
    open();
    advanced(
        [](AdvancedPatternDialog& d) {
            child<QRadioButton>(&d, "prependAppend")->click();
            child<FlagCheckBox>(&d, "append")->click();
            child<ByteTextEdit>(&d, "repPattern")->setPlainText(QStringLiteral("footer"));
        },
        "ok");
    EXPECT_EQ(settings().PrependAppendMode, 1);
    EXPECT_EQ(settings().Replace, 0);
    EXPECT_EQ(settings().Append, 1);
    EXPECT_EQ(settings().Prepend, 0);
    EXPECT_EQ(settings().RepPattern, "footer");
    EXPECT_TRUE(c().prepend->isEnabled());
    EXPECT_TRUE(c().append->isEnabled());
    EXPECT_EQ(c().append->flag(), 1);
    EXPECT_EQ(c().replace->flag(), 0);
    EXPECT_EQ(c().repPattern->bytes(), "footer");
    // The next opening starts in prepend/append mode.
    advanced(
        [](AdvancedPatternDialog& d) {
            EXPECT_TRUE(child<QRadioButton>(&d, "prependAppend")->isChecked());
        },
        "cancel");
}

// The multi-line dialog shows prepend and append disabled, yet their ticks still come back as 1.
// The main prepend box is then disabled because Replace became 1.
TEST_F(AdvancedExchangeTest, OkInMultiLineModeHandsBackTheDisabledAddTicks)
{
    settings().Prepend = 1;
    settings().Append = 1;
    settings().SearchMode = 0;
    open();
    advanced(nullptr, "ok");
    EXPECT_EQ(settings().Prepend, 1);
    EXPECT_EQ(settings().Append, 1);
    EXPECT_EQ(c().prepend->flag(), 1);
    EXPECT_FALSE(c().prepend->isEnabled()); // Replace became 1
}

// The loop runs the same edits ending once with Cancel and once with Escape. Neither may touch
// settings or the main dialog, including the replacement typed in it before "Advanced" was opened.
TEST_F(AdvancedExchangeTest, CancelAndEscLeaveTheMainDialogAsItWas)
{
    settings().SearchMode = 1;
    settings().Pattern = "old";
    open();
    c().repPattern->setText(QStringLiteral("typed"));
    for (const char* end : {"cancel", "esc"}) {
        advanced(
            [](AdvancedPatternDialog& d) {
                child<QRadioButton>(&d, "prependAppend")->click();
                child<ByteTextEdit>(&d, "pattern")->setPlainText(QStringLiteral("new"));
            },
            end);
        EXPECT_TRUE(c().fileName->isChecked()) << end;
        EXPECT_EQ(settings().SearchMode, 1) << end;
        EXPECT_EQ(settings().PrependAppendMode, 0) << end;
        EXPECT_EQ(c().pattern->editBytes(), "old") << end;
        EXPECT_EQ(c().repPattern->text(), QStringLiteral("typed")) << end;
        EXPECT_FALSE(c().ignoreCR->isEnabled()) << end;
    }
}

// Return in the pattern field stores a bare LF, so the pattern is "keep\nold". lf.txt matches and
// becomes "new line\nend\n". crlf.txt holds "keep\r\nold", so it does not match and stays
// unchanged.
TEST_F(AdvancedExchangeTest, AMultiLineSearchReachesARunUnchanged)
{
    TempDir dir;
    dir.write("crlf.txt", "keep\r\nold line\r\nend\r\n");
    dir.write("lf.txt", "keep\nold line\nend\n");
    settings().StartDir = dir.path();
    settings().Rename = 1; // update in place
    settings().LowerFile = 0;
    settings().LowerExt = 0;
    open();
    advanced(
        [](AdvancedPatternDialog& d) {
            auto* pattern = child<ByteTextEdit>(&d, "pattern");
            pattern->setFocus();
            QTest::keyClicks(pattern, QStringLiteral("keep"));
            QTest::keyClick(pattern, Qt::Key_Return);
            QTest::keyClicks(pattern, QStringLiteral("old"));
            child<ByteTextEdit>(&d, "repPattern")->setPlainText(QStringLiteral("new"));
        },
        "ok");
    EXPECT_EQ(settings().Pattern, "keep\nold");
    EXPECT_EQ(c().pattern->editBytes(), "keep\nold"); // shown in the one-line field
    c().morphFiles->click();
    // The run is asynchronous; the test waits up to 10000 ms for it to finish before reading the
    // files.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !dialog->isRunning(); }, 10000));
    EXPECT_EQ(dir.read("lf.txt"), "new line\nend\n");
    EXPECT_EQ(dir.read("crlf.txt"), "keep\r\nold line\r\nend\r\n");
}

// Text that arrives with CR LF goes back unchanged on OK.
TEST_F(AdvancedExchangeTest, TextArrivingWithCrLfGoesBackUnchanged)
{
    settings().Pattern = "a\r\nb";
    settings().RepPattern = "c\r\nd";
    open();
    advanced(nullptr, "ok");
    EXPECT_EQ(settings().Pattern, "a\r\nb");
    EXPECT_EQ(settings().RepPattern, "c\r\nd");
}

} // namespace
} // namespace quarvel::test
