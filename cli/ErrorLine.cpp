#include "cli/ErrorLine.h"

#include "platform/WriteAll.h"
#include "report/TerminalText.h"

#include <string>
#include <unistd.h>

namespace quarvel::cli {

void writeError(int fd, std::string_view message)
{
    std::string line = "quarvel-cli: ";
    if (::isatty(fd) == 1)
        appendTerminalText(line, message);
    else
        line.append(message);
    line.push_back('\n');
    writeAll(fd, line);
}

} // namespace quarvel::cli
