#include "engine/run/FoldersLeftOut.h"

#include "platform/Path.h"

namespace quarvel {

std::vector<std::string> foldersLeftOut(const RunOptions& options, const std::string& resolvedStart,
                                        const std::string& resolvedState)
{
    const std::string start = normalizedFolder(options.selection.startFolder);
    std::vector<std::string> left;
    const auto leaveOut = [&](const std::string& folder) {
        if (isStrictlyInside(folder, start))
            left.push_back(normalizedFolder(folder).substr(start.size()));
    };
    if (options.outputs.copyFolder)
        leaveOut(*options.outputs.copyFolder);
    // Compared as the system finds both: a start folder given as "." or
    // through a link still holds the state folder.
    if (isStrictlyInside(resolvedState, resolvedStart))
        left.push_back(resolvedState.substr(resolvedStart.size()));
    return left;
}

} // namespace quarvel
