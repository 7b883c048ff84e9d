#include "platform/AnchorList.h"

#include "platform/AtPath.h"
#include "platform/ReadAll.h"
#include "platform/WriteAll.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace quarvel {

namespace {

constexpr const char* kAnchorFile = "anchors";

// Whether the file holds exactly `text` (a list of a few folders).
bool holds(int fd, const std::string& text)
{
    std::string held;
    return readAll(fd, held) && held == text;
}

} // namespace

Status writeAnchorList(const std::string& journalFolder, const std::vector<std::string>& folders)
{
    std::string text;
    for (const std::string& folder : folders)
        text.append(folder).push_back('\0');
    const AtPath at(journalFolder + kAnchorFile);
    if (!at.status())
        return at.status();
    // A journal taken over from the last run has the file already: it stays
    // as it is when it lists the same folders (nothing more to flush), else
    // it is written over and cut, which keeps its inode and block.
    const int flags = O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC;
    const FileDescriptor file(::openat(at.dirFd(), at.name(), flags, 0600));
    if (!file.isOpen())
        return Status::fromErrno();
    if (holds(file.get(), text))
        return Status::ok();
    if (Status written = writeAll(file.get(), text); !written)
        return written;
    return ::ftruncate(file.get(), static_cast<off_t>(text.size())) == 0 ? Status::ok()
                                                                         : Status::fromErrno();
}

Status readAnchorList(const std::string& journalFolder, std::vector<std::string>& folders)
{
    folders.clear();
    const AtPath at(journalFolder + kAnchorFile);
    if (!at.status())
        return at.status();
    const FileDescriptor file(::openat(at.dirFd(), at.name(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!file.isOpen())
        return Status::fromErrno();
    std::string text;
    if (Status read = readAll(file.get(), text); !read)
        return read;
    for (std::size_t start = 0, end; (end = text.find('\0', start)) != std::string::npos;
         start = end + 1)
        folders.push_back(text.substr(start, end - start));
    return Status::ok();
}

} // namespace quarvel
