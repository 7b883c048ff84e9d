/*
 * Reads a descriptor's whole content with pread from offset zero until a read returns nothing, so
 * the descriptor's own offset never moves.
 */
#include "platform/ReadAll.h"

#include <cerrno>
#include <unistd.h>

namespace quarvel {

Status readAll(int fd, std::string& text)
{
    char buffer[65536];
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(fd, buffer, sizeof buffer, at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return Status::fromErrno();
        if (got == 0)
            return Status::ok();
        text.append(buffer, static_cast<std::size_t>(got));
        at += got;
    }
}

} // namespace quarvel
