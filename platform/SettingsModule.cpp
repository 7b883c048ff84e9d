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

// Beside the program (a build tree), else in the library folder beside the
// program's folder (an installation, whatever its prefix), else where this
// build installs it.
std::string modulePath()
{
    const std::string folder = programFolder();
    for (const std::string& candidate :
         {folder + kSettingsModuleName,
          folder + QUARVEL_MODULE_DIR_FROM_BIN + "/" + kSettingsModuleName}) {
        if (!folder.empty() && isFile(candidate))
            return candidate;
    }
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
