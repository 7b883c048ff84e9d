/*
 * Parses a name template into text and token parts and fills them in for one file. parse splits
 * the text at braces, turns doubled braces into literal ones, and has readToken check each token's
 * key and argument against kTokens. fill renders the parts in order. fillPart takes the counters,
 * the parent and the path from the TemplateFile the caller keeps current, and examines the file
 * only for size, modification time and Exif date. A part without a value is written back as typed,
 * and the first such part is explained in the file's `missing`.
 */
#include "engine/names/NameTemplate.h"

#include "engine/names/NameCase.h"
#include "platform/ExifDate.h"
#include "platform/Path.h"

#include <array>
#include <charconv>
#include <ctime>

namespace quarvel {

namespace {

using Kind = NameTemplate::Part::Kind;

// Upper bound on a counter's zero-padded width, checked when the width is read.
constexpr int kMaxWidth = 32;

struct TokenName
{
    std::string_view name;
    Kind kind;
};

constexpr std::array kTokens{
    TokenName{"name", Kind::Name},       TokenName{"ext", Kind::Extension},
    TokenName{"n", Kind::FolderCounter}, TokenName{"N", Kind::RunCounter},
    TokenName{"parent", Kind::Parent},   TokenName{"mtime", Kind::ModificationTime},
    TokenName{"exif", Kind::ExifDate},   TokenName{"size", Kind::Size},
};

bool wholeNumber(std::string_view text, std::int64_t& value)
{
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Empty text fails, and so does text with anything after the number: "12a" stops before 'a'. A
    // leading minus is accepted here.
    return !text.empty() && error == std::errc() && stop == end;
}

// One item of a counter's settings ("03", "start=10", "step=5").
bool readCounterItem(std::string_view item, NameTemplate::Part& part)
{
    std::int64_t value = 0;
    if (item.starts_with("start="))
        return wholeNumber(item.substr(6), part.start);
    if (item.starts_with("step="))
        return wholeNumber(item.substr(5), part.step);
    // A bare item is the width: "03" gives 3. A minus sign or a width over kMaxWidth is refused,
    // while start= and step= may be negative.
    if (!wholeNumber(item, value) || item.front() == '-' || value > kMaxWidth)
        return false;
    part.width = static_cast<int>(value);
    return true;
}

bool readCounter(std::string_view settings, NameTemplate::Part& part)
{
    while (!settings.empty()) {
        const std::size_t comma = settings.find(',');
        if (!readCounterItem(settings.substr(0, comma), part))
            return false;
        // A trailing comma leaves nothing and ends the loop, while ",," gives an empty item, which
        // wholeNumber refuses.
        settings =
            comma == std::string_view::npos ? std::string_view() : settings.substr(comma + 1);
    }
    return true;
}

// The token between braces, or an error message.
std::optional<std::string> readToken(std::string_view token, NameTemplate::Part& part)
{
    const std::size_t colon = token.find(':');
    const std::string_view key = token.substr(0, colon);
    const bool hasArgument = colon != std::string_view::npos;
    const std::string_view argument = hasArgument ? token.substr(colon + 1) : std::string_view();
    // The token is kept as typed so that an unfilled token can be written back into the name and
    // named in error messages.
    part.written = "{" + std::string(token) + "}";
    for (const TokenName& known : kTokens) {
        if (known.name != key)
            continue;
        part.kind = known.kind;
        if (part.kind == Kind::FolderCounter || part.kind == Kind::RunCounter) {
            if (readCounter(argument, part))
                return std::nullopt;
            return part.written + ": a counter takes a width and start= and step= whole numbers, "
                                  "as {n:03,start=10,step=5}";
        }
        if (part.kind == Kind::ModificationTime || part.kind == Kind::ExifDate) {
            part.text = argument;
            if (!argument.empty())
                return std::nullopt;
            return part.written + " needs a date format, as {" + std::string(key) + ":%Y-%m-%d}";
        }
        // Tokens other than counters and dates take no argument, so even an empty one such as
        // {name:} is refused.
        if (!hasArgument)
            return std::nullopt;
        return part.written + " takes no format";
    }
    return "unknown token " + part.written +
           " (known: {name} {ext} {n} {N} {parent} {mtime:...} {exif:...} {size})";
}

std::string counterText(const NameTemplate::Part& part, std::int64_t index)
{
    // start=10, step=5 and index 2 give 20, which width 3 pads to "020". A negative value is
    // padded without its sign and the minus is put in front: -7 at width 3 gives "-007".
    const std::int64_t value = part.start + index * part.step;
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (digits.size() < static_cast<std::size_t>(part.width))
        digits.insert(0, static_cast<std::size_t>(part.width) - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

std::string formattedDate(const std::tm& date, const std::string& format)
{
    std::array<char, 512> text{};
    // strftime returns 0 when the result does not fit in the 512 bytes, so an over-long result
    // becomes an empty string.
    const std::size_t length = std::strftime(text.data(), text.size(), format.c_str(), &date);
    return std::string(text.data(), length);
}

std::string_view namePart(std::string_view name)
{
    const std::size_t dot = lastDot(name);
    return dot == std::string_view::npos ? name : name.substr(0, dot);
}

std::string_view extensionPart(std::string_view name)
{
    const std::size_t dot = lastDot(name);
    // Unlike styledNameParts, this leaves out the dot itself: "a.tar.gz" gives "gz", and namePart
    // gives "a.tar".
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
}

} // namespace

std::string folderName(std::string_view folder)
{
    // Trailing separators are dropped first, so "/x/y/" gives "y". If nothing remains, rfind
    // returns npos, npos + 1 wraps to 0, and the result is empty.
    std::string path = normalizedFolder(absolutePathIn(currentFolder(), std::string(folder)));
    while (!path.empty() && path.back() == kSeparator)
        path.pop_back();
    return path.substr(path.rfind(kSeparator) + 1);
}

std::optional<NameTemplate> NameTemplate::parse(std::string_view text, std::string& error)
{
    NameTemplate parsed;
    std::string literal;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        // A doubled brace is one literal brace: "{{n}}" gives the text "{n}", not a token.
        const bool doubled = at + 1 < text.size() && text[at + 1] == c;
        if ((c == '{' || c == '}') && doubled) {
            literal += c;
            ++at;
            continue;
        }
        if (c == '}') {
            error = "a } that closes no token (write }} for a brace)";
            return std::nullopt;
        }
        if (c != '{') {
            literal += c;
            continue;
        }
        // The first '}' closes the token, so a token cannot contain '}', and a '{' inside it
        // becomes part of the key and fails as unknown.
        const std::size_t close = text.find('}', at);
        if (close == std::string_view::npos) {
            error = "a { that no } closes (write {{ for a brace)";
            return std::nullopt;
        }
        // Pending text is flushed before the token so that the parts stay in written order.
        if (!literal.empty())
            parsed.m_parts.push_back({Kind::Text, std::move(literal), {}});
        literal.clear();
        Part token;
        if (std::optional<std::string> bad =
                readToken(text.substr(at + 1, close - at - 1), token)) {
            error = std::move(*bad);
            return std::nullopt;
        }
        parsed.m_parts.push_back(std::move(token));
        at = close;
    }
    if (!literal.empty())
        parsed.m_parts.push_back({Kind::Text, std::move(literal), {}});
    return parsed;
}

bool NameTemplate::fill(std::string_view name, TemplateFile& file, std::string& out) const
{
    out.clear();
    bool complete = true;
    for (const Part& part : m_parts) {
        std::string why;
        if (fillPart(part, name, file, out, why))
            continue;
        // Only the first failing part sets `missing`; later failures still write back their token
        // text but leave that message as it is.
        if (complete)
            file.missing = part.written + " has no value: " + why;
        complete = false;
        out += part.written;
    }
    return complete;
}

bool NameTemplate::fillPart(const Part& part, std::string_view name, const TemplateFile& file,
                            std::string& out, std::string& why)
{
    switch (part.kind) {
    case Kind::Text:
        out += part.text;
        return true;
    case Kind::Name:
        out += namePart(name);
        return true;
    case Kind::Extension:
        out += extensionPart(name);
        return true;
    case Kind::FolderCounter:
        out += counterText(part, file.inFolder);
        return true;
    case Kind::RunCounter:
        out += counterText(part, file.inRun);
        return true;
    case Kind::Parent:
        out += file.parent;
        return true;
    case Kind::ExifDate:
        if (std::string unavailable;
            const std::optional<std::tm> taken = exifDateTaken(file.path, unavailable)) {
            out += formattedDate(*taken, part.text);
            return true;
        } else {
            why = unavailable.empty() ? "the file holds no Exif date taken" : unavailable;
        }
        return false;
    case Kind::ModificationTime:
    case Kind::Size:
        break;
    }
    // Size and modification time share one examination of the path.
    const FileState state = file.fs->entryState(file.path);
    if (!state.exists) {
        why = "the file cannot be examined";
        return false;
    }
    if (part.kind == Kind::Size) {
        out += std::to_string(state.size);
        return true;
    }
    // Nanoseconds are cut to whole seconds and then turned into local time for strftime.
    const std::time_t seconds = static_cast<std::time_t>(state.mtimeNs / 1'000'000'000);
    std::tm local{};
    localtime_r(&seconds, &local);
    out += formattedDate(local, part.text);
    return true;
}

} // namespace quarvel
