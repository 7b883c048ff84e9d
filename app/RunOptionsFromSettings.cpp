/*
 * Builds the engine's RunOptions from the stored settings: each 0/1 field becomes a bool, Exclude
 * and MoreRules become lists, and the stored case styles become CaseStyle values.
 */
#include "app/RunOptionsFromSettings.h"

#include "app/ExcludeGlobs.h"
#include "app/RuleList.h"
#include "engine/RunCheck.h"

namespace quarvel {

namespace {

// A stored style; a value it cannot be is lower case, as before styles.
CaseStyle storedStyle(std::int32_t value)
{
    if (value == 1)
        return CaseStyle::Upper;
    // So 1 gives Upper, 2 gives Title, and 0, 3 or -1 give Lower.
    return value == 2 ? CaseStyle::Title : CaseStyle::Lower;
}

} // namespace

MatchOptions literalRules(const MorphSettings& s)
{
    return {s.WholeWord != 0, s.PatternCase != 0, s.IgnoreCR != 0, s.CRasSpace != 0};
}

RunOptions runOptionsFrom(const MorphSettings& s)
{
    RunOptions options;
    options.mode = s.SearchMode != 0 ? RunMode::Names : RunMode::Data;
    options.selection = {s.StartDir, s.Mask, s.Recurse != 0};
    options.selection.includeVcs = s.IncludeVcs != 0;
    options.selection.includeBinary = s.IncludeBinary != 0;
    options.selection.exclude = excludeGlobs(s.Exclude);
    options.pattern.text = s.Pattern;
    options.pattern.replacement = s.RepPattern;
    options.pattern.regex = s.Regex != 0;
    options.pattern.unicodeCase = s.UnicodeCase != 0;
    // rulesThatApply is handed the whole pattern, match included, so match is filled first; the
    // second assignment then keeps only the rules that apply.
    options.pattern.match = literalRules(s);
    options.pattern.match = rulesThatApply(options.pattern);
    options.edit = {s.Replace != 0, s.Prepend != 0, s.Append != 0};
    options.nameCase = {s.LowerFile != 0, s.LowerExt != 0, s.UnicodeCase != 0,
                        storedStyle(s.LowerFileStyle), storedStyle(s.LowerExtStyle)};
    options.pattern.moreRules = splitRules(s.MoreRules);
    options.renameTo = s.RenameTo;
    options.outputs.inPlace = s.Rename != 0;
    // With Copy off, copyFolder stays as RunOptions sets it, whatever CopyDir holds.
    if (s.Copy != 0)
        options.outputs.copyFolder = s.CopyDir;
    options.interactive = s.Interactive != 0;
    return options;
}

} // namespace quarvel
