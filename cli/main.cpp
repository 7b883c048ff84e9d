/*
 * Passes the arguments after the program name to runCli, returning its status.
 */
#include "cli/CliRun.h"

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return quarvel::cli::runCli(arguments);
}
