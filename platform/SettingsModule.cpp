#include "platform/SettingsModule.h"

#include "platform/LoadedLibrary.h"

#include <sys/stat.h>

namespace quarvel {

namespace {

using NewStore = SettingsStore* (*)();

bool isFile(const std::string& path)
{
    struct stat st
    {
    };
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Beside the program when it is there (a build tree), else where the
// package installs it.
std::string modulePath()
{
    const std::string beside = programFolder() + kSettingsModuleName;
    if (isFile(beside))
        return beside;
    return std::string(QUARVEL_MODULE_DIR) + "/" + kSettingsModuleName;
}

} // namespace

std::unique_ptr<SettingsStore> loadSettingsStore(std::string& error)
{
    static void* const module = openLibrary(modulePath(), error);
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
