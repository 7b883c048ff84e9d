#pragma once

#include "engine/RunOptions.h"
#include "engine/match/RegexMatcher.h"
#include "engine/names/NameTemplate.h"
#include "platform/Status.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarvel {

// Offset of the first occurrence of `pattern` in `text` that starts on a
// character of its own, never inside a multi-byte UTF-8 sequence; npos when
// there is none. Bytes are compared exactly.
std::size_t findFirstOccurrence(std::string_view text, std::string_view pattern);

// True when `name` can stand for a file of a folder: not empty, not "." or
// "..", free of the separator and of NUL bytes. A replacement text that
// breaks this would move a file into another folder or name the folder itself.
bool isPlainName(std::string_view name);
// The same as a status: the platform would take a name holding the
// separator as a path into another folder, so such a new name is refused
// like an invalid argument.
Status checkedName(std::string_view name);

// How file-name mode forms a file's new name, taken from the options once
// per folder.
//
// Replacement path (a pattern to find and "Replace pattern with" on): the
// whole name is lower-cased unless the case is matched, the first occurrence
// of the pattern is replaced by the replacement as typed, then the name part
// and the extension part (from the last dot) are given the letter case the
// name case options ask.
//
// With an expression (`regex`) the first match in the name as it is is
// replaced, the replacement's group references filled in; the case rule is
// the expression's and the name is not lower-cased for it. With
// `unicodeCase` (or the name case's `unicode`) lower-casing follows Unicode.
// The further rules then do the same in turn, each on the name the one
// before it left.
//
// A name template (options.renameTo, file-name mode) then builds the whole
// name from the replaced one, before the letter case.
//
// Letter-case path (otherwise): the parts get the case the options ask; a
// lower-cased name part takes the extension with it unless that has a case
// of its own; with neither box the name stays as it is.
class NameRule
{
public:
    using Expressions = std::vector<std::shared_ptr<const RegexMatcher>>;

    // `regex`: the compiled pattern when options.pattern.regex, `more` those
    // of the further rules (the rule uses copies of its own).
    explicit NameRule(const RunOptions& options, const RegexMatcher* regex = nullptr,
                      const Expressions& more = {});

    bool replacing() const { return m_replacing; }
    // True when a name template builds the new names (see newName's `file`).
    bool templated() const { return m_template.has_value(); }
    // The new name. When the expression's search hits a limit, the name is
    // returned as it is and `failure` (if given) says why. With a template
    // and `file`, the name the replacement leaves goes through the template
    // before its letter case is set; when a token has no value, the name as
    // far as it was built is returned, `failure` is kNoTemplateValue and
    // file->missing says why.
    std::string newName(std::string_view name, Status* failure = nullptr,
                        TemplateFile* file = nullptr) const;

private:
    // One find-and-replace rule.
    struct Step
    {
        std::unique_ptr<RegexMatcher> regex;
        std::string pattern; // lower-cased unless m_matchCase
        std::string replacement;
    };

    void addStep(const RegexMatcher* regex, const std::string& pattern,
                 const std::string& replacement);
    std::string replacedName(std::string_view name, Status* failure) const;
    void literalReplace(const Step& step, std::string& working) const;
    static std::string regexReplaced(const Step& step, std::string_view name, Status* failure);
    std::string casedName(std::string name) const;

    bool m_replacing;
    std::optional<NameTemplate> m_template;
    bool m_matchCase;
    NameCaseOptions m_case;
    bool m_unicodeMatch;
    std::vector<Step> m_steps;
};

} // namespace quarvel
