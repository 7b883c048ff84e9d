#pragma once

#include "engine/RunOptions.h"

#include <string>
#include <string_view>
#include <vector>

namespace quarvel {

// The further find-and-replace rules as one stored text: a rule a line, its
// text and replacement separated by a tab, with "\\", "\t", "\n" and "\r"
// standing for a backslash, a tab, a line feed and a carriage return inside
// them (rules are byte strings and may hold any of these).
std::string joinRules(const std::vector<ReplaceRule>& rules);
// The rules a joined text holds; a line without a tab is a rule whose
// replacement is empty, an unknown escape stands for its second character.
std::vector<ReplaceRule> splitRules(std::string_view joined);

} // namespace quarvel
