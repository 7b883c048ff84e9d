/*
 * Parses JSON text into a JsonValue tree with a recursive-descent Parser that walks one
 * string_view by index, then offers member lookups and a decoder for byte fields. parseJson
 * accepts the text only when a single value fills it, apart from surrounding whitespace. Numbers
 * are kept as their source text and turned into integers only by JsonValue::number. jsonBytes
 * prefers a plain text member and falls back to a base64 bytes member.
 */
#include "report/JsonReader.h"

#include <cstdint>
#include <cstdlib>

namespace quarvel {

namespace {

class Parser
{
public:
    explicit Parser(std::string_view text) : m_text(text) {}

    bool value(JsonValue& out, int depth = 0);
    bool atEnd()
    {
        skipSpace();
        return m_at == m_text.size();
    }

private:
    void skipSpace()
    {
        while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\t' ||
                                        m_text[m_at] == '\r' || m_text[m_at] == '\n'))
            ++m_at;
    }
    bool literal(std::string_view word)
    {
        if (m_text.substr(m_at, word.size()) != word)
            return false;
        m_at += word.size();
        return true;
    }
    bool string(std::string& out);
    bool hex4(std::uint32_t& code);
    bool number(std::string& out);
    bool array(JsonValue& out, int depth);
    bool object(JsonValue& out, int depth);

    std::string_view m_text;
    std::size_t m_at = 0;
};

void appendUtf8(std::string& out, std::uint32_t code)
{
    // Picks one to four bytes by range, e.g. U+00E9 becomes 0xC3 0xA9: 0xC0 with 0xE9 >> 6 = 3,
    // then 0x80 with 0xE9 & 0x3F = 0x29.
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

bool Parser::value(JsonValue& out, int depth)
{
    // Nesting deeper than 64 levels fails instead of recursing further; each array or object adds
    // one level.
    if (depth > 64)
        return false;
    skipSpace();
    if (m_at >= m_text.size())
        return false;
    const char next = m_text[m_at];
    if (next == '"') {
        out.type = JsonValue::Type::String;
        return string(out.text);
    }
    if (next == '[')
        return array(out, depth);
    if (next == '{')
        return object(out, depth);
    // Once either literal matched, the first char already read tells true from false.
    if (literal("true") || literal("false")) {
        out.type = JsonValue::Type::Bool;
        out.boolean = next == 't';
        return true;
    }
    if (literal("null")) {
        out.type = JsonValue::Type::Null;
        return true;
    }
    // Anything else is tried as a number; a first char that cannot start one leaves the text
    // empty, which fails.
    out.type = JsonValue::Type::Number;
    return number(out.text);
}

bool Parser::hex4(std::uint32_t& code)
{
    // Fewer than four chars left fails before any is read.
    if (m_at + 4 > m_text.size())
        return false;
    code = 0;
    for (int digit = 0; digit < 4; ++digit) {
        const char c = m_text[m_at++];
        // Each digit shifts four bits in, e.g. 00e9 gives 0xE9.
        code <<= 4;
        if (c >= '0' && c <= '9')
            code |= static_cast<std::uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            code |= static_cast<std::uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            code |= static_cast<std::uint32_t>(c - 'A' + 10);
        else
            return false;
    }
    return true;
}

bool Parser::string(std::string& out)
{
    ++m_at; // the opening quote
    while (m_at < m_text.size()) {
        const char c = m_text[m_at++];
        if (c == '"')
            return true;
        // Raw control bytes must be escaped inside a JSON string, so they fail here.
        if (static_cast<unsigned char>(c) < 0x20)
            return false;
        if (c != '\\') {
            out += c;
            continue;
        }
        if (m_at >= m_text.size())
            return false;
        const char escaped = m_text[m_at++];
        switch (escaped) {
        case '"':
            out += '"';
            break;
        case '\\':
            out += '\\';
            break;
        case '/':
            out += '/';
            break;
        case 'b':
            out += '\b';
            break;
        case 'f':
            out += '\f';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case 'u': {
            std::uint32_t code = 0;
            if (!hex4(code))
                return false;
            // A high surrogate must be followed at once by an escaped low one, e.g. D83D then DE00
            // gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            if (code >= 0xD800 && code < 0xDC00) {
                std::uint32_t low = 0;
                if (!literal("\\u") || !hex4(low) || low < 0xDC00 || low >= 0xE000)
                    return false;
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            } else if (code >= 0xDC00 && code < 0xE000) {
                return false;
            }
            appendUtf8(out, code);
            break;
        }
        default:
            return false;
        }
    }
    // Reaching the end of the text without a closing quote fails.
    return false;
}

bool Parser::number(std::string& out)
{
    const std::size_t start = m_at;
    // Takes the longest run of sign, digit, point and exponent chars; their order is checked only
    // when JsonValue::number converts the text.
    while (m_at < m_text.size() &&
           std::string_view("+-0123456789.eE").find(m_text[m_at]) != std::string_view::npos)
        ++m_at;
    out = std::string(m_text.substr(start, m_at - start));
    return !out.empty();
}

bool Parser::array(JsonValue& out, int depth)
{
    out.type = JsonValue::Type::Array;
    ++m_at;
    skipSpace();
    // An empty array closes right after its bracket; a comma just before ] fails, because value
    // then meets ] and finds no number.
    if (literal("]"))
        return true;
    for (;;) {
        // The slot is added before it is parsed, so a failure leaves a partial item behind;
        // parseJson then drops the whole value.
        out.items.emplace_back();
        if (!value(out.items.back(), depth + 1))
            return false;
        skipSpace();
        if (literal("]"))
            return true;
        if (!literal(","))
            return false;
    }
}

bool Parser::object(JsonValue& out, int depth)
{
    out.type = JsonValue::Type::Object;
    ++m_at;
    skipSpace();
    if (literal("}"))
        return true;
    for (;;) {
        skipSpace();
        std::string name;
        // Member names must be strings; duplicate names are all kept, and member returns the
        // first.
        if (m_at >= m_text.size() || m_text[m_at] != '"' || !string(name))
            return false;
        skipSpace();
        if (!literal(":"))
            return false;
        out.members.emplace_back(std::move(name), JsonValue{});
        if (!value(out.members.back().second, depth + 1))
            return false;
        skipSpace();
        if (literal("}"))
            return true;
        if (!literal(","))
            return false;
    }
}

int base64Digit(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

std::optional<std::string> fromBase64(std::string_view text)
{
    // Only whole 4-char groups are accepted, so unpadded base64 fails.
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::string out;
    for (std::size_t at = 0; at < text.size(); at += 4) {
        std::uint32_t group = 0;
        int padding = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            const char c = text[at + i];
            // A = counts as zero only in the third or fourth place of the last group; anywhere
            // else base64Digit rejects it.
            const int digit = c == '=' && at + 4 == text.size() && i >= 2 ? 0 : base64Digit(c);
            if (digit < 0)
                return std::nullopt;
            padding += c == '=' ? 1 : 0;
            group = (group << 6) | static_cast<std::uint32_t>(digit);
        }
        // Each 24-bit group gives three bytes, one fewer per =; e.g. TWE= gives M and a.
        out += static_cast<char>(group >> 16);
        if (padding < 2)
            out += static_cast<char>((group >> 8) & 0xFF);
        if (padding < 1)
            out += static_cast<char>(group & 0xFF);
    }
    return out;
}

} // namespace

const JsonValue* JsonValue::member(std::string_view name) const
{
    // A linear scan in insertion order, so the first member with the name wins.
    for (const auto& [key, value] : members) {
        if (key == name)
            return &value;
    }
    return nullptr;
}

std::optional<std::string> JsonValue::string(std::string_view name) const
{
    const JsonValue* value = member(name);
    if (value == nullptr || value->type != Type::String)
        return std::nullopt;
    return value->text;
}

std::optional<long long> JsonValue::number(std::string_view name) const
{
    const JsonValue* value = member(name);
    if (value == nullptr || value->type != Type::Number)
        return std::nullopt;
    char* end = nullptr;
    const long long number = std::strtoll(value->text.c_str(), &end, 10);
    // Only text that strtoll reads to its very end converts, so 1.5 or 1e3 give nullopt.
    if (end == nullptr || *end != '\0')
        return std::nullopt;
    return number;
}

std::optional<JsonValue> parseJson(std::string_view text)
{
    Parser parser(text);
    JsonValue value;
    // Any non-space text after the first value rejects the whole input.
    if (!parser.value(value) || !parser.atEnd())
        return std::nullopt;
    return value;
}

std::optional<std::string> jsonBytes(const JsonValue& value)
{
    // A string text member is returned as it is; otherwise a bytes member is base64-decoded, and a
    // bad encoding gives nullopt.
    if (const auto text = value.string("text"))
        return text;
    if (const auto bytes = value.string("bytes"))
        return fromBase64(*bytes);
    return std::nullopt;
}

} // namespace quarvel
