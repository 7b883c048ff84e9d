// The entry point of the settings library (libquarvel-settings.so) that
// loadSettingsStore opens: a store in the user's settings file.
#include "platform/SettingsModule.h"
#include "platform/qt/QSettingsStore.h"

extern "C" __attribute__((visibility("default"))) quarvel::SettingsStore* quarvelNewSettingsStore()
{
    return new quarvel::QSettingsStore();
}
