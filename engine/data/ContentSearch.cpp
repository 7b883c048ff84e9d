/*
 * Searches one file's content with the first rule and then with each further rule, each rule
 * matched literally or by expression. The two-argument constructor copies the given compiled
 * expression. Each further rule holds its own text and replacement, the rules built over them, and
 * its own ContentSearch. With further rules, run makes one stage per rule and chains them over the
 * content with runChain. A watcher, when given, is fed through ChainedChanges and told of the
 * changes only once the whole chain has succeeded.
 */
#include "engine/data/ContentSearch.h"

#include "engine/stream/ChainedChanges.h"
#include "engine/stream/RuleChain.h"

#include <optional>

namespace quarvel {

struct ContentSearch::FurtherRule
{
    FurtherRule(const ReplaceRule& rule, const MatchOptions& match, const RegexMatcher* regex)
        : text(rule.text), replacement(rule.replacement), search(regex != nullptr, regex)
    {
        // Both trailing flags are false, so a further rule neither puts text in front nor behind.
        rules = {text, replacement, match, false, false};
    }

    std::string text;
    std::string replacement;
    StreamRules rules; // over text and replacement
    ContentSearch search;
};

ContentSearch::ContentSearch(bool byRegex, const RegexMatcher* regex)
    : m_byRegex(byRegex),
      m_regex(regex != nullptr ? std::make_unique<RegexMatcher>(*regex) : nullptr)
{
}

ContentSearch::ContentSearch(bool byRegex, const RegexMatcher* regex, const PatternOptions& pattern,
                             const std::vector<std::shared_ptr<const RegexMatcher>>& more)
    : ContentSearch(byRegex, regex)
{
    for (std::size_t i = 0; i < pattern.moreRules.size(); ++i) {
        // A missing or null expression makes that rule literal, since its search is then built
        // with byRegex false.
        const RegexMatcher* expression = i < more.size() ? more[i].get() : nullptr;
        m_further.push_back(
            std::make_unique<FurtherRule>(pattern.moreRules[i], pattern.match, expression));
    }
}

ContentSearch::~ContentSearch() = default;

StreamOutcome ContentSearch::run(StreamSource& source, const StreamRules& rules,
                                 StreamOutput& output, ContentChanges* changes)
{
    if (m_further.empty())
        return runOne(source, rules, output, changes);
    // Each rule's changes are told in the coordinates of its own input; the
    // watcher is told them as changes of the source, once all are known.
    std::optional<ChainedChanges> chained;
    if (changes != nullptr)
        chained.emplace(*changes);
    std::vector<ChainStage> stages;
    stages.reserve(m_further.size() + 1);
    // The first stage uses this object's own search with the caller's rules; each later stage uses
    // its further rule's search and rules.
    stages.push_back([this, &rules, &chained](StreamSource& from, StreamOutput& to) {
        return runOne(from, rules, to, chained ? &chained->first() : nullptr);
    });
    for (const auto& further : m_further) {
        FurtherRule& rule = *further;
        stages.push_back([&rule, &chained](StreamSource& from, StreamOutput& to) {
            return rule.search.runOne(from, rule.rules, to, chained ? &chained->next() : nullptr);
        });
    }
    const StreamOutcome outcome = runChain(stages, source, output);
    // When the chain fails, the watcher is told nothing.
    if (chained && outcome.status)
        chained->tell();
    return outcome;
}

StreamOutcome ContentSearch::runOne(StreamSource& source, const StreamRules& rules,
                                    StreamOutput& output, ContentChanges* changes)
{
    if (!m_byRegex)
        return m_literal.run(source, rules, output, changes);
    // A run by expression without a compiled expression fails every file with kRegexFailed and no
    // changes.
    if (!m_regex)
        return {0, Status::error(Status::kRegexFailed), false};
    return m_regexReplacer.run(source, *m_regex, rules, output, changes);
}

} // namespace quarvel
