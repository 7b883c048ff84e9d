#include "platform/ReadAll.h"

#include <cerrno>
#include <unistd.h>

namespace quarvel {

Status readAll(int fd, std::string& text)
{
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return Status::fromErrno();
        if (got == 0)
            return Status::ok();
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

} // namespace quarvel
