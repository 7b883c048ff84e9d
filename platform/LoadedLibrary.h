#pragma once

#include <string>

namespace quarvel {

// Shared libraries loaded at run time, for what only some runs use, so that
// a run that does not use them never pays for loading them. A loaded
// library stays loaded for the life of the process.

// Opens the library `name` (a path, or a name the dynamic linker looks up)
// with every symbol bound at once; null when it cannot be loaded, with the
// dynamic linker's reason in `error`.
void* openLibrary(const std::string& name, std::string& error);

// The address of `symbol` in `library`; null with the reason in `error`.
void* librarySymbol(void* library, const char* symbol, std::string& error);

// The folder the running program lies in, ending with the separator;
// empty when it cannot be told.
std::string programFolder();

// Where the program's own library `fileName` (one it loads at run time) is:
// beside the program in a build tree, else in the installed library folder.
std::string moduleLibraryPath(const std::string& fileName);

} // namespace quarvel
