#pragma once

#include "platform/SettingsStore.h"

#include <memory>
#include <string>

namespace quarvel {

// The settings store (QSettingsStore, on Qt Core) loaded from the small
// library that holds it, so that only a program part that reads the stored
// settings loads Qt. The library is looked for beside the running program
// (a build tree), then in LIBDIR/quarvel/ of the program's prefix. Null when it
// cannot be loaded, with the reason in `error`.
std::unique_ptr<SettingsStore> loadSettingsStore(std::string& error);

// The library's file name, and the name of its one entry point: a
// function taking nothing and returning a new SettingsStore.
inline constexpr char kSettingsModuleName[] = "libquarvel-settings.so";
inline constexpr char kSettingsModuleEntry[] = "quarvelNewSettingsStore";

} // namespace quarvel
