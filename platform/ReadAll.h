#pragma once

#include "platform/Status.h"

#include <string>

namespace quarvel {

// Appends what is left to read of `fd` to `text`, going on after short reads
// and EINTR, up to the end of the file.
Status readAll(int fd, std::string& text);

} // namespace quarvel
