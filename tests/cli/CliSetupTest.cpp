// --save-setup and --setup: options saved under a name in the settings store
// (here in a temporary XDG_CONFIG_HOME) and a later run started from them.
#include "app/NamedSetups.h"
#include "platform/qt/QSettingsStore.h"
#include "tests/cli/CliProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace quarvel::test {
namespace {

class CliSetup : public ::testing::Test
{
protected:
    CliSetup()
    {
        dir.write("src/a.txt", "hello there");
        dir.write("src/b.old", "hello");
        dir.write("src/sub/c.txt", "say hello");
        dir.makeDir("config");
    }

    CliResult run(const std::vector<std::string>& args)
    {
        return runCli(args, {}, {{"XDG_CONFIG_HOME", dir / "config"}});
    }

    TempDir dir;
    const std::string src = dir / "src";
};

// Saved, then run from the setup, the run is the one the options give
// directly (further rules, case styles and a name template too); options
// given with --setup go on top.
TEST_F(CliSetup, ASavedSetupRunsAsTheOptionsItWasSavedFrom)
{
    const std::vector<std::vector<std::string>> saves = {
        {"--data", "--mask", "*.txt", "--pattern", "hello", "--rep", "bye", "--replace",
         "--recurse", "--exclude", "sub/"},
        {"--data", "--pattern", "hello", "--rep", "bye", "--pattern", "bye", "--rep", "ciao",
         "--replace", "--recurse", "--in-place"},
        {"--names", "--name-case", "title", "--ext-case", "upper", "--rename-to",
         "{name}-{n}.{ext}", "--recurse", "--in-place"},
    };
    for (const std::vector<std::string>& options : saves) {
        std::vector<std::string> save = {"--save-setup", "weekly"};
        save.insert(save.end(), options.begin(), options.end());
        const CliResult saved = run(save);
        EXPECT_EQ(saved.status, 0) << saved.err;
        EXPECT_EQ(saved.out, "Saved setup weekly\n");

        std::vector<std::string> direct = options;
        direct.insert(direct.end(), {"--dry-run", src});
        const CliResult expected = run(direct);
        const CliResult fromSetup = run({"--setup", "weekly", "--dry-run", src});
        EXPECT_EQ(fromSetup.status, 0) << fromSetup.err;
        EXPECT_EQ(fromSetup.out, expected.out) << options[1];
    }
    const CliResult first = run({"--save-setup", "weekly", "--data", "--mask", "*.txt"});
    ASSERT_EQ(first.status, 0) << first.err;
    const CliResult onTop = run({"--setup", "weekly", "--mask", "*.old", "--dry-run", src});
    EXPECT_NE(onTop.out.find("(*.old)"), std::string::npos) << onTop.out;
}

// Stored as text a person can read, the start folder made absolute.
TEST_F(CliSetup, TheSetupIsReadableTextWithTheStartFolder)
{
    ASSERT_EQ(run({"--save-setup", "with folder", "--names", "--lower-ext", src}).status, 0);
    const std::string file = dir.read("config/Brantwick Labs/Quarvel.conf");
    EXPECT_NE(file.find("[Setups]"), std::string::npos) << file;
    EXPECT_NE(file.find("with%20folder\\LowerExt=1"), std::string::npos) << file;
    QSettingsStore store(dir / "config/Brantwick Labs/Quarvel.conf");
    const auto setup = loadSetup(store, "with folder", defaultSettings());
    ASSERT_TRUE(setup.has_value());
    EXPECT_EQ(setup->StartDir, src + "/");
    EXPECT_EQ(setup->SearchMode, 1);
    EXPECT_EQ(setup->LowerFile, 0);
}

TEST_F(CliSetup, MisusesAreUsageErrors)
{
    const std::vector<std::vector<std::string>> misuses = {
        {"--setup", "nothing-saved", src},
        {"--save-setup", "a/b", "--names"},
        {"--save-setup", "x"}, // no mode
        {"--save-setup", "x", "--names", "--pattern", "a", "--rep", "b", "--pattern", "c"},
        {"--save-setup", "x", "--names", "--dry-run"},
        {"--saved", "--setup", "x", src},
    };
    for (const auto& args : misuses) {
        const CliResult result = run(args);
        EXPECT_EQ(result.status, 2) << args[0] << " " << args[1];
        EXPECT_FALSE(result.err.empty());
    }
}

} // namespace
} // namespace quarvel::test
