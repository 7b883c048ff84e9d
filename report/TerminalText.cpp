#include "report/TerminalText.h"

#include <algorithm>
#include <cstdint>
#include <unicode/utf8.h>

namespace quarvel {

namespace {

constexpr char kHex[] = "0123456789abcdef";

bool isPlainAscii(unsigned char byte)
{
    return byte >= 0x20 && byte < 0x7F && byte != '\\';
}

void appendHexDigits(std::string& out, unsigned char byte)
{
    out.push_back(kHex[byte >> 4]);
    out.push_back(kHex[byte & 0x0F]);
}

void appendByteEscape(std::string& out, unsigned char byte)
{
    out.append("\\x");
    appendHexDigits(out, byte);
}

void appendAsciiEscape(std::string& out, unsigned char byte)
{
    switch (byte) {
    case '\\':
        out.append("\\\\");
        return;
    case '\t':
        out.append("\\t");
        return;
    case '\n':
        out.append("\\n");
        return;
    case '\r':
        out.append("\\r");
        return;
    default:
        appendByteEscape(out, byte);
    }
}

// Appends the UTF-8 character at `at` (a C1 control escaped), or escapes the
// bytes that begin no valid one; returns the offset behind them.
std::size_t appendNonAscii(std::string& out, std::string_view text, std::size_t at)
{
    // A UTF-8 character is at most four bytes long; U8_NEXT reads no further.
    const auto length = static_cast<std::int32_t>(std::min<std::size_t>(text.size() - at, 4));
    const char* start = text.data() + at;
    std::int32_t next = 0;
    UChar32 c = 0;
    U8_NEXT(start, next, length, c);
    const auto bytes = static_cast<std::size_t>(next);
    if (c < 0) {
        for (std::size_t i = 0; i < bytes; ++i)
            appendByteEscape(out, static_cast<unsigned char>(start[i]));
    } else if (c <= 0x9F) {
        out.append("\\u{");
        appendHexDigits(out, static_cast<unsigned char>(c));
        out.push_back('}');
    } else {
        out.append(start, bytes);
    }
    return at + bytes;
}

} // namespace

void appendTerminalText(std::string& out, std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t plainEnd = at;
        while (plainEnd < text.size() && isPlainAscii(static_cast<unsigned char>(text[plainEnd])))
            ++plainEnd;
        out.append(text.substr(at, plainEnd - at));
        if (plainEnd == text.size())
            return;
        const auto byte = static_cast<unsigned char>(text[plainEnd]);
        if (byte < 0x80) {
            appendAsciiEscape(out, byte);
            at = plainEnd + 1;
        } else {
            at = appendNonAscii(out, text, plainEnd);
        }
    }
}

std::string terminalText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    appendTerminalText(out, text);
    return out;
}

std::size_t terminalTextBoundary(std::string_view shown, std::size_t at)
{
    // Read from the start: only there is it known which backslash begins an
    // escape and which byte begins a character.
    std::size_t unit = 0;
    while (unit < at && unit < shown.size()) {
        const auto byte = static_cast<unsigned char>(shown[unit]);
        std::size_t length = 1;
        if (byte == '\\' && unit + 1 < shown.size())
            length = shown[unit + 1] == 'x' ? 4 : shown[unit + 1] == 'u' ? 6 : 2;
        else if (byte >= 0xC0)
            length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
        unit += length;
    }
    return std::min(unit, shown.size());
}

} // namespace quarvel
