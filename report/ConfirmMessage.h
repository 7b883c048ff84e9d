#pragma once

#include "engine/Confirmation.h"

#include <string>
#include <string_view>

namespace quarvel {

// The text of a question: the action; then CR LF + subject; then " to " +
// CR LF + target.
std::string confirmMessage(const ConfirmationQuestion& question);

// The same text with every part passed through `shown` first (a terminal's
// escapes, the window's pictures), so whatever a path holds shows inside its
// own line and only the question's own breaks break lines.
std::string confirmMessage(const ConfirmationQuestion& question,
                           std::string (*shown)(std::string_view part));

} // namespace quarvel
