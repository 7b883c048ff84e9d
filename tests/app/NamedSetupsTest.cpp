/*
 * Tests named setups against a real settings file in a temporary folder: saving, listing, loading,
 * renaming, deleting, and which names are refused.
 */
#include "app/NamedSetups.h"

#include "platform/qt/QSettingsStore.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace quarvel::test {
namespace {

TEST(NamedSetupsTest, SaveLoadRenameAndDelete)
{
    TempDir dir;
    QSettingsStore store(dir / "Quarvel.conf");
    MorphSettings weekly = defaultSettings();
    weekly.Mask = "*.txt";
    // CR LF and a byte that is not valid UTF-8 must come back unchanged.
    weekly.RepPattern = "line\r\n\xFF";
    weekly.Regex = 1;
    saveSetup(store, "weekly", weekly);
    saveSetup(store, "b & c", defaultSettings());
    // Listed as "b & c" before "weekly", not in the order they were saved.
    EXPECT_EQ(setupNames(store), (std::vector<std::string>{"b & c", "weekly"}));

    const auto loaded = loadSetup(store, "weekly", defaultSettings());
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->Mask, "*.txt");
    EXPECT_EQ(loaded->RepPattern, weekly.RepPattern);
    EXPECT_EQ(loaded->Regex, 1);
    EXPECT_FALSE(loadSetup(store, "monthly", defaultSettings()).has_value());

    // Renaming onto a name already in use fails and leaves both setups as they were.
    EXPECT_FALSE(renameSetup(store, "weekly", "b & c")) << "taken";
    EXPECT_TRUE(renameSetup(store, "weekly", "monthly"));
    EXPECT_EQ(setupNames(store), (std::vector<std::string>{"b & c", "monthly"}));
    EXPECT_EQ(loadSetup(store, "monthly", defaultSettings())->Mask, "*.txt");
    deleteSetup(store, "b & c");
    EXPECT_EQ(setupNames(store), (std::vector<std::string>{"monthly"}));
}

TEST(NamedSetupsTest, NamesTheStoreCannotHoldAreRefused)
{
    // Empty names, slashes, backslashes and tabs are refused; non-ASCII letters and a dash are
    // accepted.
    for (const char* name : {"", "a/b", "a\\b", "tab\there"})
        EXPECT_FALSE(usableSetupName(name)) << name;
    EXPECT_TRUE(usableSetupName("Fotos 2024 – März"));
}

} // namespace
} // namespace quarvel::test
