/*
 * Loads the settings store from its separate library and builds it through the library's entry
 * function.
 */
#include "platform/SettingsModule.h"

#include "platform/LoadedLibrary.h"

namespace quarvel {

namespace {

using NewStore = SettingsStore* (*)();

} // namespace

std::unique_ptr<SettingsStore> loadSettingsStore(std::string& error)
{
    // Static, so the library is opened once per process; after a failed first attempt, later calls
    // report only the generic message.
    static void* const module = openLibrary(moduleLibraryPath(kSettingsModuleName), error);
    if (module == nullptr) {
        if (error.empty())
            error = std::string(kSettingsModuleName) + " could not be loaded";
        return nullptr;
    }
    const auto entry =
        reinterpret_cast<NewStore>(librarySymbol(module, kSettingsModuleEntry, error));
    return entry != nullptr ? std::unique_ptr<SettingsStore>(entry()) : nullptr;
}

} // namespace quarvel
