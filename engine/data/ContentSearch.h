#pragma once

#include "engine/RunOptions.h"
#include "engine/match/RegexMatcher.h"
#include "engine/stream/LiteralStreamReplacer.h"
#include "engine/stream/RegexStreamReplacer.h"

#include <memory>
#include <vector>

namespace quarvel {

// What searches one file's content at a time on one thread: the literal
// replacer, or, for a run searching by expression, its own copy of the
// run's compiled expression with the streamed expression replacer; with
// further rules, one such search for each, chained over the content in one
// pass (runChain). Each keeps its storage from file to file.
class ContentSearch
{
public:
    // `byRegex`: contents are searched with `regex` (null when it could not
    // be compiled: every file then fails).
    ContentSearch(bool byRegex, const RegexMatcher* regex);
    // The same, followed by `pattern`'s further rules, each searched by the
    // expression at its index in `more` or, where that is null, literally.
    ContentSearch(bool byRegex, const RegexMatcher* regex, const PatternOptions& pattern,
                  const std::vector<std::shared_ptr<const RegexMatcher>>& more);
    ~ContentSearch();
    ContentSearch(const ContentSearch&) = delete;
    ContentSearch& operator=(const ContentSearch&) = delete;

    // `rules` are the first rule's; the further ones replace every match and
    // put nothing in front or behind. `changes`, if given, is told of the
    // content and of each change as the source's bytes become the last
    // rule's result.
    StreamOutcome run(StreamSource& source, const StreamRules& rules, StreamOutput& output,
                      ContentChanges* changes = nullptr);

private:
    struct FurtherRule;

    StreamOutcome runOne(StreamSource& source, const StreamRules& rules, StreamOutput& output,
                         ContentChanges* changes);

    bool m_byRegex;
    std::unique_ptr<RegexMatcher> m_regex;
    LiteralStreamReplacer m_literal;
    RegexStreamReplacer m_regexReplacer;
    std::vector<std::unique_ptr<FurtherRule>> m_further;
};

} // namespace quarvel
