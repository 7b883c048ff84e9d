/*
 * Turns run records into git-style diff text: contentStreaming starts a DiffHunks that fills the
 * m_hunks spill buffer, and later operationDone or writePending writes headers plus that buffer to
 * a sink once the hunks are complete. runStarted must come first, since relative trims paths by
 * the start and copy folders it stores. Rename and copy records write headers only; a streamed
 * file's content diff goes out at most once after changes and at most once for a question.
 */
#include "report/DiffPrinter.h"

#include <cstdio>

namespace quarvel {

namespace {

bool needsQuotes(std::string_view path)
{
    for (const char byte : path) {
        const auto code = static_cast<unsigned char>(byte);
        // Control bytes, DEL and every byte of 0x80 and up force quoting, as do a double quote and
        // a backslash.
        if (code < 0x20 || code >= 0x7f || byte == '"' || byte == '\\')
            return true;
    }
    return false;
}

void appendEscaped(std::string& text, char byte)
{
    switch (byte) {
    case '\a':
        text += "\\a";
        return;
    case '\b':
        text += "\\b";
        return;
    case '\t':
        text += "\\t";
        return;
    case '\n':
        text += "\\n";
        return;
    case '\v':
        text += "\\v";
        return;
    case '\f':
        text += "\\f";
        return;
    case '\r':
        text += "\\r";
        return;
    case '"':
        text += "\\\"";
        return;
    case '\\':
        text += "\\\\";
        return;
    default:
        break;
    }
    const auto code = static_cast<unsigned char>(byte);
    // Bytes with no named escape print as a backslash and three octal digits, e.g. byte 0xC3 as
    // \303; the five chars hold backslash, digits and the NUL.
    if (code < 0x20 || code >= 0x7f) {
        char octal[5];
        std::snprintf(octal, sizeof octal, "\\%03o", code);
        text += octal;
    } else {
        text += byte;
    }
}

} // namespace

std::string diffPath(std::string_view prefix, std::string_view path)
{
    std::string whole(prefix);
    whole += path;
    // Only the path decides quoting; once quoted, the prefix goes inside the quotes too, so a/
    // before a path holding a tab becomes one quoted string with \t in it.
    if (!needsQuotes(path))
        return whole;
    std::string quoted = "\"";
    for (const char byte : whole)
        appendEscaped(quoted, byte);
    return quoted + "\"";
}

void DiffPrinter::runStarted(const RunOptions& options)
{
    m_start = options.selection.startFolder;
    // Without a copy folder the string stays empty, and relative and writePending then skip the
    // copy-folder test.
    m_copyFolder = options.outputs.copyFolder.value_or(std::string());
}

ContentChanges* DiffPrinter::contentStreaming(const std::string& source, StreamSource& reread)
{
    m_source = source;
    m_written = false;
    m_asked = false;
    // Each streamed file starts a fresh buffer and maker, so the previous file's hunks, if never
    // written, are dropped here.
    m_hunks.clear();
    m_hunksMaker = std::make_unique<DiffHunks>(reread, m_style, m_hunks);
    return m_hunksMaker.get();
}

void DiffPrinter::operationDone(const Operation& operation)
{
    // With showing after changes turned off, or a record not done, nothing is written here;
    // questions can still get the diff through writePending.
    if (!operation.status.isDone() || !m_afterChanges)
        return;
    switch (operation.kind) {
    case OperationKind::Rename:
        writeSameContent(operation, "rename");
        return;
    case OperationKind::Copy:
        writeSameContent(operation, "copy");
        return;
    case OperationKind::RewriteInPlace:
    case OperationKind::WriteCopy:
        break;
    default:
        return;
    }
    // Only the record for the file that streamed last, and only once its hunks reached the
    // stream's end, writes the content diff.
    if (m_written || operation.source != m_source || !m_hunksMaker || !m_hunksMaker->complete())
        return;
    writeContent(m_out, operation.source, operation.target,
                 operation.kind == OperationKind::RewriteInPlace ? "rename" : "copy");
    m_written = true;
}

void DiffPrinter::writePending(ByteSink& sink, const std::string& subject)
{
    if (!m_hunksMaker || !m_hunksMaker->complete() || m_asked)
        return;
    m_asked = true;
    // A subject inside the copy folder is headed as a copy, anything else as a rename.
    writeContent(sink, m_source, subject,
                 !m_copyFolder.empty() && subject.starts_with(m_copyFolder) ? "copy" : "rename");
}

// The path below the start folder, or below the output folder for a copy.
std::string DiffPrinter::relative(const std::string& path) const
{
    if (!m_copyFolder.empty() && path.starts_with(m_copyFolder))
        return path.substr(m_copyFolder.size());
    if (path.starts_with(m_start))
        return path.substr(m_start.size());
    return path;
}

void DiffPrinter::writeSameContent(const Operation& operation, std::string_view how)
{
    const std::string from = relative(operation.source);
    const std::string to = relative(operation.target);
    // A move that leaves the relative path the same has nothing to show.
    if (from == to)
        return;
    const std::string bold = m_style.colour ? "\x1b[1m" : "";
    const std::string reset = m_style.colour ? "\x1b[m" : "";
    std::string text =
        bold + "diff --git " + diffPath("a/", from) + " " + diffPath("b/", to) + reset + "\n";
    text += bold + "similarity index 100%" + reset + "\n";
    text += bold + std::string(how) + " from " + diffPath("", from) + reset + "\n";
    text += bold + std::string(how) + " to " + diffPath("", to) + reset + "\n";
    m_out.write(text);
}

void DiffPrinter::writeContent(ByteSink& sink, const std::string& fromPath,
                               const std::string& toPath, std::string_view how)
{
    const std::string from = relative(fromPath);
    const std::string to = relative(toPath);
    const std::string a = diffPath("a/", from);
    const std::string b = diffPath("b/", to);
    const std::string bold = m_style.colour ? "\x1b[1m" : "";
    const std::string reset = m_style.colour ? "\x1b[m" : "";
    std::string text = bold + "diff --git " + a + " " + b + reset + "\n";
    // An in-place rewrite keeps its path, so no rename or copy lines appear.
    if (from != to) {
        text += bold + std::string(how) + " from " + diffPath("", from) + reset + "\n";
        text += bold + std::string(how) + " to " + diffPath("", to) + reset + "\n";
    }
    if (m_hunksMaker->binary()) {
        text += "Binary files " + a + " and " + b + " differ\n";
        sink.write(text);
        return;
    }
    // GNU patch reads a name with a space up to a tab: git ends it with one.
    const auto tabAfter = [](const std::string& name) {
        return name.find(' ') != std::string::npos ? "\t" : "";
    };
    text += bold + "--- " + a + tabAfter(a) + reset + "\n";
    text += bold + "+++ " + b + tabAfter(b) + reset + "\n";
    sink.write(text);
    m_hunks.writeTo(sink);
}

} // namespace quarvel
