/*
 * Wraps dlopen and dlsym, turning each failure into a message. Module libraries are found relative
 * to the executable, whose path comes from /proc/self/exe.
 */
#include "platform/LoadedLibrary.h"

#include "platform/Path.h"

#include <dlfcn.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quarvel {

namespace {

std::string lastError(const std::string& what)
{
    // dlerror returns the last error and clears it. It is null when none was recorded, as when
    // dlsym finds a symbol whose value is null.
    const char* reason = ::dlerror();
    return reason != nullptr ? std::string(reason) : what + ": not found";
}

bool isFile(const std::string& path)
{
    struct stat st
    {
    };
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

void* openLibrary(const std::string& name, std::string& error)
{
    void* library = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
        error = lastError(name);
    return library;
}

void* librarySymbol(void* library, const char* symbol, std::string& error)
{
    ::dlerror();
    void* address = ::dlsym(library, symbol);
    if (address == nullptr)
        error = lastError(symbol);
    return address;
}

std::string programFolder()
{
    char path[PATH_MAX];
    // readlink writes no terminating NUL, so the string is built from `length`.
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return {};
    const std::string program(path, static_cast<std::size_t>(length));
    return folderHolding(program);
}

// Beside the program (a build tree), else in the library folder beside the
// program's folder (an installation, whatever its prefix), else where this
// build installs it.
std::string moduleLibraryPath(const std::string& fileName)
{
    const std::string folder = programFolder();
    for (const std::string& candidate :
         {folder + fileName, folder + QUARVEL_MODULE_DIR_FROM_BIN + "/" + fileName}) {
        // With an empty folder, the candidates would be bare relative names, so they are skipped.
        if (!folder.empty() && isFile(candidate))
            return candidate;
    }
    // This path is not checked; a missing file is reported later by openLibrary.
    return std::string(QUARVEL_MODULE_DIR) + "/" + fileName;
}

} // namespace quarvel
