#pragma once

#include "app/MorphSettings.h"
#include "app/MruList.h"
#include "app/SortedList.h"
#include "engine/RunOptions.h"

namespace quarvel {

// The mask, pattern and exclude histories a front end keeps beside the
// settings.
struct RunHistories
{
    MruList& mask;
    SortedList& maskList;
    MruList& pattern;
    SortedList& patternList;
    MruList& exclude;
    SortedList& excludeList;
};

// The start of a run from the settings: both folders get their trailing
// separator (the window shows them so afterwards), and the run's options.
RunOptions beginSettingsRun(MorphSettings& settings);

// After a run: its mask, pattern and exclude globs noted in their histories.
void noteRunInHistories(const MorphSettings& settings, RunHistories histories);

} // namespace quarvel
