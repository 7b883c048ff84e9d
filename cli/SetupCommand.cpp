/*
 * Writes the options a command gave over a MorphSettings base, and saves the result as a named
 * setup. settingsWithCommand applies setTexts, then setFlags, then setStylesAndRules, then the
 * start folder, all over the base. saveSetupCommand picks the base first: everythingOff, or the
 * stored settings with --saved, or a named setup with --setup. Then it saves the merged settings
 * and flushes the store.
 */
#include "cli/SetupCommand.h"

#include "app/NamedSetups.h"
#include "app/RuleList.h"
#include "cli/ErrorLine.h"
#include "cli/StartingSettings.h"
#include "platform/Path.h"
#include "platform/SettingsModule.h"
#include "platform/WriteAll.h"

#include <unistd.h>

namespace quarvel::cli {

namespace {

void setTexts(const CliRunOptions& typed, MorphSettings& s)
{
    if (typed.mode)
        s.SearchMode = *typed.mode == RunMode::Names ? 1 : 0;
    if (typed.mask)
        s.Mask = *typed.mask;
    if (typed.pattern)
        s.Pattern = *typed.pattern;
    if (typed.replacement)
        s.RepPattern = *typed.replacement;
    if (typed.copyTo) {
        s.Copy = 1;
        // The copy folder is made absolute against the current folder, with a trailing separator.
        s.CopyDir = absolutePathIn(currentFolder(), *typed.copyTo);
        ensureTrailingSeparator(s.CopyDir);
    }
    for (const std::string& glob : typed.exclude)
        s.Exclude += (s.Exclude.empty() ? "" : ";") + glob;
}

void setFlags(const CliRunOptions& typed, MorphSettings& s)
{
    // Each pair binds a typed option to the field it sets; the reference lets the loop below write
    // the settings directly.
    const std::pair<bool, std::int32_t&> flags[] = {
        {typed.replace, s.Replace},         {typed.prepend, s.Prepend},
        {typed.append, s.Append},           {typed.matchCase, s.PatternCase},
        {typed.wholeWord, s.WholeWord},     {typed.ignoreCrLf, s.IgnoreCR},
        {typed.crLfAsSpace, s.CRasSpace},   {typed.regex, s.Regex},
        {typed.unicodeCase, s.UnicodeCase}, {typed.lowerFile, s.LowerFile},
        {typed.lowerExt, s.LowerExt},       {typed.recurse, s.Recurse},
        {typed.inPlace, s.Rename},          {typed.interactive, s.Interactive},
        {typed.includeVcs, s.IncludeVcs},   {typed.includeBinary, s.IncludeBinary},
    };
    for (const auto& [given, flag] : flags) {
        // A flag given turns its field on, and a flag not given leaves the base's value, so a
        // command can never turn a stored flag off.
        if (given)
            flag = 1;
    }
}

// The case styles (a style typed ticks its part; --lower-file and
// --lower-ext are the lower-case forms), the further rules and the name
// template, as the window stores them.
void setStylesAndRules(const CliRunOptions& typed, MorphSettings& s)
{
    const auto styleNumber = [](const std::optional<std::string>& word) {
        // "upper" gives 1, "title" 2, and "lower" or no style at all gives 0; so --lower-file
        // alone stores style 0.
        return word == "upper" ? 1 : word == "title" ? 2 : 0;
    };
    if (typed.lowerFile || typed.nameCase) {
        s.LowerFile = 1;
        s.LowerFileStyle = styleNumber(typed.nameCase);
    }
    if (typed.lowerExt || typed.extCase) {
        s.LowerExt = 1;
        s.LowerExtStyle = styleNumber(typed.extCase);
    }
    if (!typed.morePatterns.empty()) {
        std::vector<ReplaceRule> rules;
        for (std::size_t i = 0; i < typed.morePatterns.size(); ++i)
            rules.push_back({typed.morePatterns[i], typed.moreReplacements[i]});
        s.MoreRules = joinRules(rules);
    }
    if (typed.renameTo)
        s.RenameTo = *typed.renameTo;
}

// Everything off, as a command without --saved starts: no flag, the mask
// that selects every file, no folders.
MorphSettings everythingOff()
{
    MorphSettings s;
    // The mask and three flags are set here explicitly; every other field keeps what MorphSettings
    // gives by default.
    s.Mask = "*.*";
    s.LowerFile = 0;
    s.Recurse = 0;
    s.LowerExt = 0;
    return s;
}

} // namespace

MorphSettings settingsWithCommand(const CliCommand& command, MorphSettings base)
{
    setTexts(command.run, base);
    setFlags(command.run, base);
    setStylesAndRules(command.run, base);
    if (!command.startDir.empty()) {
        base.StartDir = absolutePathIn(currentFolder(), command.startDir);
        ensureTrailingSeparator(base.StartDir);
    }
    return base;
}

int saveSetupCommand(const CliCommand& command)
{
    const std::string& name = command.saveSetup;
    // A bad name ends with exit code 2 before the store is opened.
    if (!usableSetupName(name)) {
        writeError(STDERR_FILENO, "'" + name +
                                      "' cannot name a setup: a name is not empty and has "
                                      "no '/', '\\' or control character");
        return 2;
    }
    std::string error;
    const std::unique_ptr<SettingsStore> loaded = loadSettingsStore(error);
    if (!loaded) {
        writeError(STDERR_FILENO, "the setup '" + name + "' could not be saved: " + error);
        return 1;
    }
    SettingsStore& store = *loaded;
    MorphSettings base = everythingOff();
    // With both --saved and --setup, the named setup is read after the stored settings and so
    // replaces them as the base.
    if (command.saved)
        base = storedSettings(store);
    if (!command.setup.empty()) {
        std::optional<MorphSettings> setup = setupSettings(store, command.setup);
        if (!setup) {
            writeError(STDERR_FILENO, "there is no setup named '" + command.setup + "'");
            return 2;
        }
        base = *setup;
    }
    // The save is held in the store and reaches disk only when flush succeeds; a failed flush
    // gives exit code 1 and no "Saved" line.
    saveSetup(store, name, settingsWithCommand(command, base));
    if (!store.flush()) {
        writeError(STDERR_FILENO, "the setup '" + name + "' could not be saved");
        return 1;
    }
    writeAll(STDOUT_FILENO, "Saved setup " + name + "\n");
    return 0;
}

} // namespace quarvel::cli
