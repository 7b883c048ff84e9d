#pragma once

#include <string_view>

namespace quarvel::cli {

// Writes "quarvel-cli: " + message + LF to `fd` (standard error). When `fd`
// is a terminal the message is shown as terminalText shows it, so a path
// named in it cannot act on the terminal; elsewhere its bytes are written
// exactly.
void writeError(int fd, std::string_view message);

// When the log could not be written to standard output (errno `error`, 0:
// it could), says so on standard error; true when it did.
bool reportLogWriteError(int error);

} // namespace quarvel::cli
