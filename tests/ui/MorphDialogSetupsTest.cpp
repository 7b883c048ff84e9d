// Named setups between the window and the command line: a setup saved in
// the window runs on the command line, and one saved on the command line
// loads into the window.
#include "platform/PosixFileSystem.h"
#include "platform/qt/QSettingsStore.h"
#include "tests/support/TempDir.h"
#include "ui/ByteLineEdit.h"
#include "ui/FlagCheckBox.h"
#include "ui/HistoryComboBox.h"
#include "ui/MorphDialog.h"

#include <QProcess>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace quarvel::test {
namespace {

QString runCli(const TempDir& dir, const QStringList& arguments)
{
    QProcess cli;
    QProcessEnvironment env;
    env.insert(QStringLiteral("HOME"), QString::fromStdString(dir.path()));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(dir / "config"));
    env.insert(QStringLiteral("XDG_STATE_HOME"), QString::fromStdString(dir / "state"));
    cli.setProcessEnvironment(env);
    cli.setWorkingDirectory(QString::fromStdString(dir.path()));
    cli.start(QStringLiteral(QUARVEL_CLI_PROGRAM), arguments);
    EXPECT_TRUE(cli.waitForFinished(20000));
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    return QString::fromUtf8(cli.readAllStandardOutput());
}

TEST(MorphDialogSetupsTest, SetupsGoFromTheWindowToTheCommandLineAndBack)
{
    TempDir dir;
    dir.write("src/a.txt", "hello");
    dir.write("src/b.md", "hello");
    QSettingsStore store(dir / "config/Brantwick Labs/Quarvel.conf");
    PosixFileSystem fs;
    MorphDialog dialog(fs);
    dialog.setSetupStore(&store);
    dialog.show();
    const MorphControls& c = dialog.controls();

    c.fileData->setChecked(true);
    c.mask->setEditBytes("*.md");
    c.pattern->setEditBytes("hello");
    c.replace->setFlag(1);
    c.repPattern->setBytes("bye");
    c.rename->setFlag(1); // update in place
    dialog.saveSetupNamed("from window");
    const QString out = runCli(dir, {"--setup", "from window", "--dry-run", "src"});
    EXPECT_TRUE(out.contains("Updated file src/b.md (1 changes)")) << out.toStdString();
    EXPECT_TRUE(out.contains("Processed 1 files (*.md).")) << out.toStdString();

    runCli(dir, {"--save-setup", "from cli", "--names", "--mask", "*.TXT", "--lower-ext"});
    store.flush(); // as the menu does: what another program saved is read
    ASSERT_TRUE(dialog.loadSetupNamed("from cli"));
    EXPECT_TRUE(c.fileName->isChecked());
    EXPECT_EQ(c.mask->editBytes(), "*.TXT");
    EXPECT_EQ(c.lowerExt->flag(), 1);
    EXPECT_EQ(c.lowerFile->flag(), 0);
    EXPECT_EQ(c.replace->flag(), 0);
    EXPECT_FALSE(dialog.loadSetupNamed("never saved"));
}

} // namespace
} // namespace quarvel::test
