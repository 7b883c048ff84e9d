/*
 * Tests how the morph dialog shows settings in its controls and reads them back: the defaults on a
 * first start, which options the mode greys out, the Replace and Copy boxes, flag values a check
 * box cannot show, byte-exact round trips of line breaks and non-UTF-8 text, the Tab order, and
 * the combo boxes' history lists. Tests set fields of settings() before open(), act through
 * clicks, keys or setters, then call readControls() or writeControls() to move values between
 * settings and controls and compare the result.
 */
#include "tests/ui/MorphDialogTestBase.h"
#include "ui/ByteLineEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <tuple>

namespace quarvel::test {
namespace {

TEST_F(MorphDialogTest, FirstStartShowsTheDefaults)
{
    open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("File Morph Utility"));
    EXPECT_EQ(c().mask->editBytes(), "*.*");
    // With no stored history the mask's list holds only the default, and the pattern's list holds
    // one empty item.
    EXPECT_EQ(items(c().mask), std::vector<std::string>{"*.*"});
    EXPECT_EQ(c().pattern->editBytes(), "");
    EXPECT_EQ(items(c().pattern), std::vector<std::string>{""});
    EXPECT_TRUE(c().fileName->isChecked());
    EXPECT_FALSE(c().progress->isVisible());
    EXPECT_TRUE(c().morphFiles->isDefault());
    // The first control of the focus chain starts with the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    // The focus may rest on the combo box's inner edit part rather than the box itself, so either
    // is accepted.
    EXPECT_TRUE(c().mask->isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget() == c().mask);
}

TEST_F(MorphDialogTest, CaseStylesAndTheNameTemplateGoBothWaysAndFollowTheirBoxes)
{
    settings().LowerFileStyle = 2;
    settings().LowerExtStyle = 7; // a style the choice cannot show is lower case
    settings().LowerExt = 0;
    settings().RenameTo = "{n:03}-{name}.{ext}";
    settings().MoreRules = "a\tb\nc\td\n";
    open();
    EXPECT_EQ(c().lowerFileStyle->currentText(), QStringLiteral("Title"));
    EXPECT_EQ(c().lowerExtStyle->currentIndex(), 0);
    EXPECT_TRUE(c().lowerFileStyle->isEnabled());
    EXPECT_FALSE(c().lowerExtStyle->isEnabled()); // its box is not ticked
    EXPECT_EQ(c().renameTo->bytes(), "{n:03}-{name}.{ext}");
    // The two tab-separated lines of MoreRules are not shown in full; the label carries only their
    // count, +2.
    EXPECT_EQ(c().moreRules->text(), QStringLiteral("+2"));
    c().lowerExt->click();
    EXPECT_TRUE(c().lowerExtStyle->isEnabled());
    c().lowerExtStyle->setCurrentIndex(1);
    c().fileData->click();
    EXPECT_FALSE(c().renameTo->isEnabled()); // names only
    // readControls keeps LowerFileStyle 2 and the name template even though the template field is
    // now disabled.
    dialog->readControls();
    EXPECT_EQ(settings().LowerExtStyle, 1);
    EXPECT_EQ(settings().LowerFileStyle, 2);
    EXPECT_EQ(settings().RenameTo, "{n:03}-{name}.{ext}");
}

TEST_F(MorphDialogTest, FileNameModeGreysTheDataOptionsWhateverTheirTicks)
{
    // SearchMode 1 is file-name mode, as the enabling table below also checks.
    settings().SearchMode = 1;
    settings().IgnoreCR = settings().WholeWord = settings().CRasSpace = 1;
    settings().Prepend = settings().Append = 1;
    open();
    for (FlagCheckBox* box :
         {c().ignoreCR, c().wholeWord, c().crAsSpace, c().prepend, c().append}) {
        // Each box stays ticked while disabled, and readControls still stores its 1.
        EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
        EXPECT_TRUE(box->isChecked());
    }
    dialog->readControls();
    EXPECT_EQ(settings().Prepend, 1);
    EXPECT_EQ(settings().IgnoreCR, 1);
}

// The enabling table: mode and "Replace pattern with", reached by clicks.
class EnablingTableTest : public MorphDialogTest,
                          public ::testing::WithParamInterface<std::tuple<bool, bool>>
{
};

TEST_P(EnablingTableTest, ModeAndReplaceDecideWhatIsEnabled)
{
    // Each row starts in the other mode, so clicking the wanted mode's button makes a real change;
    // Replace is clicked first, so its effect is already in place when the mode changes.
    const auto [fileNameMode, replace] = GetParam();
    settings().SearchMode = fileNameMode ? 0 : 1; // start in the other mode
    settings().Prepend = 1;
    open();
    if (replace)
        c().replace->click();
    (fileNameMode ? c().fileName : c().fileData)->click();
    // The mode click writes SearchMode at once, before any readControls, with 1 for file-name
    // mode.
    EXPECT_EQ(settings().SearchMode, fileNameMode ? 1 : 0);
    for (FlagCheckBox* box : {c().ignoreCR, c().wholeWord, c().crAsSpace, c().includeBinary})
        EXPECT_EQ(box->isEnabled(), !fileNameMode);
    EXPECT_TRUE(c().includeVcs->isEnabled()); // both modes leave those folders alone
    // Prepend and Append need file-data mode and an unticked Replace: for the row fileNameMode
    // false, replace true they are disabled, yet they keep their tick.
    for (FlagCheckBox* box : {c().prepend, c().append})
        EXPECT_EQ(box->isEnabled(), !fileNameMode && !replace);
    EXPECT_TRUE(c().prepend->isChecked());
}

// Combine of two Bool generators gives the table's four rows.
INSTANTIATE_TEST_SUITE_P(Rows, EnablingTableTest,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool()));

TEST_F(MorphDialogTest, ReplaceTogglesPrependAndAppendInFileDataMode)
{
    settings().SearchMode = 0;
    settings().Prepend = 1;
    open();
    ASSERT_TRUE(c().prepend->isEnabled());
    // A real click on the box's indicator.
    QTest::mouseClick(c().replace, Qt::LeftButton, {}, QPoint(6, c().replace->height() / 2));
    EXPECT_TRUE(c().replace->isChecked());
    EXPECT_FALSE(c().prepend->isEnabled());
    EXPECT_FALSE(c().append->isEnabled());
    EXPECT_TRUE(c().prepend->isChecked());
    c().replace->click();
    EXPECT_TRUE(c().prepend->isEnabled());
    EXPECT_TRUE(c().append->isEnabled());
}

TEST_F(MorphDialogTest, CopyBoxEnablesTheOutputControlsAndKeepsCopyDir)
{
    settings().Copy = 1;
    settings().CopyDir = "/srv/out/";
    open();
    EXPECT_TRUE(c().copyDir->isEnabled());
    EXPECT_TRUE(c().outputTree->isEnabled());
    c().copy->click();
    EXPECT_FALSE(c().copyDir->isEnabled());
    EXPECT_FALSE(c().outputTree->isEnabled());
    // Unticking Copy writes Copy 0 at once but leaves CopyDir as stored.
    EXPECT_EQ(settings().Copy, 0);
    EXPECT_EQ(settings().CopyDir, "/srv/out/");
    // A disabled field still takes part in the exchange.
    settings().CopyDir = "/srv/other/";
    // writeControls puts the new folder into the disabled field and readControls takes it back.
    dialog->writeControls();
    dialog->readControls();
    EXPECT_EQ(settings().CopyDir, "/srv/other/");
}

TEST_F(MorphDialogTest, FlagsTheBoxesCannotShowAreShownUntickedAndSetToZero)
{
    // The two-state boxes get -1 and 3, which open() shows unticked and writes back as 0;
    // Interactive accepts 2 as its partly checked state and keeps it through readControls.
    settings().Replace = -1;
    settings().Recurse = 3;
    settings().Interactive = 2; // the "indeterminate" state
    open();
    EXPECT_FALSE(c().replace->isChecked());
    EXPECT_FALSE(c().recurse->isChecked());
    EXPECT_EQ(settings().Replace, 0);
    EXPECT_EQ(settings().Recurse, 0);
    EXPECT_EQ(c().interactive->checkState(), Qt::PartiallyChecked);
    dialog->readControls();
    EXPECT_EQ(settings().Interactive, 2);
    // A click ticks it; the next one unticks it, never back to 2.
    c().interactive->click();
    EXPECT_EQ(c().interactive->flag(), 1);
    c().interactive->click();
    EXPECT_EQ(c().interactive->flag(), 0);
}

TEST_F(MorphDialogTest, ExchangeKeepsLineBreaksAndRawBytes)
{
    const std::string multiLine = "one\r\ntwo\nthree\rfour";
    // These bytes are not UTF-8, and they must come back from readControls unchanged.
    const std::string rawFolder = "/tmp/caf\xE9-\xFF/"; // not UTF-8
    settings().Pattern = "find\r\nthis";
    settings().RepPattern = multiLine;
    settings().StartDir = rawFolder;
    settings().Mask = "*.\xA0";
    open();
    // Each break shows as a symbol of its own.
    EXPECT_EQ(c().repPattern->text(), QStringLiteral("one\u21B5two\u2193three\u2190four"));
    EXPECT_EQ(c().pattern->currentText(), QStringLiteral("find\u21B5this"));
    dialog->readControls();
    // Reading straight after showing restores each break kind exactly as stored, even though the
    // fields hold only the symbols.
    EXPECT_EQ(settings().RepPattern, multiLine);
    EXPECT_EQ(settings().Pattern, "find\r\nthis");
    EXPECT_EQ(settings().StartDir, rawFolder);
    EXPECT_EQ(settings().Mask, "*.\xA0");
    // A second write and read gives the same values, and the pattern's history still holds only
    // the stored entry.
    dialog->writeControls();
    dialog->readControls();
    EXPECT_EQ(settings().RepPattern, multiLine);
    EXPECT_EQ(items(c().pattern), std::vector<std::string>{"find\r\nthis"});
}

TEST_F(MorphDialogTest, EditingAMultiLineTextKeepsItsBreaks)
{
    settings().RepPattern = "a\r\nb";
    open();
    c().repPattern->setFocus();
    // end(false) moves the cursor to the end without selecting, so the typed c lands after b.
    c().repPattern->end(false);
    QTest::keyClicks(c().repPattern, "c");
    dialog->readControls();
    // The edited text keeps its \r\n break, giving a\r\nbc.
    EXPECT_EQ(settings().RepPattern, "a\r\nbc");
    // An edited text that is not UTF-8 is read from what it shows.
    settings().StartDir = "/x\xFF";
    dialog->writeControls();
    c().startDir->end(false);
    QTest::keyClicks(c().startDir, "/");
    dialog->readControls();
    // Unlike the untouched fields above, whose raw bytes survive the exchange, this edited field
    // is read from its shown text, so the byte that was not UTF-8 does not come back as it was
    // stored.
    EXPECT_EQ(settings().StartDir, "/x\xEF\xBF\xBD/");
}

TEST_F(MorphDialogTest, TabVisitsTheControlsInTableOrder)
{
    // File-data mode and a ticked Copy keep the data options and the output controls enabled, so
    // they take part in the Tab chain.
    settings().SearchMode = 0;
    settings().Copy = 1;
    open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    // The mode's radio buttons are one stop: Tab enters at the first, the
    // arrow keys choose.
    const std::vector<std::string> expected = {
        "mask",      "exclude",   "advanced",      "pattern",       "patternCase",
        "regex",     "replace",   "repPattern",    "prepend",       "append",
        "fileName",  "rename",    "interactive",   "lowerFile",     "lowerFileStyle",
        "wholeWord", "lowerExt",  "lowerExtStyle", "ignoreCR",      "unicodeCase",
        "recurse",   "crAsSpace", "includeVcs",    "includeBinary", "startTree",
        "startDir",  "copy",      "outputTree",    "copyDir",       "morphFiles",
        "viewLog",   "close"};
    std::vector<std::string> visited;
    // One Tab for each expected name; the focus is recorded before each key, so the first entry is
    // where the focus starts.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        // The combo boxes hand the focus to their edit part.
        if (qobject_cast<HistoryComboBox*>(focus->parentWidget()) != nullptr)
            focus = focus->parentWidget();
        visited.push_back(focus->objectName().toStdString());
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    EXPECT_EQ(visited, expected);
}

TEST_F(MorphDialogTest, HistoryListIsSortedIgnoringCaseAndShowsTheNewestEntry)
{
    // The four entries are stored in this order, and the last one, a.doc, is the newest, so it
    // fills the edit.
    settings().Mask = "b.txt\xC2\xA5"
                      "A.doc\xC2\xA5"
                      "c.TXT\xC2\xA5"
                      "a.doc";
    open();
    // The list is sorted ignoring case, with A.doc before a.doc, while maskHistory keeps the
    // stored order.
    EXPECT_EQ(items(c().mask), (std::vector<std::string>{"A.doc", "a.doc", "b.txt", "c.TXT"}));
    EXPECT_EQ(c().mask->editBytes(), "a.doc");
    EXPECT_EQ(dialog->maskHistory().entries(),
              (std::vector<std::string>{"b.txt", "A.doc", "c.TXT", "a.doc"}));
}

TEST_F(MorphDialogTest, ChoosingAHistoryItemUsesItsExactBytes)
{
    settings().Pattern = "caf\xE9\xC2\xA5plain";
    open();
    // Items carry their exact bytes as item data, so findData finds the entry by its raw bytes
    // rather than by its shown text.
    const int index = c().pattern->findData(QByteArray("caf\xE9"));
    ASSERT_GE(index, 0);
    c().pattern->setCurrentIndex(index);
    dialog->readControls();
    EXPECT_EQ(settings().Pattern, "caf\xE9");
}

TEST_F(MorphDialogTest, TypedTextIsNeitherCompletedNorAddedToTheList)
{
    open();
    c().mask->setFocus();
    c().mask->lineEdit()->clear();
    QTest::keyClicks(c().mask->lineEdit(), "*");
    // A single * typed where *.* is a list item must not be completed to it, and leaving with Tab
    // must not add it to the list.
    QTest::keyClick(c().mask->lineEdit(), Qt::Key_Tab);
    dialog->readControls();
    EXPECT_EQ(settings().Mask, "*");
    EXPECT_EQ(items(c().mask), std::vector<std::string>{"*.*"});
}

TEST_F(MorphDialogTest, TypedTextStaysWithinTheVisibleEditPart)
{
    settings().Mask = std::string(60, 'W'); // stored: wider than the box
    open();
    QLineEdit* edit = c().mask->lineEdit();
    edit->end(false);
    // Sixty W already overflow the box, so an extra key is refused while Backspace still works.
    QTest::keyClicks(edit, "W");
    EXPECT_EQ(edit->text().size(), 60) << "a text wider than the box cannot grow";
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text().size(), 59) << "but it can shrink";
    edit->clear();
    QTest::keyClicks(edit, QString(60, u'W'));
    // Typed from empty, the text stops growing once another character would pass the edit's width.
    EXPECT_LT(edit->text().size(), 60);
    EXPECT_LE(edit->fontMetrics().horizontalAdvance(edit->text()), edit->width());
    // The text field below scrolls instead, and so does the Exclude box.
    for (QLineEdit* scrolling :
         {static_cast<QLineEdit*>(c().repPattern), c().exclude->lineEdit()}) {
        // repPattern and the Exclude edit take all 200 characters and scroll instead of refusing
        // them.
        QTest::keyClicks(scrolling, QString(200, u'W'));
        EXPECT_EQ(scrolling->text().size(), 200) << scrolling->objectName().toStdString();
    }
}

} // namespace
} // namespace quarvel::test
