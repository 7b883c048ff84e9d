/*
 * Builds the command line's usage, help and version texts, which are returned as strings for the
 * caller to print. helpText starts with usageLine, so the short and long forms always list the
 * same invocations. The help body is a raw string literal: its line breaks, indentation and quotes
 * go out exactly as typed.
 */
#include "cli/UsageText.h"

#ifndef QUARVEL_VERSION
// Used when the build defines no version, so versionText always has something to print.
#define QUARVEL_VERSION "unknown"
#endif

namespace quarvel::cli {

std::string usageLine()
{
    // Four forms: a normal run, saving a setup (where START_DIR is optional), undoing the last
    // run, and applying a plan file; each line ends in a newline.
    return "Usage: quarvel-cli [OPTIONS] START_DIR\n"
           "       quarvel-cli --save-setup NAME [OPTIONS] [START_DIR]\n"
           "       quarvel-cli --undo [--dry-run]\n"
           "       quarvel-cli --apply PLAN [OPTION]...\n";
}

std::string helpText()
{
    // The option descriptions here are what users read, so a change to an option's name, default
    // or exit status needs the matching change in this text. The text also states its own rules:
    // options taking a value accept --option=VALUE, and "--" ends the options. Exit status is
    // given as 0, 1, 2 and 130, and a run that can change nothing still runs after one warning
    // line, matching checkBeforeRun. Because the literal is raw, a backslash in it is printed as a
    // backslash, and the literal must not contain the closing sequence )" anywhere inside.
    return usageLine() + R"(Morphs the names or the contents of the files below START_DIR, as the
Quarvel window does, and writes every log line to standard output.

Mode (exactly one; with --saved the stored mode is kept when neither is given):
  --names               file-name mode: rename and/or copy files under new names
  --data                file-data mode: rewrite the contents of files
Files:
  --mask MASK           file mask (default "*.*"): * any run, ? one character
  --recurse             walk the whole subtree below START_DIR
  --exclude GLOB        leave alone the files and folders GLOB matches: its
                        name, or with a "/" its path below START_DIR; "*",
                        "?" and [...] stop at a "/", a trailing "/" means
                        folders only. Repeatable (--saved: added to the
                        stored ones)
  --include-vcs         also enter version-control folders (.git, .hg, .svn,
                        .bzr, _darcs, CVS) and .git files, left alone by
                        default
  --include-binary      also rewrite binary files (a NUL byte in the first
                        8 KiB), left alone by default (--data)
  --sort ORDER          the order of each folder's files and subfolders:
                        natural (default: digit runs by value, img2 before
                        img10, the rest byte by byte) or none (as the file
                        system lists them, which saves the sorting)
Pattern:
  --pattern TEXT        the text to find
  --rep TEXT            the replacement, and the text --prepend/--append add
                        Several --pattern/--rep pairs are rules applied in
                        order, each to the result of the one before, with
                        the same matching options (sed -e ... -e ...); in
                        --data every rule replaces every match, in one pass
  --replace             replace the pattern with the --rep text
  --prepend, --append   put the --rep text before / after the contents (--data)
  --match-case          match the pattern's letter case
  --whole-word          match whole words only (--data)
  --ignore-crlf         pass over CR and LF bytes while matching (--data)
  --crlf-as-space       let a space in the pattern match CR LF (--data)
  --regex               the pattern is a PCRE2 regular expression; --rep may
                        hold $1, ${1}, ${name} ($$ is a $). Not with
                        --whole-word, --ignore-crlf or --crlf-as-space
  --unicode-case        lower-casing and case-blind matching follow Unicode
                        for UTF-8 text (otherwise ASCII letters only)
  --lower-file          lower-case the file name (--name-case lower)
  --lower-ext           lower-case the extension (--ext-case lower)
  --name-case STYLE     the name before its last dot in lower, upper or
                        title case (Title: each word's first letter upper
                        case; a word starts after a space, -, _, . or digits)
  --ext-case STYLE      the extension in lower or upper case
  --rename-to TEMPLATE  build each new name (--names) from the name the
                        pattern leaves, before its letter case: {name} {ext}
                        {n} (counter per folder) {N} (per run) {parent}
                        {mtime:FORMAT} {exif:FORMAT} (strftime) {size} and
                        {{ }} for braces; counters as {n:03,start=10,step=5}.
                        A token without a value (no Exif date) keeps the
                        file's name with a failure line
Results:
  --in-place            change the files themselves
  --copy-to DIR         write the results as copies in a parallel tree below DIR
                        (DIR is made when the folder above it exists)
Run:
  --interactive         ask before every operation on standard error; answer
                        y, a, n or c on standard input (end of input: c)
  --saved               start from the settings the window stored instead of
                        all off; the other options apply on top. Never writes
                        the stored settings.
  --setup NAME          start from the setup saved under NAME (in the window
                        or with --save-setup) instead of all off; the other
                        options apply on top
  --save-setup NAME     save the options given (and START_DIR, when given) as
                        the setup NAME and exit without running
  --dry-run             change nothing on disk; print the log the run would
                        write, the failures the disk decides included
  --json                write one JSON object per operation and a last
                        summary object to standard output instead of the log
                        (JSON Lines; see quarvel-cli(1))
  --diff                write a git-style unified diff of the changes to
                        standard output (paths relative to START_DIR; apply
                        it with patch -p1), the log to standard error; the
                        run goes one file at a time. With --interactive each
                        file's diff comes before its question
  --context N           unchanged lines around each change (default: 3)
  --color[=WHEN]        colour the diff: auto (on a terminal unless NO_COLOR
                        is set; the default), always (--color alone), never
  --no-journal          write no undo journal for this run
  --jobs N              read and stage up to N files at once (default: the
                        number of processors online); the log, the counts and
                        the changes come in the same order as with --jobs 1.
                        Runs with --interactive or --dry-run and file-name
                        mode go one file at a time
  --apply PLAN          make exactly the renames, copies and rewrites whose
                        records remain in PLAN (written by --dry-run --json;
                        delete lines to drop operations, edit a target to
                        choose another name). A source changed since the
                        plan is refused ("changed since the preview")
  --undo                reverse the last run, newest operation first; a file
                        changed since is left alone with a failure line.
                        Takes only --dry-run (print what it would do)
  --help                show this text and exit
  --version             show the version and exit

Options that take a value also take the form --option=VALUE; "--" ends the
options. Texts are used byte for byte.

A run that cannot change any file still runs, after one line on standard
error that names the missing option.

Exit status: 0 when no operation failed, 1 when an operation failed, 2 for a
usage error (a bad --regex expression included) or a --copy-to folder that
cannot be made, 130 when interrupted (SIGINT or SIGTERM: the operation under way
is finished, the summary is printed, then "Interrupted").
)";
}

std::string versionText()
{
    // Prints the program name, a space and the version, then a newline, for example "quarvel-cli
    // unknown" when the build defines no version.
    return std::string("quarvel-cli ") + QUARVEL_VERSION + "\n";
}

} // namespace quarvel::cli
