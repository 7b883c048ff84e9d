/*
 * Covers the window program's whole session and what it leaves in its INI settings file. Some
 * tests run the session in process through runMorphSession, with a zero-delay timer that works the
 * modal main dialog. Others start the program as a child process whose HOME and XDG_CONFIG_HOME
 * point into a temporary folder. Afterwards QSettings reads the "App Info" group back to check the
 * key count, byte-exact strings, the start folder, and the refusals and messages when the program
 * cannot start.
 */
#include "ui/MorphSession.h"

#include "platform/PosixFileSystem.h"
#include "platform/qt/QSettingsStore.h"
#include "tests/support/TempDir.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/HistoryComboBox.h"
#include "ui/MorphDialog.h"

#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>

namespace quarvel::test {
namespace {

// Runs a whole session over a store in `file`; `act` works the main dialog
// and must close it.
void runSession(const std::string& file, const std::function<void(MorphDialog&)>& act)
{
    // The zero-delay timer fires only once runMorphSession's event loop runs, and by then the main
    // dialog is the active modal widget. `act` must close it, or the session never returns. A
    // failed ASSERT here leaves only the lambda.
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<MorphDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(*dialog);
    });
    QSettingsStore store(file);
    PosixFileSystem fs;
    // A session that ends by closing the dialog must return 0.
    EXPECT_EQ(runMorphSession(store, fs), 0);
}

TEST(MorphSessionTest, FirstStartStoresAllTwentyEightValues)
{
    TempDir dir;
    const std::string file = dir / "Quarvel.conf";
    // Escape on a first start leaves a file with all 28 keys in "App Info", filled with defaults
    // such as Mask "*.*" and SearchMode 1.
    runSession(file, [](MorphDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); });
    QSettings stored(QString::fromStdString(file), QSettings::IniFormat);
    stored.beginGroup(QStringLiteral("App Info"));
    EXPECT_EQ(stored.childKeys().size(), 28);
    EXPECT_EQ(stored.value(QStringLiteral("Mask")).toByteArray(), QByteArray("*.*"));
    EXPECT_EQ(stored.value(QStringLiteral("SearchMode")).toInt(), 1);
}

TEST(MorphSessionTest, StoredHistoriesAndRawTextsComeBackByteForByte)
{
    TempDir dir;
    const std::string file = dir / "Quarvel.conf";
    // Each history holds several entries joined by the same two-byte separator. The box shows the
    // last entry, "Z" for the masks and "*.o; tmp/" for the excludes.
    const std::string masks = "X\xC2\xA5Y\xC2\xA5Z";
    const std::string excludes = "build\xC2\xA5*.o; tmp/";
    // CR LF and the byte 0xFF, which is not valid UTF-8, must come back unchanged.
    const std::string replacement = "line one\r\nline \xFF two";
    {
        QSettingsStore store(file);
        store.writeString("App Info", "Mask", masks);
        store.writeString("App Info", "Exclude", excludes);
        store.writeString("App Info", "RepPattern", replacement);
        // After the session, Copy reads back as 0.
        store.writeInt("App Info", "Copy", 7); // not a value a box can show
    }
    runSession(file, [](MorphDialog& d) {
        EXPECT_EQ(d.controls().mask->editBytes(), "Z");
        EXPECT_EQ(d.controls().exclude->editBytes(), "*.o; tmp/");
        // Typed but never used in a run: not remembered.
        d.controls().mask->setEditBytes("W");
        // These edits are never used in a run, so closing must leave the stored strings exactly as
        // they were written.
        d.controls().exclude->setEditBytes("V");
        d.controls().close->click();
    });
    QSettingsStore store(file);
    EXPECT_EQ(store.readString("App Info", "Mask", ""), masks);
    EXPECT_EQ(store.readString("App Info", "Exclude", ""), excludes);
    EXPECT_EQ(store.readString("App Info", "RepPattern", ""), replacement);
    EXPECT_EQ(store.readInt("App Info", "Copy", -1), 0);
}

// Starts the window program in `dir` with its settings there, terminates it
// and returns its exit code. The program starts with SIGTERM blocked, so the
// signal sent at once waits until the program is ready for it, however slow
// its start.
int runAndTerminate(const TempDir& dir, const QStringList& arguments)
{
    // With HOME and XDG_CONFIG_HOME inside `dir`, the program's settings land at
    // dir/config/Brantwick Labs/Quarvel.conf. The offscreen platform needs no display.
    QProcess program;
    QProcessEnvironment env;
    env.insert(QStringLiteral("HOME"), QString::fromStdString(dir.path()));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(dir / "config"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(QString::fromStdString(dir.path()));
    // Runs in the child before the program starts. A blocked signal mask is inherited across exec,
    // so the SIGTERM from terminate() stays pending until the program unblocks it.
    program.setChildProcessModifier([] {
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, SIGTERM);
        sigprocmask(SIG_BLOCK, &set, nullptr);
    });
    program.start(QStringLiteral(QUARVEL_GUI_PROGRAM), arguments);
    EXPECT_TRUE(program.waitForStarted(10000));
    program.terminate();
    EXPECT_TRUE(program.waitForFinished(20000));
    // A normal exit means the program handled SIGTERM and exited by itself; it was not killed by
    // the signal.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "closed, not killed";
    return program.exitCode();
}

// Reads one key from the "App Info" group of the file a runAndTerminate program writes. It returns
// an invalid QVariant if the key is absent.
QVariant storedValue(const TempDir& dir, const char* key)
{
    QSettings stored(QString::fromStdString(dir / "config/Brantwick Labs/Quarvel.conf"),
                     QSettings::IniFormat);
    stored.beginGroup(QStringLiteral("App Info"));
    return stored.value(QLatin1String(key));
}

TEST(MorphSessionTest, TerminationClosesTheWindowAndSavesTheSettings)
{
    TempDir dir;
    // The program reports the signal as its own exit code, 128 + SIGTERM, and still writes all 28
    // keys on the way out.
    EXPECT_EQ(runAndTerminate(dir, {}), 128 + SIGTERM);
    QSettings stored(QString::fromStdString(dir / "config/Brantwick Labs/Quarvel.conf"),
                     QSettings::IniFormat);
    stored.beginGroup(QStringLiteral("App Info"));
    EXPECT_EQ(stored.childKeys().size(), 28);
}

// As a file manager's "Open With" starts it: the folder, relative or not,
// is the start folder of the session, and is stored on close.
TEST(MorphSessionTest, TheProgramStartsOnTheFolderItIsGiven)
{
    TempDir dir;
    dir.makeDir("photos");
    dir.makeDir("photos/2024");
    EXPECT_EQ(runAndTerminate(dir, {QStringLiteral("photos/2024")}), 128 + SIGTERM);
    // The relative path is resolved against the working directory, `dir`, and stored as an
    // absolute path with a trailing slash.
    EXPECT_EQ(storedValue(dir, "StartDir").toString().toStdString(), dir / "photos/2024/");
    // An absolute path is stored the same way, with a trailing slash added.
    EXPECT_EQ(runAndTerminate(dir, {QString::fromStdString(dir / "photos")}), 128 + SIGTERM);
    EXPECT_EQ(storedValue(dir, "StartDir").toString().toStdString(), dir / "photos/");
}

TEST(MorphSessionTest, AStartFolderThatIsNoFolderIsRefused)
{
    TempDir dir;
    dir.write("notes.txt", "x");
    // A plain file and a path that does not exist are both refused: exit code 2 and "is not a
    // folder" on stderr.
    for (const char* given : {"notes.txt", "missing"}) {
        QProcess program;
        QProcessEnvironment env;
        env.insert(QStringLiteral("HOME"), QString::fromStdString(dir.path()));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(dir / "config"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(QString::fromStdString(dir.path()));
        program.start(QStringLiteral(QUARVEL_GUI_PROGRAM), {QLatin1String(given)});
        // The program is expected to end by itself, so no terminate() is sent and waitForFinished
        // alone ends the run.
        ASSERT_TRUE(program.waitForFinished(10000));
        EXPECT_EQ(program.exitCode(), 2) << given;
        EXPECT_TRUE(program.readAllStandardError().contains("is not a folder")) << given;
    }
}

TEST(MorphSessionTest, WithoutADisplayTheProgramSaysSoAndFails)
{
    QProcess program;
    QProcessEnvironment env;
    // Only HOME is set, so the program gets no DISPLAY and no QT_QPA_PLATFORM. It must still exit
    // normally with a nonzero code and a message.
    env.insert(QStringLiteral("HOME"), QStringLiteral("/nonexistent"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(QUARVEL_GUI_PROGRAM), QStringList());
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "no crash";
    EXPECT_NE(program.exitCode(), 0);
    EXPECT_TRUE(program.readAllStandardError().contains("no display"));
}

TEST(MorphSessionTest, AnUnreachableDisplayEndsWithAMessageNotAnAbort)
{
    QProcess program;
    QProcessEnvironment env;
    env.insert(QStringLiteral("HOME"), QStringLiteral("/nonexistent"));
    // The display named here has no server expected behind it. Opening it must end in a message
    // and a normal, nonzero exit.
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":79"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(QUARVEL_GUI_PROGRAM), QStringList());
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "no crash";
    EXPECT_NE(program.exitCode(), 0);
    EXPECT_TRUE(program.readAllStandardError().contains("quarvel: cannot open the window"));
}

} // namespace
} // namespace quarvel::test
