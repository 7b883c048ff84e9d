/*
 * Turns the further rules into one text and back: joinRules escapes each field with appendEscaped
 * and ends each rule with a line feed, and splitRules cuts at line feeds and the first tab, then
 * undoes the escapes with unescapedText.
 */
#include "app/RuleList.h"

namespace quarvel {

namespace {

void appendEscaped(std::string_view text, std::string& out)
{
    for (const char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
}

char unescaped(char c)
{
    switch (c) {
    case 't':
        return '\t';
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    default:
        return c;
    }
}

std::string unescapedText(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash as the last byte has nothing after it to escape and is kept as it is.
        if (text[i] == '\\' && i + 1 < text.size())
            out += unescaped(text[++i]);
        else
            out += text[i];
    }
    return out;
}

} // namespace

std::string joinRules(const std::vector<ReplaceRule>& rules)
{
    std::string joined;
    for (const ReplaceRule& rule : rules) {
        appendEscaped(rule.text, joined);
        // A tab inside a field was written as a backslash and "t", so the first raw tab on a line
        // is always this separator.
        joined += '\t';
        appendEscaped(rule.replacement, joined);
        joined += '\n';
    }
    return joined;
}

std::vector<ReplaceRule> splitRules(std::string_view joined)
{
    std::vector<ReplaceRule> rules;
    while (!joined.empty()) {
        const std::size_t end = joined.find('\n');
        const std::string_view line = joined.substr(0, end);
        const std::size_t tab = line.find('\t');
        rules.push_back(
            {unescapedText(line.substr(0, tab)),
             tab == std::string_view::npos ? std::string() : unescapedText(line.substr(tab + 1))});
        // A trailing line feed leaves an empty rest and ends the loop, so no extra rule appears;
        // an empty line in the middle gives a rule with both fields empty.
        joined = end == std::string_view::npos ? std::string_view() : joined.substr(end + 1);
    }
    return rules;
}

} // namespace quarvel
