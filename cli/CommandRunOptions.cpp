#include "cli/CommandRunOptions.h"

#include "app/RunOptionsFromSettings.h"
#include "engine/RunCheck.h"

namespace quarvel::cli {

namespace {

MatchOptions typedRules(const CliRunOptions& typed)
{
    return {typed.wholeWord, typed.matchCase, typed.ignoreCrLf, typed.crLfAsSpace};
}

MatchOptions unitedRules(const MatchOptions& a, const MatchOptions& b)
{
    return {a.wholeWord || b.wholeWord, a.matchCase || b.matchCase, a.ignoreCrLf || b.ignoreCrLf,
            a.crLfAsSpace || b.crLfAsSpace};
}

void setTexts(const CliRunOptions& typed, RunOptions& options)
{
    if (typed.mode)
        options.mode = *typed.mode;
    if (typed.mask)
        options.selection.mask = *typed.mask;
    if (typed.pattern) {
        // The typed rules are the whole list: stored further rules go.
        options.pattern.text = *typed.pattern;
        options.pattern.moreRules.clear();
        for (std::size_t i = 0; i < typed.morePatterns.size(); ++i)
            options.pattern.moreRules.push_back({typed.morePatterns[i], typed.moreReplacements[i]});
    }
    if (typed.renameTo)
        options.renameTo = *typed.renameTo;
    if (typed.replacement)
        options.pattern.replacement = *typed.replacement;
    if (typed.copyTo)
        options.outputs.copyFolder = *typed.copyTo;
    if (typed.sort)
        options.selection.order =
            *typed.sort == "none" ? EntryOrder::FileSystem : EntryOrder::Natural;
}

CaseStyle caseStyle(const std::string& word)
{
    if (word == "upper")
        return CaseStyle::Upper;
    return word == "title" ? CaseStyle::Title : CaseStyle::Lower;
}

// --name-case and --ext-case tick the part's box and choose its style;
// --lower-file and --lower-ext are their lower-case forms, whatever style
// the stored settings hold. A style typed wins over them.
void setCaseStyles(const CliRunOptions& typed, NameCaseOptions& nameCase)
{
    if (typed.lowerFile || typed.nameCase) {
        nameCase.lowerName = true;
        nameCase.nameStyle = caseStyle(typed.nameCase.value_or("lower"));
    }
    if (typed.lowerExt || typed.extCase) {
        nameCase.lowerExtension = true;
        nameCase.extensionStyle = caseStyle(typed.extCase.value_or("lower"));
    }
}

void setFlags(const CliRunOptions& typed, RunOptions& options)
{
    options.selection.recurse |= typed.recurse;
    options.pattern.regex |= typed.regex;
    options.pattern.unicodeCase |= typed.unicodeCase;
    options.edit.replace |= typed.replace;
    options.edit.prepend |= typed.prepend;
    options.edit.append |= typed.append;
    options.nameCase.lowerName |= typed.lowerFile;
    options.nameCase.lowerExtension |= typed.lowerExt;
    options.nameCase.unicode |= typed.unicodeCase;
    options.outputs.inPlace |= typed.inPlace;
    options.interactive |= typed.interactive;
    options.selection.includeVcs |= typed.includeVcs;
    options.selection.includeBinary |= typed.includeBinary;
}

// Typed globs join the stored ones: like a flag, an option never takes an
// exclusion away.
void addExcludes(const CliRunOptions& typed, RunOptions& options)
{
    std::vector<std::string>& exclude = options.selection.exclude;
    exclude.insert(exclude.end(), typed.exclude.begin(), typed.exclude.end());
}

} // namespace

RunOptions runOptionsFor(const CliCommand& command, const MorphSettings* stored)
{
    RunOptions options;
    MatchOptions storedRules;
    if (stored != nullptr) {
        options = runOptionsFrom(*stored);
        storedRules = literalRules(*stored);
    }
    setTexts(command.run, options);
    setFlags(command.run, options);
    setCaseStyles(command.run, options.nameCase);
    addExcludes(command.run, options);
    options.selection.startFolder = command.startDir;
    // The stored rules as the window would keep them for this run, the
    // typed ones as they are.
    options.pattern.match = unitedRules(storedRules, typedRules(command.run));
    const MatchOptions applying = rulesThatApply(options.pattern);
    options.pattern.match = unitedRules(applying, typedRules(command.run));
    return options;
}

} // namespace quarvel::cli
