#pragma once

#include "engine/RunObserver.h"
#include "report/ByteSink.h"
#include "report/DiffHunks.h"
#include "report/DiffLines.h"
#include "report/SpillBuffer.h"

#include <memory>
#include <string>

namespace quarvel {

// A run's changes as a git-style unified diff, paths relative to the start
// folder: a rename gets git's "rename from"/"rename to" headers, a copy into
// the output tree "copy from"/"copy to" (its path relative to the output
// folder, so that patch -p1 in a copy of the start folder makes the copy),
// a rewritten content its hunks, a binary one "Binary files ... differ".
// A file's hunks are made while its content streams and kept until its
// record says the change was made; only then do they go out.
class DiffPrinter : public RunObserver
{
public:
    DiffPrinter(ByteSink& out, const DiffStyle& style) : m_out(out), m_style(style) {}

    void runStarted(const RunOptions& options) override;
    void operationDone(const Operation& operation) override;
    bool watchesContents() const override { return true; }
    ContentChanges* contentStreaming(const std::string& source, StreamSource& reread) override;

    // The diff of the content streamed last, for a question about
    // `subject` (its new path), to `sink`; nothing when there is none.
    void writePending(ByteSink& sink, const std::string& subject);
    // With false, the diff goes only to the questions (writePending).
    void setShownAfterChanges(bool shown) { m_afterChanges = shown; }

private:
    std::string relative(const std::string& path) const;
    void writeSameContent(const Operation& operation, std::string_view how);
    void writeContent(ByteSink& sink, const std::string& from, const std::string& to,
                      std::string_view how);

    ByteSink& m_out;
    const DiffStyle m_style;
    std::string m_start;
    std::string m_copyFolder;
    bool m_afterChanges = true;

    std::string m_source; // the file whose content streamed last
    SpillBuffer m_hunks;
    std::unique_ptr<DiffHunks> m_hunksMaker;
    bool m_written = false; // its diff went out
    bool m_asked = false;   // its diff was shown before a question
};

// A path as git writes it in a diff: as it is, or in double quotes with C
// escapes when it holds a quote, a backslash, a control byte or a byte
// outside ASCII.
std::string diffPath(std::string_view prefix, std::string_view path);

} // namespace quarvel
