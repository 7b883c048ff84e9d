/*
 * Runs one modal session: the dialog gets the setup store, a stop-signal watch that asks it to
 * close once idle, the stored settings and any start folder; after exec returns, finishSession
 * runs and the settings are saved.
 */
#include "ui/MorphSession.h"

#include "app/SettingsPersistence.h"
#include "ui/MorphDialog.h"
#include "ui/StopSignalWatch.h"

namespace quarvel {

int runMorphSession(SettingsStore& store, FileSystem& fs, int stopWakeFd,
                    const std::optional<std::string>& startFolder)
{
    MorphDialog dialog(fs);
    dialog.setSetupStore(&store);
    const StopSignalWatch watch(stopWakeFd, [&dialog] { dialog.closeWhenIdle(); });
    LoadSettings(store, dialog.settings());
    if (startFolder)
        dialog.settings().StartDir = *startFolder;
    dialog.exec();
    dialog.finishSession();
    SaveSettings(store, dialog.settings());
    return 0;
}

} // namespace quarvel
