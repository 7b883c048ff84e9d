#include "platform/AnchorList.h"

#include "platform/AtPath.h"
#include "platform/WriteAll.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace quarvel {

namespace {

constexpr const char* kAnchorFile = "anchors";

} // namespace

Status writeAnchorList(const std::string& journalFolder, const std::vector<std::string>& folders)
{
    std::string text;
    for (const std::string& folder : folders)
        text.append(folder).push_back('\0');
    const AtPath at(journalFolder + kAnchorFile);
    if (!at.status())
        return at.status();
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    const FileDescriptor file(::openat(at.dirFd(), at.name(), flags, 0600));
    if (!file.isOpen())
        return Status::fromErrno();
    return writeAll(file.get(), text);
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
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return Status::fromErrno();
        if (got == 0)
            break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    for (std::size_t start = 0, end; (end = text.find('\0', start)) != std::string::npos;
         start = end + 1)
        folders.push_back(text.substr(start, end - start));
    return Status::ok();
}

} // namespace quarvel
