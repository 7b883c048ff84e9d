/*
 * Formats the program's error lines for standard error and turns a log write errno into one of
 * them.
 */
#include "cli/ErrorLine.h"

#include "platform/WriteAll.h"
#include "report/TerminalText.h"

#include <cstring>
#include <string>
#include <unistd.h>

namespace quarvel::cli {

void writeError(int fd, std::string_view message)
{
    std::string line = "quarvel-cli: ";
    // Only the message goes through appendTerminalText on a terminal; the prefix and LF are always
    // written as they are.
    if (::isatty(fd) == 1)
        appendTerminalText(line, message);
    else
        line.append(message);
    line.push_back('\n');
    writeAll(fd, line);
}

bool reportLogWriteError(int error)
{
    if (error == 0)
        return false;
    writeError(STDERR_FILENO,
               std::string("cannot write the log to standard output: ") + std::strerror(error));
    return true;
}

} // namespace quarvel::cli
