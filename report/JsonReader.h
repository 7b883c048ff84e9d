#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quarvel {

// A JSON value read back, as the records this program writes need: numbers
// are kept as their text.
struct JsonValue
{
    enum class Type
    {
        Null,
        Bool,
        Number,
        String,
        Array,
        Object,
    };

    Type type = Type::Null;
    bool boolean = false;
    std::string text; // a string's bytes (UTF-8), or a number's text
    std::vector<JsonValue> items;
    std::vector<std::pair<std::string, JsonValue>> members;

    const JsonValue* member(std::string_view name) const;
    // A string member's bytes, or nothing.
    std::optional<std::string> string(std::string_view name) const;
    // A whole-number member, or nothing.
    std::optional<long long> number(std::string_view name) const;
};

// One JSON text (a line of JSON Lines); nothing when it is not valid JSON.
std::optional<JsonValue> parseJson(std::string_view text);

// The bytes of an object appendJsonBytes wrote ({"text":...} or
// {"bytes":base64}), or nothing.
std::optional<std::string> jsonBytes(const JsonValue& value);

} // namespace quarvel
