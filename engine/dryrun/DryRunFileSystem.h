#pragma once

#include "engine/dryrun/ForeseenTree.h"
#include "platform/ForwardingFileSystem.h"

#include <string>

namespace quarvel {

// A FileSystem for a run that changes nothing: listings and reads go to the
// real file system, and every change is checked against the tree as the
// changes so far would have left it (see ForeseenTree) and then only
// entered there. A change fails for the reasons the disk's state decides
// (a missing folder, a name already taken, a link or a folder in the way,
// a source that cannot be opened) with the reason the real call would give,
// so that a dry run prints what the real run would, as long as nothing else
// changes the disk meanwhile. Listings and reads go to the disk: the walk
// lists each folder before the run changes anything in it, and no file is
// read after a change to it.
class DryRunFileSystem : public ForwardingFileSystem
{
public:
    explicit DryRunFileSystem(FileSystem& real) : ForwardingFileSystem(real), m_tree(real) {}

    Status rewriteFile(const std::string& source, const std::string& target,
                       std::string_view content) override;
    Status writeCopy(const std::string& source, const std::string& target,
                     std::string_view content) override;
    // Staged content is not kept: the commit checks what rewriteFile or
    // writeCopy would, with nothing written.
    Status stageRewrite(const std::string& source, const std::string& target,
                        std::unique_ptr<StagedContent>& staged) override;
    Status stageCopy(const std::string& source, const std::string& target,
                     std::unique_ptr<StagedContent>& staged) override;
    Status copyFileNoReplace(const std::string& source, const std::string& target) override;
    Status moveNoReplace(const std::string& from, const std::string& to) override;
    // Examined or not, a move is only entered in the foreseen tree.
    Status moveExamined(const std::string& from, const std::string& to,
                        const FileState& examined) override
    {
        return FileSystem::moveExamined(from, to, examined);
    }
    Status removeFile(const std::string& path) override;
    bool folderExists(const std::string& path) override;
    Status createFolder(const std::string& path) override;
    void syncWritten() override {}
    // The foreseen tree is one thread's.
    bool concurrentStaging() override { return false; }

private:
    Status openable(const std::string& path);

    ForeseenTree m_tree;
};

} // namespace quarvel
