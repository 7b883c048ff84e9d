#pragma once

#include "app/MorphSettings.h"
#include "app/SettingsPersistence.h"

namespace quarvel::cli {

// The settings the window stored, with the newest history entries as Mask
// and Pattern. Only reads the store.
MorphSettings storedSettings(SettingsStore& store);

} // namespace quarvel::cli
