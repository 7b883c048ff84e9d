/*
 * Prepares a run from the settings and, after it, notes its mask, pattern and exclude text in both
 * the MruList and the SortedList of each through NoteHistory.
 */
#include "app/SettingsRun.h"

#include "app/RunOptionsFromSettings.h"
#include "platform/Path.h"

namespace quarvel {

RunOptions beginSettingsRun(MorphSettings& settings)
{
    // Done before runOptionsFrom so the run's folders carry the separator too.
    ensureTrailingSeparator(settings.StartDir);
    ensureTrailingSeparator(settings.CopyDir);
    return runOptionsFrom(settings);
}

void noteRunInHistories(const MorphSettings& settings, RunHistories histories)
{
    NoteHistory(histories.mask, histories.maskList, settings.Mask);
    NoteHistory(histories.pattern, histories.patternList, settings.Pattern);
    NoteHistory(histories.exclude, histories.excludeList, settings.Exclude);
}

} // namespace quarvel
