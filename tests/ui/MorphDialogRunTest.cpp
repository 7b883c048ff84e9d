#include "tests/support/TempDir.h"
#include "tests/support/TmpfsMount.h"
#include "tests/ui/MorphDialogTestBase.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/LogDialog.h"
#include "ui/LogListView.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <algorithm>
#include <map>
#include <unistd.h>

namespace quarvel::test {
namespace {

class MorphDialogRunTest : public MorphDialogTest
{
protected:
    void SetUp() override
    {
        dir.makeDir("src");
        src = dir / "src/";
        // The start folder without its trailing separator: a run adds it.
        settings().StartDir = dir / "src";
        settings().CopyDir = dir / "out/";
        settings().Recurse = 1;
        settings().LowerFile = 0;
        settings().LowerExt = 0;
    }

    // Starts a run and waits for its end (the summary box dismissed).
    void morph()
    {
        c().morphFiles->click();
        waitForRun();
    }
    void waitForRun()
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !dialog->isRunning(); }, 10000));
    }

    std::vector<std::string> logLines() const
    {
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < dialog->log().size(); ++i)
            lines.emplace_back(dialog->log().line(i));
        return lines;
    }

    int logCount(const std::string& line) const
    {
        const auto lines = logLines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

    // Reads the log viewer's lines and closes it with OK.
    std::vector<std::string> viewLog()
    {
        std::vector<std::string> shown;
        script.onOtherDialog = [&shown](QWidget* modal) {
            auto* log = qobject_cast<LogDialog*>(modal);
            if (log == nullptr)
                return;
            const QAbstractItemModel* model = log->list()->model();
            for (int row = 0; row < model->rowCount(); ++row)
                shown.push_back(model->index(row, 0).data().toString().toStdString());
            child<QPushButton>(log, "ok")->click();
        };
        c().viewLog->click();
        script.onOtherDialog = nullptr;
        return shown;
    }

    // File-data mode replacing "cat" with "dog" in place.
    void replaceCatInPlace()
    {
        settings().SearchMode = 0;
        settings().Rename = 1;
        settings().Pattern = "cat";
        settings().RepPattern = "dog";
    }

    // File-name mode lower-casing names in place: each file asks once.
    void interactiveRenames(const std::vector<std::string>& names)
    {
        for (const std::string& name : names)
            dir.write("src/" + name, "x");
        settings().SearchMode = 1;
        settings().Rename = 1;
        settings().LowerFile = 1;
        settings().Interactive = 1;
    }

    // The path a rename question is about (its second line, without " to ").
    static std::string askedPath(const QString& question)
    {
        QString subject = question.split(QChar::LineSeparator).value(1);
        subject.chop(4);
        return subject.toStdString();
    }

    TempDir dir;
    std::string src;
    ModalScript script;
};

TEST_F(MorphDialogRunTest, MorphFilesRewritesTheFilesAndShowsTheSummary)
{
    dir.write("src/a.txt", "a cat");
    dir.write("src/sub/b.txt", "cat and cat");
    dir.write("src/c.txt", "no match");
    replaceCatInPlace();
    open();
    morph();
    EXPECT_EQ(dir.read("src/a.txt"), "a dog");
    EXPECT_EQ(dir.read("src/sub/b.txt"), "dog and dog");
    EXPECT_EQ(dir.read("src/c.txt"), "no match");
    ASSERT_EQ(script.summaries.size(), 1u);
    EXPECT_EQ(script.summaries[0],
              QStringLiteral("Processed 3 files (*.*).\nMorphed 2 unique files."));
    // The dialog stays open, the bar is hidden again, a known mask is not
    // noted twice.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(c().progress->isVisible());
    EXPECT_EQ(items(c().mask), std::vector<std::string>{"*.*"});

    const std::vector<std::string> expected = {"Updated file " + src + "sub/b.txt (2 changes)",
                                               "Updated file " + src + "a.txt (1 changes)",
                                               "Processed 3 files (*.*).",
                                               "Morphed 2 unique files."};
    std::vector<std::string> lines = logLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], expected[0]) << "deeper folders first";
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(viewLog(), expected);
}

// The two boxes and the Exclude field reach the run. Unticked, the
// version-control folder and the binary file are left alone with a line
// each; ticked by keyboard, both are rewritten. The typed globs leave their
// folder alone either way, and are noted in their history.
class WindowSkipTest : public MorphDialogRunTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(WindowSkipTest, BoxesAndExcludeFieldReachTheRun)
{
    const bool include = GetParam();
    const std::string binary("cat\0", 4);
    dir.write("src/.git/HEAD", "cat");
    dir.write("src/blob.bin", binary);
    dir.write("src/gen/a.txt", "cat");
    dir.write("src/b.txt", "cat");
    replaceCatInPlace();
    open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    c().exclude->setEditBytes("gen; *.log");
    for (FlagCheckBox* box : {c().includeVcs, c().includeBinary}) {
        if (!include)
            continue;
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
    }
    morph();
    EXPECT_EQ(dir.read("src/b.txt"), "dog");
    EXPECT_EQ(dir.read("src/gen/a.txt"), "cat");
    EXPECT_EQ(dir.read("src/.git/HEAD"), include ? "dog" : "cat");
    EXPECT_EQ(dir.read("src/blob.bin"), include ? std::string("dog\0", 4) : binary);
    EXPECT_EQ(logCount("Skipped excluded folder " + src + "gen/"), 1);
    EXPECT_EQ(logCount("Skipped version-control folder " + src + ".git/"), include ? 0 : 1);
    EXPECT_EQ(logCount("Skipped binary file " + src + "blob.bin"), include ? 0 : 1);
    EXPECT_EQ(settings().IncludeBinary, include ? 1 : 0);
    EXPECT_EQ(items(c().exclude), (std::vector<std::string>{"", "gen; *.log"}));
}

INSTANTIATE_TEST_SUITE_P(Ticks, WindowSkipTest, ::testing::Bool());

// Undo data that would pass its bound: the tree on a tmpfs whose undo data
// folder cannot be made (a file holds its name), the journal on a 2 MB
// tmpfs that takes copies of four of the five files. The window asks before
// the fifth is changed, and "No" leaves it as it was.
TEST_F(MorphDialogRunTest, UndoDataPastItsBoundIsAskedAboutFirst)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a tmpfs needs root";
    TempDir tree, state;
    const TmpfsMount treeMount(tree.path(), "size=8m"), stateMount(state.path(), "size=2m");
    ASSERT_TRUE(treeMount.mounted() && stateMount.mounted());
    const QByteArray oldState = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", state.path().c_str());
    tree.write(".quarvel-" + std::to_string(::geteuid()), "");
    std::string text;
    for (int i = 0; i < 15000; ++i)
        text += "cat";
    for (char name = '1'; name <= '5'; ++name)
        tree.write(std::string("src/f") + name, text);
    replaceCatInPlace();
    settings().StartDir = tree / "src/";
    script.answers = {"no"};
    open();
    morph();
    qputenv("XDG_STATE_HOME", oldState);
    ASSERT_EQ(script.questions.size(), 1u);
    EXPECT_TRUE(script.questions[0].startsWith("Change file without keeping it for undo"))
        << script.questions[0].toStdString();
    int unchanged = 0;
    for (char name = '1'; name <= '5'; ++name)
        unchanged += tree.read(std::string("src/f") + name) == text ? 1 : 0;
    EXPECT_EQ(unchanged, 1);
}

// A bad expression is shown with PCRE2's reason and starts no run; a good
// one runs with the groups filled in.
TEST_F(MorphDialogRunTest, RegularExpressionBoxBadExpressionIsShownAndNothingRuns)
{
    dir.write("src/a.txt", "2026-12-10");
    settings().SearchMode = 0;
    settings().Rename = 1;
    settings().Regex = 1;
    settings().Pattern = "(\\d+)-(\\d+";
    settings().RepPattern = "$2";
    open();
    QString shown;
    script.onOtherDialog = [&shown](QWidget* modal) {
        if (modal->objectName() != QLatin1String("expressionBox"))
            return;
        shown = qobject_cast<QMessageBox*>(modal)->text();
        qobject_cast<QMessageBox*>(modal)->accept();
    };
    c().morphFiles->click();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("missing closing parenthesis at offset 10")))
        << shown.toStdString();
    EXPECT_TRUE(logLines().empty());
    EXPECT_EQ(dir.read("src/a.txt"), "2026-12-10");

    c().pattern->setEditBytes("(\\d+)-(\\d+)-(\\d+)");
    c().repPattern->setBytes("$3.$2.${1}");
    morph();
    EXPECT_EQ(dir.read("src/a.txt"), "10.12.2026");
}

// An output folder whose parent is missing too starts no run: the window
// says why. A missing one whose parent exists is made with the first copy,
// after its question when asked, with one line naming the wanted folder.
TEST_F(MorphDialogRunTest, OutputFolderIsMadeAsOneMoreLevelOrTheRunIsRefused)
{
    dir.write("src/sub/Cat.TXT", "x");
    settings().SearchMode = 1;
    settings().LowerFile = 1;
    settings().Copy = 1;
    settings().CopyDir = dir / "missing/out";
    open();
    QString refusal;
    script.onOtherDialog = [&refusal](QWidget* modal) {
        if (modal->objectName() != QLatin1String("outputFolderBox"))
            return;
        refusal = qobject_cast<QMessageBox*>(modal)->text();
        qobject_cast<QMessageBox*>(modal)->accept();
    };
    c().morphFiles->click();
    EXPECT_TRUE(refusal.contains(QString::fromStdString(dir / "missing/out/")))
        << refusal.toStdString();
    EXPECT_FALSE(dialog->isRunning());
    EXPECT_FALSE(dir.exists("missing"));

    script.onOtherDialog = nullptr;
    c().copyDir->setBytes(dir / "out");
    c().interactive->setChecked(true);
    for (const char* answer : {"no", "yes"}) {
        script.answers = {answer, "yes"};
        script.questions.clear();
        morph();
        const bool yes = std::string(answer) == "yes";
        ASSERT_FALSE(script.questions.empty());
        EXPECT_EQ(script.questions[0].split(QChar::LineSeparator).value(0),
                  QStringLiteral("Create Directory"));
        EXPECT_EQ(dir.exists("out/sub/cat.txt"), yes);
        EXPECT_EQ(logCount("Created directory " + dir / "out/sub/"), yes ? 1 : 0);
    }
}

// The literal rules go grey under an expression, the CR/LF ones also under
// case-blind Unicode matching; the ticks stay.
TEST_F(MorphDialogRunTest, RegexAndUnicodeCaseGreyTheLiteralRules)
{
    settings().SearchMode = 0;
    settings().WholeWord = settings().IgnoreCR = settings().CRasSpace = 1;
    open();
    const auto enabled = [this] {
        return std::vector<bool>{c().wholeWord->isEnabled(), c().ignoreCR->isEnabled(),
                                 c().crAsSpace->isEnabled()};
    };
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true}));
    c().regex->click();
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, false}));
    c().regex->click();
    c().unicodeCase->click();
    EXPECT_EQ(enabled(), (std::vector<bool>{true, false, false}));
    c().patternCase->click();
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(c().ignoreCR->isChecked());
    dialog->readControls();
    EXPECT_EQ(settings().UnicodeCase, 1);
}

TEST_F(MorphDialogRunTest, ViewLogBeforeAnyRunShowsThePlaceholder)
{
    open();
    EXPECT_EQ(viewLog(), std::vector<std::string>{"No log information available"});
}

TEST_F(MorphDialogRunTest, EnterStartsARunFromATextField)
{
    dir.write("src/A.TXT", "x");
    settings().Rename = 1;
    settings().LowerFile = 1;
    open();
    QTest::keyClick(c().mask->lineEdit(), Qt::Key_Return);
    waitForRun();
    ASSERT_EQ(script.summaries.size(), 1u);
    EXPECT_TRUE(dir.exists("src/a.txt"));
    QTest::keyClick(c().repPattern, Qt::Key_Enter);
    waitForRun();
    EXPECT_EQ(script.summaries.size(), 2u);
}

TEST_F(MorphDialogRunTest, InteractiveRunIsAnsweredThroughTheConfirmDialog)
{
    interactiveRenames({"F1.TXT", "F2.TXT", "F3.TXT", "F4.TXT", "F5.TXT", "F6.TXT"});
    script.answers = {"yes", "no", "esc", "close", "yesAll"};
    bool barShownWhileAsking = true;
    script.onQuestion = [&](QWidget*) { barShownWhileAsking &= c().progress->isVisible(); };
    bool boxTickedAtSummary = true;
    script.onSummary = [&] { boxTickedAtSummary = c().interactive->isChecked(); };
    open();
    morph();

    // Five questions: the sixth file went ahead after "Yes All".
    ASSERT_EQ(script.questions.size(), 5u);
    EXPECT_EQ(script.unexpectedQuestions, 0);
    EXPECT_TRUE(barShownWhileAsking);
    const std::vector<bool> renamed = {true, false, false, false, true};
    for (std::size_t i = 0; i < renamed.size(); ++i) {
        const std::string path = askedPath(script.questions[i]);
        const std::string name = path.substr(src.size());
        EXPECT_EQ(dir.exists("src/" + name), !renamed[i]) << name;
        if (!renamed[i]) {
            EXPECT_EQ(logCount("User cancelled file morph --> " + path), 1);
        }
    }
    EXPECT_EQ(dir.list("src").size(), 6u);
    EXPECT_EQ(logCount("User confirmed all operations"), 1);
    // "Yes All" unticked the box at once, during the run, and the start
    // folder field shows the separator the run added.
    EXPECT_FALSE(boxTickedAtSummary);
    EXPECT_EQ(settings().Interactive, 0);
    EXPECT_EQ(c().startDir->bytes(), src);
    EXPECT_EQ(script.questions[0].split(QChar::LineSeparator).value(0),
              QStringLiteral("Morph file"));
}

TEST_F(MorphDialogRunTest, CloseRequestDuringARunStopsItAndClosesTheWindow)
{
    interactiveRenames({"S1.TXT", "S2.TXT", "S3.TXT", "S4.TXT"});
    // Asked while the first question is open, as a stop signal would be.
    script.answers = {"yes"};
    script.onQuestion = [this](QWidget*) { dialog->closeWhenIdle(); };
    open();
    morph();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !dialog->isVisible(); }, 5000));
    EXPECT_TRUE(dialog->closeRequested());
    EXPECT_FALSE(dialog->isRunning());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    // One question, and the run ended after that file: the others keep
    // their names.
    ASSERT_EQ(script.questions.size(), 1u);
    EXPECT_EQ(dialog->lastRun().filesProcessed, 1);
    const std::string asked = askedPath(script.questions[0]).substr(src.size());
    for (const std::string name : {"S1.TXT", "S2.TXT", "S3.TXT", "S4.TXT"}) {
        if (name != asked) {
            EXPECT_TRUE(dir.exists("src/" + name)) << name;
        }
    }
    EXPECT_EQ(logLines().back().rfind("Morphed ", 0), 0u);
}

TEST_F(MorphDialogRunTest, CloseRequestDismissesAnOpenDialogFirst)
{
    open();
    bool logWasOpen = false;
    script.onOtherDialog = [&](QWidget*) {
        logWasOpen = true;
        dialog->closeWhenIdle();
    };
    c().viewLog->click(); // returns once the log viewer was dismissed
    EXPECT_TRUE(logWasOpen);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !dialog->isVisible(); }, 5000));
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

TEST_F(MorphDialogRunTest, CancelAllEndsTheQuestionsAndTheNextRunAsksAgain)
{
    interactiveRenames({"A1.TXT", "A2.TXT", "A3.TXT"});
    script.answers = {"cancelAll"};
    open();
    morph();
    EXPECT_EQ(script.questions.size(), 1u);
    EXPECT_EQ(logCount("User cancelled all operations"), 1);
    EXPECT_EQ(dir.list("src"), (std::vector<std::string>{"A1.TXT", "A2.TXT", "A3.TXT"}));
    EXPECT_EQ(script.summaries.back(),
              QStringLiteral("Processed 3 files (*.*).\nMorphed 0 unique files."));

    // The second run starts with an empty log and asks again.
    script.answers = {"no", "no", "yes"};
    morph();
    EXPECT_EQ(script.questions.size(), 4u);
    EXPECT_EQ(logCount("User cancelled all operations"), 0);
    EXPECT_EQ(logLines().back(), "Morphed 1 unique file.");
    EXPECT_FALSE(dialog->lastRun().cancelledAll);
}

TEST_F(MorphDialogRunTest, TheWindowTakesNoInputDuringARun)
{
    interactiveRenames({"B.TXT"});
    script.answers = {"yes"};
    script.onQuestion = [this](QWidget*) {
        // Keys, a close request and a click for the main window, while the
        // confirmation is open: all of them are dropped.
        QTest::keyClicks(c().mask->lineEdit(), "zz");
        QTest::keyClick(c().recurse, Qt::Key_Space);
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        dialog->close();
        QTest::mouseClick(c().close, Qt::LeftButton);
    };
    open();
    morph();
    EXPECT_EQ(script.summaries.size(), 1u);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(c().mask->editBytes(), "*.*");
    EXPECT_TRUE(c().recurse->isChecked());
    EXPECT_TRUE(dir.exists("src/b.txt"));
    // Once the run is over, the window takes input again.
    QTest::keyClick(c().recurse, Qt::Key_Space);
    EXPECT_FALSE(c().recurse->isChecked());
}

} // namespace
} // namespace quarvel::test
