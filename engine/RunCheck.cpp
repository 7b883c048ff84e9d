/*
 * Checks a run's options before any front end starts it, and answers questions about them.
 * checkRun works in a fixed order: pattern conflicts, Unicode case support, the main and further
 * expressions compiled, the name template parsed, then the start folder against the state folder
 * and whether the output folder can be reached. The first failure becomes a RunRefusal. Only when
 * every check passes are the options moved into the CheckedRun, with start and copy folders ending
 * in the separator. runFolders, rulesThatApply and nothingChanges only read options.
 */
#include "engine/RunCheck.h"

#include "engine/match/PatternRegex.h"
#include "engine/match/UnicodeCase.h"
#include "engine/names/NameTemplate.h"
#include "engine/run/FoldersLeftOut.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "platform/StateFolder.h"

namespace quarvel {

namespace {

// Compiles the expression each further rule searches with (null for a
// literal); false with `error` set for a bad one.
bool compileMoreRules(const PatternOptions& pattern, RunMode mode, CheckedRun& run,
                      std::string& error)
{
    for (const ReplaceRule& rule : pattern.moreRules) {
        // Each further rule keeps the main pattern's matching options, with only its text and
        // replacement swapped in.
        PatternOptions one = pattern;
        one.text = rule.text;
        one.replacement = rule.replacement;
        std::shared_ptr<const RegexMatcher> expression;
        if (searchesByRegex(one, mode)) {
            expression = compilePattern(one, error);
            if (!expression)
                return false;
        }
        // A literal rule pushes a null entry too, so moreExpressions stays index-aligned with
        // moreRules.
        run.moreExpressions.push_back(std::move(expression));
    }
    return true;
}

// Lower-casing by Unicode's rules: of names (or output names), or to match
// names case-blind.
bool lowersByUnicode(const RunOptions& options)
{
    const PatternOptions& pattern = options.pattern;
    return options.nameCase.unicode ||
           (options.mode == RunMode::Names && pattern.unicodeCase && !pattern.match.matchCase);
}

bool outputFolderReachable(const std::string& folder, FileSystem& fs)
{
    // A missing output folder passes when its parent exists, since the run creates it there.
    return fs.folderExists(folder) || fs.folderExists(folderHolding(folder));
}

} // namespace

std::variant<CheckedRun, RunRefusal> checkRun(RunOptions options, FileSystem& fs)
{
    using Reason = RunRefusal::Reason;
    if (auto conflict = patternConflict(options.pattern, options.mode))
        return RunRefusal{Reason::PatternConflict, std::move(*conflict)};
    if (std::string error; lowersByUnicode(options) && !unicodeCaseReady(error))
        return RunRefusal{Reason::PatternConflict,
                          "Unicode letter case needs ICU, which could not be loaded: " + error};
    CheckedRun run;
    // A further rule with nothing to find changes nothing.
    std::erase_if(options.pattern.moreRules,
                  [](const ReplaceRule& rule) { return rule.text.empty(); });
    if (searchesByRegex(options.pattern, options.mode)) {
        std::string error;
        run.expression = compilePattern(options.pattern, error);
        if (!run.expression)
            return RunRefusal{Reason::BadExpression, std::move(error)};
    }
    // Sees moreRules already stripped of empty texts, so moreExpressions lines up with the rules
    // the CheckedRun keeps.
    if (std::string error; !compileMoreRules(options.pattern, options.mode, run, error))
        return RunRefusal{Reason::BadExpression, std::move(error)};
    if (std::string error; options.mode == RunMode::Names && !options.renameTo.empty() &&
                           !NameTemplate::parse(options.renameTo, error))
        return RunRefusal{Reason::BadTemplate, std::move(error)};
    // Done before the state-folder comparison, and kept in the options the CheckedRun carries.
    ensureTrailingSeparator(options.selection.startFolder);
    // The undo journals are never worked on: a run there could leave the
    // last run impossible to undo.
    const std::string state = resolvedFolder(stateFolder());
    const std::string start = resolvedFolder(options.selection.startFolder);
    // Both sides are compared in resolved form, so the start folder is refused when it equals the
    // state folder or lies below it.
    if (start == state || isStrictlyInside(start, state))
        return RunRefusal{Reason::InStateFolder, state};
    if (auto& copyFolder = options.outputs.copyFolder) {
        ensureTrailingSeparator(*copyFolder);
        if (!outputFolderReachable(*copyFolder, fs))
            return RunRefusal{Reason::NoOutputParent, *copyFolder};
    }
    run.foldersLeftOut = foldersLeftOut(options, start, state);
    run.options = std::move(options);
    return run;
}

std::vector<std::string> runFolders(const RunOptions& options, FileSystem& fs)
{
    std::vector<std::string> folders{options.selection.startFolder};
    // While the copy folder does not exist yet, its parent is listed instead, the folder checkRun
    // required to exist.
    if (const auto& copyFolder = options.outputs.copyFolder)
        folders.push_back(fs.folderExists(*copyFolder) ? *copyFolder : folderHolding(*copyFolder));
    return folders;
}

MatchOptions rulesThatApply(const PatternOptions& pattern)
{
    const MatchOptions& rules = pattern.match;
    const bool literal = !pattern.regex;
    // Line rules survive only for a literal pattern that is case-sensitive or not Unicode
    // case-blind; for example, literal with unicodeCase on and matchCase off keeps wholeWord but
    // drops both CR/LF rules.
    const bool lineRules = literal && (!pattern.unicodeCase || rules.matchCase);
    return {literal && rules.wholeWord, rules.matchCase, lineRules && rules.ignoreCrLf,
            lineRules && rules.crLfAsSpace};
}

std::optional<NothingChanges> nothingChanges(const RunOptions& options)
{
    // Checked first, so a run with no output gives NoOutput whatever its mode.
    if (!options.outputs.inPlace && !options.outputs.copyFolder)
        return NothingChanges::NoOutput;
    const EditOptions& edit = options.edit;
    if (options.mode == RunMode::Names) {
        const NameCaseOptions& lower = options.nameCase;
        if (replacesInNames(options) || lower.lowerName || lower.lowerExtension ||
            !options.renameTo.empty())
            return std::nullopt;
        return NothingChanges::NamesKeepTheirs;
    }
    // The content is replaced wherever the pattern occurs; the text is put
    // in front or behind only without "Replace".
    const bool adding = !edit.replace && (edit.prepend || edit.append);
    // For example, an empty pattern with prepend and replace on gives AddingUnderReplace, while
    // with replace off it counts as adding and nullopt is returned.
    if (!options.pattern.text.empty() || adding)
        return std::nullopt;
    return edit.prepend || edit.append ? NothingChanges::AddingUnderReplace
                                       : NothingChanges::DataWithoutPattern;
}

} // namespace quarvel
