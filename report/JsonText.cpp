#include "report/JsonText.h"

#include <cstdint>

namespace quarvel {

namespace {

void appendUnicodeEscape(std::string& out, unsigned char code)
{
    static constexpr char kHex[] = "0123456789abcdef";
    out.append("\\u00");
    out.push_back(kHex[code >> 4]);
    out.push_back(kHex[code & 0x0F]);
}

// Whether the UTF-8 character at `at` is a C1 control: U+0080..U+009F,
// C2 80..C2 9F.
bool isC1ControlAt(std::string_view text, std::size_t at)
{
    // The bounds check comes before the second byte is read. In valid UTF-8 a C2 lead byte is
    // followed by 0x80..0xBF, so "<= 0x9F" picks out just U+0080..U+009F.
    return static_cast<unsigned char>(text[at]) == 0xC2 && at + 1 < text.size() &&
           static_cast<unsigned char>(text[at + 1]) <= 0x9F;
}

} // namespace

void appendJsonString(std::string& out, std::string_view text)
{
    out.push_back('"');
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(c);
        } else if (byte < 0x20 || byte == 0x7F) {
            appendUnicodeEscape(out, byte);
        } else if (isC1ControlAt(text, at)) {
            appendUnicodeEscape(out, static_cast<unsigned char>(text[++at]));
        } else {
            out.push_back(c);
        }
    }
    out.push_back('"');
}

void appendJsonBytes(std::string& out, std::string_view bytes)
{
    if (isValidUtf8(bytes)) {
        out.append("{\"text\":");
        appendJsonString(out, bytes);
    } else {
        // Any input that is not valid UTF-8 is written entirely as base64, not partly as text.
        out.append("{\"bytes\":\"").append(base64(bytes)).append("\"");
    }
    out.push_back('}');
}

std::string base64(std::string_view bytes)
{
    static constexpr char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Four output digits for each started group of three bytes: 4 input bytes give (4 + 2) / 3 * 4
    // = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        const std::size_t left = bytes.size() - at;
        // The first byte goes into the top 8 of 24 bits; missing trailing bytes stay zero.
        std::uint32_t group = static_cast<unsigned char>(bytes[at]) << 16;
        if (left > 1)
            group |= static_cast<unsigned char>(bytes[at + 1]) << 8;
        if (left > 2)
            group |= static_cast<unsigned char>(bytes[at + 2]);
        out.push_back(kDigits[(group >> 18) & 0x3F]);
        out.push_back(kDigits[(group >> 12) & 0x3F]);
        // One leftover byte yields two digits and "==", two leftover bytes yield three digits and
        // "=".
        out.push_back(left > 1 ? kDigits[(group >> 6) & 0x3F] : '=');
        out.push_back(left > 2 ? kDigits[group & 0x3F] : '=');
    }
    return out;
}

} // namespace quarvel
