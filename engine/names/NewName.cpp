/*
 * Forms a file's new name in file-name mode. NameRule runs its find-and-replace steps in order,
 * each on the name the one before it left. It then fills a parsed name template, when there is one
 * and a file to fill it from, and sets the letter case last. A failed expression search stops the
 * chain and hands back the name as given.
 */
#include "engine/names/NewName.h"

#include "engine/names/NameCase.h"
#include "platform/Path.h"

#include <cerrno>

namespace quarvel {

std::size_t findFirstOccurrence(std::string_view text, std::string_view pattern)
{
    // After an occurrence that starts inside a UTF-8 sequence, the search resumes one byte later,
    // so an overlapping occurrence that starts on a character of its own is still found.
    for (std::size_t at = text.find(pattern); at != std::string_view::npos;
         at = text.find(pattern, at + 1)) {
        if (!isInsideSequence(text, at))
            return at;
    }
    return std::string_view::npos;
}

bool isPlainName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." &&
           name.find(kSeparator) == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

Status checkedName(std::string_view name)
{
    return isPlainName(name) ? Status::ok() : Status::error(EINVAL);
}

NameRule::NameRule(const RunOptions& options, const RegexMatcher* regex, const Expressions& more)
    : m_replacing(replacesInNames(options)), m_matchCase(options.pattern.match.matchCase),
      m_case(options.nameCase), m_unicodeMatch(options.pattern.unicodeCase)
{
    // A template text that does not parse leaves m_template empty, so names are not templated, and
    // the error text is dropped.
    std::string error;
    if (!options.renameTo.empty() && options.mode == RunMode::Names)
        m_template = NameTemplate::parse(options.renameTo, error);
    addStep(regex, options.pattern.text, options.pattern.replacement);
    const std::vector<ReplaceRule>& rules = options.pattern.moreRules;
    // When `more` holds fewer expressions than there are rules, the remaining rules get no matcher
    // and replace literally.
    for (std::size_t i = 0; i < rules.size(); ++i)
        addStep(i < more.size() ? more[i].get() : nullptr, rules[i].text, rules[i].replacement);
}

void NameRule::addStep(const RegexMatcher* regex, const std::string& pattern,
                       const std::string& replacement)
{
    // Each step owns a copy of the matcher, because a search stores its match for span and
    // appendReplacement to read.
    m_steps.push_back({regex != nullptr ? std::make_unique<RegexMatcher>(*regex) : nullptr,
                       m_matchCase ? pattern : lowerText(pattern, m_unicodeMatch), replacement});
}

std::string NameRule::newName(std::string_view name, Status* failure, TemplateFile* file) const
{
    Status searched;
    std::string working = m_replacing ? replacedName(name, &searched) : std::string(name);
    if (!searched) {
        if (failure != nullptr)
            *failure = searched;
        return std::string(name);
    }
    if (m_template && file != nullptr) {
        std::string built;
        if (!m_template->fill(working, *file, built)) {
            if (failure != nullptr)
                *failure = Status::error(Status::kNoTemplateValue);
            // When a token has no value, the partly built name is returned without its letter
            // case.
            return built;
        }
        working = std::move(built);
    }
    return casedName(std::move(working));
}

std::string NameRule::replacedName(std::string_view name, Status* failure) const
{
    std::string working(name);
    for (const Step& step : m_steps) {
        if (step.regex) {
            working = regexReplaced(step, working, failure);
            // A failed search also drops the work of the earlier steps, so the caller gets the
            // name as it came in.
            if (failure != nullptr && !*failure)
                return std::string(name);
        } else {
            literalReplace(step, working);
        }
    }
    return working;
}

void NameRule::literalReplace(const Step& step, std::string& working) const
{
    // The name stays lower-cased for the steps after this one, which matches the patterns that
    // addStep lowered.
    if (!m_matchCase)
        working = lowerText(working, m_unicodeMatch);
    const std::size_t at = findFirstOccurrence(working, step.pattern);
    if (at != std::string::npos)
        working.replace(at, step.pattern.size(), step.replacement);
}

std::string NameRule::regexReplaced(const Step& step, std::string_view name, Status* failure)
{
    RegexMatcher& regex = *step.regex;
    const auto length = static_cast<std::int64_t>(name.size());
    const RegexFind found = regex.find(name.data(), length, 0, false, false, false);
    if (found == RegexFind::Failed && failure != nullptr)
        *failure = regex.failure();
    if (found != RegexFind::Match)
        return std::string(name);
    const RegexSpan span = regex.span();
    // For example, in "IMG_001.jpg" a match of "IMG_" spans 0 to 4. With the replacement "photo-",
    // the empty text before it, the filled replacement and the rest "001.jpg" make
    // "photo-001.jpg".
    std::string out(name.substr(0, static_cast<std::size_t>(span.start)));
    regex.appendReplacement(name.data(), out);
    out += name.substr(static_cast<std::size_t>(span.end));
    return out;
}

std::string NameRule::casedName(std::string name) const
{
    if (!m_case.lowerName && !m_case.lowerExtension)
        return name;
    // Without a replacement, a lower-cased name takes its extension with it.
    return styledNameParts(name, m_case, !m_replacing);
}

} // namespace quarvel
