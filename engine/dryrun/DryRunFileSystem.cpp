/*
 * Answers file-system changes in a dry run by recording them in a ForeseenTree rather than on the
 * disk, so later calls see what the run would have left behind. Each change looks its paths up in
 * the tree, where a failed lookup status is returned as is and a missing node stands for an absent
 * entry. Written files become nodes marked written. Moved or copied entries keep, in movedFrom,
 * the disk path their content still lies at. Only openable consults the inner file system, and
 * only to learn whether such content could be read.
 */
#include "engine/dryrun/DryRunFileSystem.h"

#include <cerrno>

namespace quarvel {

namespace {

// Opens a file as a read or a copy would, and stops before reading: a
// regular file that could be read answers ENOMEM.
class ProbeSink : public ContentSink
{
public:
    // Refusing both calls keeps the probe from taking in any byte of the file.
    bool reserve(std::uint64_t) override { return false; }
    bool append(const char*, std::size_t) override { return false; }
};

// Only written is set, so openable answers for this node without the disk, and later moves or
// copies leave movedFrom empty.
ForeseenTree::Node writtenFile()
{
    ForeseenTree::Node node;
    node.written = true;
    return node;
}

// Why an entry of this kind cannot be replaced by a written file.
Status replaceable(const ForeseenTree::Node& node)
{
    // Only a regular file passes; a symlink, for example, yields kIsSymbolicLink and leaves the
    // tree unchanged.
    switch (node.type) {
    case EntryType::Symlink:
        return Status::error(Status::kIsSymbolicLink);
    case EntryType::Directory:
        return Status::error(EISDIR);
    case EntryType::Special:
        return Status::error(Status::kNotRegularFile);
    case EntryType::Regular:
        break;
    }
    return Status::ok();
}

} // namespace

// The content argument is ignored: the tree records only that a written file stands at target.
Status DryRunFileSystem::rewriteFile(const std::string& source, const std::string& target,
                                     std::string_view)
{
    const ForeseenTree::Lookup from = m_tree.lookup(source);
    if (!from.status)
        return from.status;
    if (from.node == nullptr)
        return Status::error(ENOENT);
    if (Status kind = replaceable(*from.node); !kind)
        return kind;
    // The target is checked before the source is removed, so a rewrite of a to an existing b fails
    // with EEXIST and leaves a in place.
    if (target != source) {
        const ForeseenTree::Lookup to = m_tree.lookup(target);
        if (!to.status)
            return to.status;
        if (to.node != nullptr)
            return Status::error(EEXIST);
        m_tree.remove(source);
    }
    m_tree.put(target, writtenFile());
    return Status::ok();
}

// The source is not looked at; an existing target is overwritten when it is a regular file.
Status DryRunFileSystem::writeCopy(const std::string&, const std::string& target, std::string_view)
{
    const ForeseenTree::Lookup to = m_tree.lookup(target);
    if (!to.status)
        return to.status;
    if (to.node != nullptr) {
        if (Status kind = replaceable(*to.node); !kind)
            return kind;
    }
    m_tree.put(target, writtenFile());
    return Status::ok();
}

// Both staging calls differ only in stageWhole's first flag, false here and true for a copy.
Status DryRunFileSystem::stageRewrite(const std::string& source, const std::string& target,
                                      std::unique_ptr<StagedContent>& staged)
{
    return stageWhole(false, source, target, false, staged);
}

Status DryRunFileSystem::stageCopy(const std::string& source, const std::string& target,
                                   std::unique_ptr<StagedContent>& staged)
{
    return stageWhole(true, source, target, false, staged);
}

Status DryRunFileSystem::copyFileNoReplace(const std::string& source, const std::string& target)
{
    if (Status opened = openable(source); !opened)
        return opened;
    const ForeseenTree::Lookup to = m_tree.lookup(target);
    if (!to.status)
        return to.status;
    if (to.node != nullptr)
        return Status::error(EEXIST);
    // openable succeeded only after finding a node for source, so this lookup finds one too.
    ForeseenTree::Node copy = *m_tree.lookup(source).node;
    // The copy is always a plain file, even when made from another entry type.
    copy.type = EntryType::Regular;
    copy.folder = false;
    // A copy of a file moved from x keeps x; an untouched file gets source; a written file keeps
    // none, so reads stay in the tree.
    if (!copy.written && copy.movedFrom.empty())
        copy.movedFrom = source;
    m_tree.put(target, std::move(copy));
    return Status::ok();
}

Status DryRunFileSystem::moveNoReplace(const std::string& from, const std::string& to)
{
    const ForeseenTree::Lookup source = m_tree.lookup(from);
    if (!source.status)
        return source.status;
    if (source.node == nullptr)
        return Status::error(ENOENT);
    const ForeseenTree::Lookup target = m_tree.lookup(to);
    if (!target.status)
        return target.status;
    if (target.node != nullptr)
        return Status::error(EEXIST);
    ForeseenTree::Node moved = *source.node;
    if (!moved.written && moved.movedFrom.empty())
        moved.movedFrom = from;
    m_tree.remove(from);
    m_tree.put(to, std::move(moved));
    return Status::ok();
}

Status DryRunFileSystem::removeFile(const std::string& path)
{
    const ForeseenTree::Lookup found = m_tree.lookup(path);
    if (!found.status)
        return found.status;
    if (found.node == nullptr)
        return Status::error(ENOENT);
    // Only directories are refused; symlinks and special entries are removed like files.
    if (found.node->type == EntryType::Directory)
        return Status::error(EISDIR);
    m_tree.remove(path);
    return Status::ok();
}

bool DryRunFileSystem::folderExists(const std::string& path)
{
    const ForeseenTree::Lookup found = m_tree.lookup(path);
    // The lookup status is not consulted: only a found node with its folder flag set counts.
    return found.node != nullptr && found.node->folder;
}

Status DryRunFileSystem::createFolder(const std::string& path)
{
    const ForeseenTree::Lookup found = m_tree.lookup(path);
    if (!found.status)
        return found.status;
    if (found.node != nullptr)
        return Status::error(EEXIST);
    // Not on the disk: nothing of it is read from there.
    m_tree.put(path, ForeseenTree::Node{EntryType::Directory, true, true, {}});
    return Status::ok();
}

// Whether a copy could open `path` for reading: a file the run wrote can
// be; anything else is asked of the disk, where its content lies.
Status DryRunFileSystem::openable(const std::string& path)
{
    const ForeseenTree::Lookup found = m_tree.lookup(path);
    if (!found.status)
        return found.status;
    if (found.node == nullptr)
        return Status::error(ENOENT);
    // Content the run wrote is readable unless it is a directory.
    if (found.node->written)
        return found.node->type == EntryType::Directory ? Status::error(EISDIR) : Status::ok();
    ProbeSink probe;
    // A moved or copied entry is read from where its content lies on disk.
    const std::string& origin = found.node->movedFrom.empty() ? path : found.node->movedFrom;
    const Status opened = inner().readFile(origin, true, probe);
    // ENOMEM means the file opened and reached the probe; other statuses pass through unchanged.
    return opened.code() == ENOMEM ? Status::ok() : opened;
}

} // namespace quarvel
