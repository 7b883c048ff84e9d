#pragma once

#include "platform/ForwardingFileSystem.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace quarvel::test {

// The operations a FaultFileSystem can make fail.
enum class FsOperation
{
    List,
    Read,
    Rewrite,
    WriteCopy,
    CopyNoReplace,
    Move,
    Remove,
    CreateFolder,
};

// Passes every call on to another file system, except where `failWhen`
// returns an error for the operation and its path: then that error is
// returned and the inner file system is not called, so nothing changes on
// disk. Every call is recorded in `calls`. Staged content, opened content
// and examined moves go through the calls above (FileSystem's own way), so
// that they can be made to fail too, and a run over it stays on one thread.
class FaultFileSystem : public ForwardingFileSystem
{
public:
    using Rule = std::function<Status(FsOperation operation, const std::string& path)>;

    explicit FaultFileSystem(FileSystem& inner) : ForwardingFileSystem(inner) {}

    // Fails the n-th call (counting from 1) of `operation` with `code`.
    void failNth(FsOperation operation, int n, int code);

    Status listFolder(const std::string& folder, std::string_view mask,
                      std::vector<DirEntry>& entries) override;
    Status readFile(const std::string& path, bool followLink, ContentSink& sink) override;
    Status rewriteFile(const std::string& source, const std::string& target,
                       std::string_view content) override;
    Status writeCopy(const std::string& source, const std::string& target,
                     std::string_view content) override;
    Status copyFileNoReplace(const std::string& source, const std::string& target) override;
    Status moveNoReplace(const std::string& from, const std::string& to) override;
    Status removeFile(const std::string& path) override;
    Status createFolder(const std::string& path) override;
    Status stageRewrite(const std::string& source, const std::string& target,
                        std::unique_ptr<StagedContent>& staged) override
    {
        return FileSystem::stageRewrite(source, target, staged);
    }
    Status stageCopy(const std::string& source, const std::string& target,
                     std::unique_ptr<StagedContent>& staged) override
    {
        return FileSystem::stageCopy(source, target, staged);
    }
    Status openContent(const std::string& path, bool followLink,
                       std::unique_ptr<OpenedContent>& opened) override
    {
        return FileSystem::openContent(path, followLink, opened);
    }
    Status moveExamined(const std::string& from, const std::string& to,
                        const FileState& examined) override
    {
        return FileSystem::moveExamined(from, to, examined);
    }
    bool concurrentStaging() override { return FileSystem::concurrentStaging(); }

    Rule failWhen;
    std::vector<std::pair<FsOperation, std::string>> calls;

private:
    Status check(FsOperation operation, const std::string& path);
};

} // namespace quarvel::test
