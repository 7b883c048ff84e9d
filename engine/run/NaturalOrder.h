#pragma once

#include "engine/RunOptions.h"
#include "platform/FileSystem.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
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

// Moves `items` into the order `places` gives: places[i] is the index of
// the item that goes to i. Each cycle of the permutation is followed in
// turn, every item moved about once.
template <typename T>
void arrange(std::vector<T>& items, std::vector<std::uint32_t> places)
{
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (places[i] == i)
            continue;
        T held = std::move(items[i]);
        std::size_t at = i;
        while (places[at] != i) {
            const std::size_t from = places[at];
            items[at] = std::move(items[from]);
            places[at] = static_cast<std::uint32_t>(at);
            at = from;
        }
        items[at] = std::move(held);
        places[at] = static_cast<std::uint32_t>(at);
    }
}

// Puts `items` in the natural order of their names, `nameOf(item)` giving
// an item's.
template <typename T, typename NameOf>
void putInNaturalOrder(std::vector<T>& items, NameOf nameOf)
{
    if (items.size() < 2)
        return;
    std::vector<std::string_view> names;
    names.reserve(items.size());
    for (const T& item : items)
        names.push_back(nameOf(item));
    arrange(items, naturalOrder(names));
}

// Sorts `entries` by their names when `order` is Natural.
void sortEntries(std::vector<DirEntry>& entries, EntryOrder order);

} // namespace quarvel
