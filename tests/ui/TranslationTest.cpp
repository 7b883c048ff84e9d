/*
 * Gathers every text a user or screen reader meets in the main, advanced, confirmation and review
 * windows as one ordered list. Under the C and British English locales, that list must equal
 * kEnglish and the confirmation question must match the report's own message. With the German
 * translation loaded, the list must keep the same length and every entry but the shared ones must
 * differ. Because the comparison goes position by position, kEnglish follows the order in which
 * windowTexts walks the windows and their children.
 */
#include "engine/journal/WithoutUndoData.h"
#include "platform/PosixFileSystem.h"
#include "report/ConfirmMessage.h"
#include "ui/AdvancedPatternDialog.h"
#include "ui/ConfirmDialog.h"
#include "ui/ControlPictures.h"
#include "ui/MorphDialog.h"
#include "ui/ReviewDialog.h"
#include "ui/Translations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QTranslator>
#include <gtest/gtest.h>

namespace quarvel::test {
namespace {

// What `window` shows a user or a screen reader: its title, then each
// child's text, tool tip and accessible name, in creation order.
QStringList windowTexts(const QWidget& window)
{
    // Per child, at most one of button text, label text or group title is taken, then its tool tip
    // and accessible name. The order follows findChildren, which gives creation order.
    QStringList texts{window.windowTitle()};
    for (const QWidget* child : window.findChildren<QWidget*>()) {
        if (const auto* button = qobject_cast<const QAbstractButton*>(child))
            texts << button->text();
        else if (const auto* label = qobject_cast<const QLabel*>(child))
            texts << label->text();
        else if (const auto* group = qobject_cast<const QGroupBox*>(child))
            texts << group->title();
        texts << child->toolTip() << child->accessibleName();
    }
    // Dropping empty strings keeps only texts a user can meet, so kEnglish holds no blanks.
    texts.removeAll(QString());
    return texts;
}

// The main window, the advanced dialog, the confirmation and the review, as
// one list.
QStringList allWindowTexts()
{
    // The four windows are built anew on each call, so a test installs its translator before
    // calling.
    PosixFileSystem fs;
    MorphDialog main(fs);
    ConfirmDialog confirm(nullptr);
    AdvancedPatternDialog advanced;
    ReviewDialog review(
        fs, [](const auto&) {}, nullptr);
    return windowTexts(main) + windowTexts(advanced) + windowTexts(confirm) + windowTexts(review);
}

// Used twice in kEnglish, once for each case-style box.
const char kCaseStyleTip[] = "The letter case the box beside it applies";
// The template tokens stay the same in German, so the German test lists them among the shared
// texts.
const char kRenameToTokens[] = "{name} {ext} {n} {N} {parent} {size} {mtime:%Y} {exif:%Y}";
const char kRenameToHelp[] =
    "File name mode: each new name built from the name the pattern leaves, before its letter "
    "case. {name} the name without its extension, {ext} the extension, {n} a counter per folder, "
    "{N} one per run ({n:03,start=10,step=5}), {parent} the folder's name, {size} bytes, "
    "{mtime:%Y-%m-%d} the modification time, {exif:%Y%m%d} the date a photo was taken, {{ and }} "
    "braces. Empty: names as today.";

// Each text as the sources held it before translation (a label, then the
// tool tip and accessible name of the control it names).
const QStringList kEnglish = {
    "File Morph Utility",
    "File mask",
    "File mask",
    "Exclude",
    "Files and folders to leave alone: globs separated by \";\", matched against the name, or with "
    "a \"/\" against the path below the start directory",
    "Exclude",
    "Pattern to find",
    "Advanced",
    "Pattern to find",
    "Match pattern case",
    "Regular expression",
    "The pattern is a PCRE2 regular expression; the replacement may use $1, ${1}, ${name} and $$",
    "Replace pattern with",
    "Replacement text",
    "Prepend to file data",
    "Append to file data",
    "Search and Replace Mode",
    "File Name",
    "File Data",
    "Update in place",
    "Interactive mode",
    "Lower file name case",
    kCaseStyleTip,
    "File name case style",
    "Whole word search",
    "Lower extension case",
    kCaseStyleTip,
    "Extension case style",
    "Ignore CR/LF when searching",
    "Unicode case",
    "Lower-casing and case-blind matching follow Unicode for UTF-8 names and text (\u00C4 to "
    "\u00E4), not ASCII letters only",
    "Recurse directory tree",
    "Treat CR/LF as space",
    "Include version-control folders",
    "Also enter .git, .hg, .svn, .bzr, _darcs and CVS folders and .git files, left alone otherwise",
    "Include binary files",
    "File data: also rewrite files with a NUL byte in their first 8 KiB, left alone otherwise",
    "Rename to",
    kRenameToHelp,
    "Rename to",
    kRenameToTokens,
    kRenameToHelp,
    "Start directory",
    "Start directory",
    "Start directory path",
    "Copy updated files to",
    "Output directory",
    "Output directory path",
    "Morph Files",
    "View Log",
    "Close",
    "Progress",
    "Advanced Pattern Match",
    "Multi-line Search && Replace",
    "Prepend / Append Mode",
    "Search text",
    "Search text",
    "Match text case",
    "Replace search text with",
    "Replacement or text to add",
    "Prepend to file (add to beginning)",
    "Append to file (add to end)",
    "Rules, applied in order",
    "Each rule replaces in the result of the rules above it; the text fields above edit the rule "
    "chosen here",
    "Rules, applied in order",
    "Add",
    "Add rule",
    "Remove",
    "Remove rule",
    "Up",
    "Move rule up",
    "Down",
    "Move rule down",
    "OK",
    "Cancel",
    "Confirm Operation",
    "Yes",
    "Yes All",
    "No",
    "Cancel All",
    "Show Changes",
    "Review Changes",
    "&Filter:",
    "Check &All",
    "&Uncheck All",
    "&Morph Checked",
    "Diff of the selected file",
    "Operations"};

// A question with a control character in a name (shown as its picture).
const ConfirmationQuestion kQuestion{"Morph file", "a/Tab\t", "b/tab"};

TEST(TranslationTest, UnderEnglishTheWindowTextsAreAsTheyWere)
{
    // Both the C locale and en_GB must leave every source text as written.
    for (const char* locale : {"C", "en_GB"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        // installTranslations runs after the default locale is set, so it sees the locale under
        // test.
        installTranslations(*QCoreApplication::instance());
        EXPECT_EQ(allWindowTexts().join(QLatin1Char('\n')).toStdString(),
                  kEnglish.join(QLatin1Char('\n')).toStdString())
            << locale;
        // The window's question must equal the report's message with control characters shown as
        // their pictures.
        EXPECT_EQ(ConfirmDialog::questionText(kQuestion).toStdString(),
                  confirmMessage(kQuestion, controlPictureBytes));
    }
    // Restores the C locale so later tests start from it.
    QLocale::setDefault(QLocale::c());
}

TEST(TranslationTest, TheGermanWindowSpeaksGerman)
{
    QTranslator german;
    // Looks for a file named "quarvel", then "_", then a German locale name, in the translations
    // folder. A failed load stops the test.
    ASSERT_TRUE(german.load(QLocale(QLocale::German), QStringLiteral("quarvel"),
                            QStringLiteral("_"), QStringLiteral(QUARVEL_TRANSLATIONS_DIR)));
    QCoreApplication::installTranslator(&german);
    // Everything is gathered while the translator is installed. The comparisons run after it is
    // removed, so later tests see English.
    const QStringList texts = allWindowTexts();
    const QString question = ConfirmDialog::questionText(kQuestion);
    const QString notKept =
        ConfirmDialog::questionText({WithoutUndoData::kAction, "a", std::nullopt});
    QCoreApplication::removeTranslator(&german);
    // The expected text is action, CR LF, the name with its tab shown as a picture, " in ", CR LF,
    // then the target.
    EXPECT_EQ(question, QStringLiteral("Datei umformen\r\na/Tab\u2409 in \r\nb/tab"));
    EXPECT_TRUE(notKept.startsWith(QStringLiteral("Datei ändern"))) << notKept.toStdString();

    // Equal sizes mean texts[i] and kEnglish[i] come from the same control.
    ASSERT_EQ(texts.size(), kEnglish.size());
    EXPECT_TRUE(texts.contains(QStringLiteral("Dateimaske")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Geänderte Dateien kopieren nach")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Ja, alle")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Markierte &umformen")));
    // Every text is translated; only the words German shares and the
    // template's tokens are the same.
    const QStringList shared = {"OK", "&Filter:", kRenameToTokens};
    // Example: "OK" is allowed to stay the same, but "File mask" must not still read "File mask".
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (!shared.contains(kEnglish[i])) {
            EXPECT_NE(texts[i], kEnglish[i]);
        }
    }
}

} // namespace
} // namespace quarvel::test
