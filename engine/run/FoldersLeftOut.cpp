#include "engine/run/FoldersLeftOut.h"

#include "platform/Path.h"
#include "platform/StateFolder.h"

namespace quarvel {

std::vector<std::string> foldersLeftOut(const RunOptions& options)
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
    const std::string resolvedStart = resolvedFolder(start);
    const std::string state = resolvedFolder(stateFolder());
    if (isStrictlyInside(state, resolvedStart))
        left.push_back(state.substr(resolvedStart.size()));
    return left;
}

} // namespace quarvel
