#include "cli/StartingSettings.h"

#include "app/MruList.h"
#include "app/NamedSetups.h"
#include "app/VectorSortedList.h"

namespace quarvel::cli {

namespace {

// The window shows a stored flag outside 0 to 2 unticked, and so runs with
// it off; the command line takes it the same way.
void clearOutOfRangeFlags(MorphSettings& s)
{
    for (std::int32_t* flag :
         {&s.Copy, &s.LowerFile, &s.Recurse, &s.Rename, &s.Replace, &s.LowerExt, &s.PatternCase,
          &s.Interactive, &s.SearchMode, &s.Prepend, &s.Append, &s.IgnoreCR, &s.WholeWord,
          &s.CRasSpace, &s.Regex, &s.UnicodeCase, &s.IncludeVcs, &s.IncludeBinary}) {
        if (*flag < 0 || *flag > 2)
            *flag = 0;
    }
}

} // namespace

MorphSettings storedSettings(SettingsStore& store)
{
    MorphSettings settings = defaultSettings();
    LoadSettings(store, settings);
    clearOutOfRangeFlags(settings);
    // The histories are read as the window reads them, for their newest
    // entries; the command line never keeps or saves them.
    MruList maskHistory, patternHistory, excludeHistory;
    VectorSortedList maskList, patternList, excludeList;
    SplitHistory(settings.Mask, maskHistory, maskList);
    SplitHistory(settings.Pattern, patternHistory, patternList);
    SplitHistory(settings.Exclude, excludeHistory, excludeList);
    return settings;
}

std::optional<MorphSettings> setupSettings(SettingsStore& store, const std::string& name)
{
    std::optional<MorphSettings> settings = loadSetup(store, name, defaultSettings());
    if (settings)
        clearOutOfRangeFlags(*settings);
    return settings;
}

} // namespace quarvel::cli
