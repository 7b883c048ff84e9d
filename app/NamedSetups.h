#pragma once

#include "app/MorphSettings.h"
#include "platform/SettingsStore.h"

#include <optional>
#include <string>
#include <vector>

namespace quarvel {

// Named setups: every option of MorphSettings under a name the user gives,
// kept in the settings store below the section "Setups" (in the settings
// file: [Setups] with keys such as weekly\Mask=*.txt). The mask, pattern
// and exclusion are the values in use when the setup was saved, never the
// histories.
inline constexpr char kSetupsSection[] = "Setups";

// A name can be used when it is not empty, has no folder separator or
// backslash (the store's own separators) and no control character.
bool usableSetupName(const std::string& name);

std::vector<std::string> setupNames(SettingsStore& store);
bool setupExists(SettingsStore& store, const std::string& name);
// Replaces a setup of that name.
void saveSetup(SettingsStore& store, const std::string& name, const MorphSettings& settings);
// The setup's options over `base` (whose fields a setup lacks stay), or
// nothing when there is no such setup.
std::optional<MorphSettings> loadSetup(SettingsStore& store, const std::string& name,
                                       const MorphSettings& base);
// False when `from` does not exist or `to` does already.
bool renameSetup(SettingsStore& store, const std::string& from, const std::string& to);
void deleteSetup(SettingsStore& store, const std::string& name);

} // namespace quarvel
