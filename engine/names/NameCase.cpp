/*
 * Changes the letter case of file names by ASCII rules or, with `unicode`, Unicode's, without
 * splitting a multi-byte UTF-8 character. Title case walks the text one character at a time,
 * measuring each with startsWithLetter. lastDot finds the split between name part and extension,
 * and styledNameParts styles the two parts separately.
 */
#include "engine/names/NameCase.h"

#include "engine/match/UnicodeCase.h"

#include <algorithm>

namespace quarvel {

namespace {

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// Length of the sequence a lead byte announces; 1 for ASCII and for bytes
// that cannot start a sequence.
std::size_t sequenceLength(unsigned char lead)
{
    // 0xC0, 0xC1 and 0xF5 upward lead no valid sequence, so they fall through to 1 just like stray
    // continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 1;
}

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool startsWord(char c)
{
    return c == ' ' || c == '-' || c == '_' || c == '.' || (c >= '0' && c <= '9');
}

std::string upperAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

std::string upperText(std::string_view text, bool unicode)
{
    return unicode ? upperUnicode(text) : upperAscii(text);
}

// The bytes of the character at `text`'s start, and whether it is a letter.
bool startsWithLetter(std::string_view text, bool unicode, std::size_t& length)
{
    const auto lead = static_cast<unsigned char>(text.front());
    length = 1;
    if (lead < 0x80)
        return isAsciiLetter(text.front());
    if (unicode)
        return startsWithUnicodeLetter(text, length);
    // The length is clamped to the bytes left, so a truncated sequence at the end never reads past
    // the text; the ASCII case functions leave such bytes as they are.
    length = std::min(text.size(), sequenceLength(lead));
    return true;
}

std::string titleText(std::string_view text, bool unicode)
{
    std::string out;
    out.reserve(text.size());
    bool wordStart = true;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t length = 1;
        const bool letter = startsWithLetter(text.substr(at), unicode, length);
        const std::string_view character = text.substr(at, length);
        if (letter) {
            out += wordStart ? upperText(character, unicode) : lowerText(character, unicode);
            wordStart = false;
        } else {
            out += character;
            // A word start holds across several separators until a letter takes it: "foo-bar"
            // gives "Foo-Bar". Only the first byte is tested, so an apostrophe or a non-ASCII
            // symbol starts no word.
            wordStart = wordStart || startsWord(text[at]);
        }
        at += length;
    }
    return out;
}

} // namespace

std::string lowerAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

bool isInsideSequence(std::string_view text, std::size_t index)
{
    if (index >= text.size() || !isContinuation(static_cast<unsigned char>(text[index])))
        return false;
    // Walk back over at most three continuation bytes to the lead byte and
    // check that its sequence reaches this byte.
    for (std::size_t back = 1; back <= 3 && back <= index; ++back) {
        const auto byte = static_cast<unsigned char>(text[index - back]);
        if (isContinuation(byte))
            continue;
        // For "é" (0xC3 0xA9) at index 1, the lead is one back and announces 2 bytes, so the byte
        // is inside. A three-byte lead found three back gives 3 > 3, which is false, so that byte
        // starts a character of its own.
        return sequenceLength(byte) > back;
    }
    return false;
}

std::size_t lastDot(std::string_view name)
{
    // The scan runs down from the end so the last dot wins: "a.tar.gz" gives 5.
    for (std::size_t i = name.size(); i-- > 0;) {
        if (name[i] == '.' && !isInsideSequence(name, i))
            return i;
    }
    return std::string_view::npos;
}

std::string lowerText(std::string_view text, bool unicode)
{
    return unicode ? lowerUnicode(text) : lowerAscii(text);
}

std::string styledText(std::string_view text, CaseStyle style, bool unicode)
{
    switch (style) {
    case CaseStyle::Upper:
        return upperText(text, unicode);
    case CaseStyle::Title:
        return titleText(text, unicode);
    case CaseStyle::Lower:
        break;
    }
    return lowerText(text, unicode);
}

std::string styledNameParts(std::string_view name, const NameCaseOptions& options, bool wholeLower)
{
    // Lower-case path shortcut: the whole name, extension included, is lower-cased in one pass
    // whenever the extension would otherwise be left alone.
    if (wholeLower && options.lowerName && options.nameStyle == CaseStyle::Lower &&
        !options.lowerExtension)
        return lowerText(name, options.unicode);
    const std::size_t dot = lastDot(name);
    // Without a dot the whole name is the name part and the extension is empty. A dot that is
    // found goes with the extension: "Read.Me" splits into "Read" and ".Me".
    const std::size_t split = dot == std::string_view::npos ? name.size() : dot;
    const std::string_view namePart = name.substr(0, split);
    const std::string_view extension = name.substr(split);
    std::string out = options.lowerName ? styledText(namePart, options.nameStyle, options.unicode)
                                        : std::string(namePart);
    out += options.lowerExtension ? styledText(extension, options.extensionStyle, options.unicode)
                                  : std::string(extension);
    return out;
}

} // namespace quarvel
