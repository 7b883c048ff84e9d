/*
 * Tests loading and saving of the settings. A recording store checks which keys are read and
 * written, and in what order. A file-backed store checks that values survive the file, that a
 * broken or missing file gives defaults, and where the default file lives.
 */
#include "app/SettingsPersistence.h"

#include "app/MorphSettings.h"
#include "platform/qt/QSettingsStore.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <map>
#include <unistd.h>

namespace quarvel {
namespace {

// Records the order of reads and writes, and keeps what was written.
struct RecordingStore : SettingsStore
{
    // Each read or write is logged as "section/key" in call order, which the tests compare with
    // kStoreOrder.
    std::vector<std::string> reads, writes;
    // Values are keyed by key alone and the section is ignored; ints and strings are kept in
    // separate maps.
    std::map<std::string, std::string> strings;
    std::map<std::string, std::int32_t> ints;

    std::string readString(const std::string& section, const std::string& key,
                           const std::string& fallback) override
    {
        reads.push_back(section + "/" + key);
        auto it = strings.find(key);
        // A key never written gives back the caller's fallback, which is how a first start sees
        // the defaults.
        return it == strings.end() ? fallback : it->second;
    }
    std::int32_t readInt(const std::string& section, const std::string& key,
                         std::int32_t fallback) override
    {
        reads.push_back(section + "/" + key);
        auto it = ints.find(key);
        return it == ints.end() ? fallback : it->second;
    }
    bool writeString(const std::string& section, const std::string& key,
                     const std::string& value) override
    {
        writes.push_back(section + "/" + key);
        strings[key] = value;
        return true;
    }
    bool writeInt(const std::string& section, const std::string& key, std::int32_t value) override
    {
        writes.push_back(section + "/" + key);
        ints[key] = value;
        return true;
    }
};

// The 28 keys in the order LoadSettings reads them and SaveSettings writes them.
const std::vector<std::string> kStoreOrder = {
    "Mask",           "Pattern",       "RepPattern",  "CopyDir", "StartDir",   "Replace",
    "Copy",           "LowerFile",     "LowerExt",    "Recurse", "Rename",     "PatternCase",
    "SearchMode",     "Interactive",   "IgnoreCR",    "Append",  "Prepend",    "WholeWord",
    "CRasSpace",      "Regex",         "UnicodeCase", "Exclude", "IncludeVcs", "IncludeBinary",
    "LowerFileStyle", "LowerExtStyle", "MoreRules",   "RenameTo"};

// Prefixes each key with the settings section and a slash, the form RecordingStore logs.
std::vector<std::string> inSection(const std::vector<std::string>& keys)
{
    std::vector<std::string> out;
    for (const auto& key : keys)
        out.push_back(std::string(kSettingsSection) + "/" + key);
    return out;
}

TEST(Settings, FirstStartUsesDefaultsAndWritesAll28KeysInStoreOrder)
{
    RecordingStore store;
    MorphSettings settings = defaultSettings();
    LoadSettings(store, settings);
    EXPECT_EQ(store.reads, inSection(kStoreOrder));
    EXPECT_EQ(settings.Mask, "*.*");
    EXPECT_EQ(settings.Pattern, "");
    // StartDir defaults to the home folder with a trailing slash.
    EXPECT_EQ(settings.StartDir, std::string(getenv("HOME")) + "/");
    EXPECT_EQ(settings.LowerFile, 1);
    EXPECT_EQ(settings.SearchMode, 1);
    EXPECT_EQ(settings.Copy, 0);

    SaveSettings(store, settings);
    EXPECT_EQ(store.writes, inSection(kStoreOrder));
    // Maps keep one entry per key, so 28 entries means 28 distinct keys were written.
    EXPECT_EQ(store.strings.size() + store.ints.size(), 28u);
    EXPECT_EQ(store.ints["Recurse"], 1);
    EXPECT_EQ(store.strings["Mask"], "*.*");
}

// A store written before the later keys existed loads them off: nothing
// excluded, and version-control folders and binary files left alone.
TEST(Settings, KeysAddedLaterLoadOffFromAnOlderStore)
{
    RecordingStore store;
    MorphSettings older = defaultSettings();
    older.PatternCase = 1;
    SaveSettings(store, older);
    // Removing these keys leaves the store as one written before they existed; loading must then
    // fall back for them alone.
    for (const char* key :
         {"Regex", "UnicodeCase", "IncludeVcs", "IncludeBinary", "LowerFileStyle", "LowerExtStyle"})
        store.ints.erase(key);
    for (const char* key : {"Exclude", "MoreRules", "RenameTo"})
        store.strings.erase(key);
    MorphSettings loaded = defaultSettings();
    LoadSettings(store, loaded);
    EXPECT_EQ(loaded.Regex, 0);
    EXPECT_EQ(loaded.UnicodeCase, 0);
    EXPECT_EQ(loaded.IncludeVcs, 0);
    EXPECT_EQ(loaded.IncludeBinary, 0);
    EXPECT_EQ(loaded.Exclude, "");
    // PatternCase was still in the store, so it keeps its saved 1.
    EXPECT_EQ(loaded.PatternCase, 1);
    // The lower-case boxes go on lowering, with no further rules or template.
    EXPECT_EQ(loaded.LowerFileStyle, 0);
    EXPECT_EQ(loaded.LowerExtStyle, 0);
    EXPECT_EQ(loaded.MoreRules, "");
    EXPECT_EQ(loaded.RenameTo, "");
}

TEST(Settings, HomeFolderDefaultFallsBackToRoot)
{
    const std::string saved = getenv("HOME");
    // An empty HOME and an unset one both fall back to the root folder.
    setenv("HOME", "", 1);
    EXPECT_EQ(defaultSettings().StartDir, "/");
    unsetenv("HOME");
    EXPECT_EQ(defaultSettings().CopyDir, "/");
    // HOME is put back so later tests in the process see it.
    setenv("HOME", saved.c_str(), 1);
}

// Values a text file could alter: CR LF, bytes that are not valid UTF-8, control bytes, tabs, an
// empty folder, and integers that are out of range or negative.
MorphSettings unusualSettings()
{
    MorphSettings s = defaultSettings();
    s.Mask = "*.txt\xC2\xA5*.c";
    s.Pattern = "line one\r\nline two";
    s.RepPattern = "caf\xC3\xA9 \xff\x01 \t";
    s.CopyDir = "/tmp/out dir/";
    s.StartDir = "";
    s.Replace = 1;
    s.Interactive = 1;
    s.CRasSpace = 1;
    s.SearchMode = 0;
    s.LowerExt = 7; // out of range values are kept by the store
    s.WholeWord = -3;
    s.Exclude = "build; *.min.js\xC2\xA5node_modules/";
    s.IncludeVcs = 1;
    s.IncludeBinary = 1;
    s.LowerFileStyle = 2;
    s.MoreRules = "a\tb\n";
    s.RenameTo = "{n:03}-{name}.{ext}";
    return s;
}

void expectSame(const MorphSettings& a, const MorphSettings& b)
{
    EXPECT_EQ(a.Mask, b.Mask);
    EXPECT_EQ(a.Pattern, b.Pattern);
    EXPECT_EQ(a.RepPattern, b.RepPattern);
    EXPECT_EQ(a.CopyDir, b.CopyDir);
    EXPECT_EQ(a.StartDir, b.StartDir);
    EXPECT_EQ(a.Exclude, b.Exclude);
    EXPECT_EQ(a.MoreRules, b.MoreRules);
    EXPECT_EQ(a.RenameTo, b.RenameTo);
    // Pointers to members let one loop compare the integer fields listed here.
    const std::int32_t MorphSettings::*flags[] = {
        &MorphSettings::Replace,       &MorphSettings::Copy,          &MorphSettings::LowerFile,
        &MorphSettings::LowerExt,      &MorphSettings::Recurse,       &MorphSettings::Rename,
        &MorphSettings::PatternCase,   &MorphSettings::SearchMode,    &MorphSettings::Interactive,
        &MorphSettings::IgnoreCR,      &MorphSettings::Append,        &MorphSettings::Prepend,
        &MorphSettings::WholeWord,     &MorphSettings::CRasSpace,     &MorphSettings::IncludeVcs,
        &MorphSettings::IncludeBinary, &MorphSettings::LowerFileStyle};
    for (auto flag : flags)
        EXPECT_EQ(a.*flag, b.*flag);
}

TEST(QSettingsStore, ValuesRoundTripExactlyThroughTheFile)
{
    test::TempDir dir;
    const MorphSettings written = unusualSettings();
    {
        // The inner scope destroys the first store before the second opens the file, so the values
        // read come from the file.
        QSettingsStore store(dir / "Quarvel.conf");
        SaveSettings(store, written);
        ASSERT_TRUE(store.flush());
    }
    QSettingsStore store(dir / "Quarvel.conf");
    MorphSettings read = defaultSettings();
    LoadSettings(store, read);
    expectSame(read, written);
}

TEST(QSettingsStore, GarbageOrUnreadableStoreGivesDefaults)
{
    test::TempDir dir;
    // Stray control bytes, an unclosed section header, a key on its own line, an invalid byte and
    // a value that is not a number.
    dir.write("garbage.conf", "\x01\x02[App Info\nMask\n=\xff\nRecurse=notanumber\n");
    QSettingsStore garbage(dir / "garbage.conf");
    MorphSettings fromGarbage = defaultSettings();
    LoadSettings(garbage, fromGarbage);
    // Recurse holds no number, so its default 1 is kept; Mask also stays at its default.
    EXPECT_EQ(fromGarbage.Recurse, 1);
    EXPECT_EQ(fromGarbage.Mask, "*.*");

    // A folder that does not exist leaves nothing to read, and every compared field matches the
    // defaults.
    QSettingsStore missing(dir / "no/such/folder/store.conf");
    MorphSettings fromMissing = defaultSettings();
    LoadSettings(missing, fromMissing);
    expectSame(fromMissing, defaultSettings());
}

TEST(QSettingsStore, TheDefaultStoreLivesUnderTheConfigFolder)
{
    // Point the per-user store at a temporary folder before Qt first looks
    // it up, never at the real settings. Qt looks it up once a process: the
    // folder lives as long, so a repeated test finds it again.
    static const test::TempDir dir;
    // On this platform Qt places the per-user settings file under XDG_CONFIG_HOME.
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    const std::string config = dir / "config";
    {
        QSettingsStore store;
        store.writeInt(kSettingsSection, "Copy", 1);
        ASSERT_TRUE(store.flush());
    }
    // The default store is a file named after the application, inside the organization's folder
    // under the config folder.
    const std::string file = config + "/Brantwick Labs/Quarvel.conf";
    // access with R_OK returns 0 only when the file exists and can be read.
    EXPECT_EQ(access(file.c_str(), R_OK), 0) << file;
}

} // namespace
} // namespace quarvel
