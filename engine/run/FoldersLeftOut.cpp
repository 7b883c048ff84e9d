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
    leaveOut(stateFolder());
    return left;
}

} // namespace quarvel
