#pragma once

#include "platform/Status.h"

#include <string>

namespace quarvel {

// Appends the whole content of the file `fd` to `text`, from its start to
// its end, going on after short reads and EINTR. The file's offset stays
// where it was.
Status readAll(int fd, std::string& text);

} // namespace quarvel
