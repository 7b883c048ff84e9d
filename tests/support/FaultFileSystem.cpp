/*
 * Makes chosen file-system calls fail before they reach the wrapped file system. Each override
 * passes through check, which records the call and asks the failWhen rule about the operation and
 * the path it concerns. On an error that status is returned and inner is never called; otherwise
 * the call is forwarded unchanged. failNth installs a rule that counts calls per operation.
 */
#include "tests/support/FaultFileSystem.h"

#include <map>
#include <memory>

namespace quarvel::test {

void FaultFileSystem::failNth(FsOperation operation, int n, int code)
{
    // The count lives in a shared_ptr, so every copy of the std::function shares one tally; each
    // failNth call replaces the rule and starts from zero.
    auto seen = std::make_shared<std::map<FsOperation, int>>();
    failWhen = [seen, operation, n, code](FsOperation op, const std::string&) {
        // Only calls of the chosen operation are counted, because && skips the increment
        // otherwise. With n = 2, the first Read passes, the second fails with code, and any later
        // ones pass again.
        return op == operation && ++(*seen)[op] == n ? Status::error(code) : Status::ok();
    };
}

Status FaultFileSystem::check(FsOperation operation, const std::string& path)
{
    // Calls are recorded even when they then fail.
    calls.emplace_back(operation, path);
    // With no rule set, every call passes.
    return failWhen ? failWhen(operation, path) : Status::ok();
}

Status FaultFileSystem::listFolder(const std::string& folder, std::string_view mask,
                                   std::vector<DirEntry>& entries)
{
    if (Status fault = check(FsOperation::List, folder); !fault)
        return fault;
    return inner().listFolder(folder, mask, entries);
}

Status FaultFileSystem::readFile(const std::string& path, bool followLink, ContentSink& sink)
{
    if (Status fault = check(FsOperation::Read, path); !fault)
        return fault;
    return inner().readFile(path, followLink, sink);
}

Status FaultFileSystem::rewriteFile(const std::string& source, const std::string& target,
                                    std::string_view content)
{
    // Writing calls are checked against their target path, where the bytes would land, not the
    // source.
    if (Status fault = check(FsOperation::Rewrite, target); !fault)
        return fault;
    return inner().rewriteFile(source, target, content);
}

Status FaultFileSystem::writeCopy(const std::string& source, const std::string& target,
                                  std::string_view content)
{
    if (Status fault = check(FsOperation::WriteCopy, target); !fault)
        return fault;
    return inner().writeCopy(source, target, content);
}

Status FaultFileSystem::copyFileNoReplace(const std::string& source, const std::string& target)
{
    if (Status fault = check(FsOperation::CopyNoReplace, target); !fault)
        return fault;
    return inner().copyFileNoReplace(source, target);
}

Status FaultFileSystem::moveNoReplace(const std::string& from, const std::string& to)
{
    // A move is checked against its destination.
    if (Status fault = check(FsOperation::Move, to); !fault)
        return fault;
    return inner().moveNoReplace(from, to);
}

Status FaultFileSystem::removeFile(const std::string& path)
{
    if (Status fault = check(FsOperation::Remove, path); !fault)
        return fault;
    return inner().removeFile(path);
}

Status FaultFileSystem::createFolder(const std::string& path)
{
    if (Status fault = check(FsOperation::CreateFolder, path); !fault)
        return fault;
    return inner().createFolder(path);
}

} // namespace quarvel::test
