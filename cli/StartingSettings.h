#pragma once

#include "app/MorphSettings.h"
#include "app/SettingsPersistence.h"

#include <optional>
#include <string>

namespace quarvel::cli {

// The settings the window stored, with the newest history entries as Mask
// and Pattern. Only reads the store.
MorphSettings storedSettings(SettingsStore& store);

// The named setup (see app/NamedSetups), or nothing when there is none.
std::optional<MorphSettings> setupSettings(SettingsStore& store, const std::string& name);

} // namespace quarvel::cli
