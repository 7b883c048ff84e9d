#pragma once

#include "engine/ContentChanges.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quarvel {

// The changes of a chain of replaces (runChain) as changes of the source:
// each rule reports its changes in the coordinates of its own input, the
// previous rule's result. The first rule's reads of the source go on to
// the watcher as they come; the changes are collected and, once the chain
// has run, told to the watcher in source order (tell()), each the smallest
// source range whose bytes the rules together turned into other bytes.
class ChainedChanges
{
public:
    explicit ChainedChanges(ContentChanges& watcher);
    ~ChainedChanges();
    ChainedChanges(const ChainedChanges&) = delete;
    ChainedChanges& operator=(const ChainedChanges&) = delete;

    // What the first rule reports to; then one for each further rule, in
    // the chain's order.
    ContentChanges& first();
    ContentChanges& next();

    // Tells the watcher the source's changes and the end of the stream.
    void tell();

    struct Change
    {
        std::int64_t start;
        std::int64_t end;
        std::string replacement;
    };

    // The changes `later` (in the coordinates of the content `earlier`
    // made of a source of `size` bytes) and `earlier` make together, in the
    // source's coordinates.
    static std::vector<Change> compose(const std::vector<Change>& earlier, std::int64_t size,
                                       const std::vector<Change>& later);

private:
    class Stage;

    ContentChanges& m_watcher;
    std::vector<std::unique_ptr<Stage>> m_stages;
    std::int64_t m_size = 0;
};

} // namespace quarvel
