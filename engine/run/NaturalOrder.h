#pragma once

#include "engine/RunOptions.h"
#include "platform/FileSystem.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace quarvel {

// Natural order of two names: runs of ASCII digits compare by their value,
// everything else byte by byte (unsigned). Of two names that differ only in
// leading zeros, the one with more zeros at the first such run comes first
// ("img02" before "img2"), so the order is total and stable.
bool naturalLess(std::string_view a, std::string_view b);

// The places of `names` in natural order: the index of the name that comes
// first, then of the next...
std::vector<std::uint32_t> naturalOrder(const std::vector<std::string_view>& names);

// Sorts `entries` by their names when `order` is Natural.
void sortEntries(std::vector<DirEntry>& entries, EntryOrder order);

} // namespace quarvel
