#pragma once

#include "app/MorphSettings.h"
#include "cli/CliCommand.h"

namespace quarvel::cli {

// The options the command gave, written over `base` in the window's terms:
// a text replaces the base's, a flag given turns it on, --copy-to ticks
// "Copy" with its folder, every --exclude joins the base's globs, and a
// START_DIR given becomes the start folder (made absolute).
MorphSettings settingsWithCommand(const CliCommand& command, MorphSettings base);

// --save-setup NAME: stores the options given (over --saved or --setup
// when given, over everything off otherwise) as the named setup, prints
// one line saying so and runs nothing. Returns the exit code.
int saveSetupCommand(const CliCommand& command);

} // namespace quarvel::cli
