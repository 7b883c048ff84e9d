#include "engine/match/UnicodeCase.h"

#include "platform/LoadedLibrary.h"

#include <memory>
#include <unicode/ucasemap.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>
#include <unicode/uvernum.h>

// ICU's names as its library exports them: each carries the version
// (ucasemap_open is ucasemap_open_72), as the headers' macros spell them.
#define QUARVEL_ICU_TEXT(name) #name
#define QUARVEL_ICU_NAME(name) QUARVEL_ICU_TEXT(name)

namespace quarvel {

namespace {

using CaseMapping = std::int32_t (*)(const UCaseMap*, char*, std::int32_t, const char*,
                                     std::int32_t, UErrorCode*);

// ICU's case mapping, loaded at the first Unicode case change: most runs
// never need it, and loading ICU costs every start that links it.
struct IcuCaseMapping
{
    decltype(&ucasemap_open) open = nullptr;
    decltype(&ucasemap_close) close = nullptr;
    CaseMapping toLower = nullptr;
    CaseMapping toUpper = nullptr;
    decltype(&u_isalpha) isAlpha = nullptr;
    std::string error; // why it could not be loaded
};

template <typename Function>
void bind(void* library, const char* name, Function& function, std::string& error)
{
    function = reinterpret_cast<Function>(librarySymbol(library, name, error));
}

IcuCaseMapping loadIcu()
{
    IcuCaseMapping icu;
    void* library =
        openLibrary("libicuuc.so." QUARVEL_ICU_NAME(U_ICU_VERSION_MAJOR_NUM), icu.error);
    if (library == nullptr)
        return icu;
    bind(library, QUARVEL_ICU_NAME(ucasemap_open), icu.open, icu.error);
    bind(library, QUARVEL_ICU_NAME(ucasemap_close), icu.close, icu.error);
    bind(library, QUARVEL_ICU_NAME(ucasemap_utf8ToLower), icu.toLower, icu.error);
    bind(library, QUARVEL_ICU_NAME(ucasemap_utf8ToUpper), icu.toUpper, icu.error);
    bind(library, QUARVEL_ICU_NAME(u_isalpha), icu.isAlpha, icu.error);
    if (icu.close == nullptr || icu.toLower == nullptr || icu.toUpper == nullptr ||
        icu.isAlpha == nullptr)
        icu.open = nullptr;
    return icu;
}

const IcuCaseMapping& icu()
{
    static const IcuCaseMapping loaded = loadIcu();
    return loaded;
}

// The offset behind the valid UTF-8 starting at `from`.
std::size_t validEnd(std::string_view text, std::size_t from)
{
    const auto length = static_cast<std::int32_t>(text.size());
    auto at = static_cast<std::int32_t>(from);
    while (at < length) {
        const std::int32_t start = at;
        UChar32 c = 0;
        U8_NEXT(text.data(), at, length, c);
        if (c < 0)
            return static_cast<std::size_t>(start);
    }
    return text.size();
}

struct CaseMapClose
{
    void operator()(UCaseMap* map) const { icu().close(map); }
};

// The calling thread's case map, opened at its first use (null when ICU
// refuses): opening one for each text cost more than mapping a name, and
// title case maps a name a letter at a time.
UCaseMap* threadCaseMap()
{
    thread_local const std::unique_ptr<UCaseMap, CaseMapClose> map = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<UCaseMap, CaseMapClose> opened(icu().open("root", 0, &status));
        if (U_FAILURE(status))
            opened.reset();
        return opened;
    }();
    return map.get();
}

// Appends `valid` mapped by `mapping`; on an ICU failure (or without ICU)
// the text is kept as it is.
void appendMapped(CaseMapping mapping, std::string_view valid, std::string& out)
{
    UCaseMap* const map = icu().open != nullptr ? threadCaseMap() : nullptr;
    if (map == nullptr) {
        out += valid;
        return;
    }
    UErrorCode status = U_ZERO_ERROR;
    const std::size_t at = out.size();
    // Lower-casing grows UTF-8 by at most half again (two bytes to three);
    // upper-casing may grow more (ß to SS), which the second try makes room for.
    out.resize(at + valid.size() * 3 / 2 + 4);
    std::int32_t written = mapping(map, out.data() + at, static_cast<std::int32_t>(out.size() - at),
                                   valid.data(), static_cast<std::int32_t>(valid.size()), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        status = U_ZERO_ERROR;
        out.resize(at + static_cast<std::size_t>(written));
        written = mapping(map, out.data() + at, written, valid.data(),
                          static_cast<std::int32_t>(valid.size()), &status);
    }
    if (U_FAILURE(status)) {
        out.resize(at);
        out += valid;
        return;
    }
    out.resize(at + static_cast<std::size_t>(written));
}

std::string mappedUnicode(CaseMapping mapping, std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = validEnd(text, at);
        if (end > at)
            appendMapped(mapping, text.substr(at, end - at), out);
        if (end < text.size())
            out += text[end]; // a byte that begins no valid sequence
        at = end + 1;
    }
    return out;
}

} // namespace

bool unicodeCaseReady(std::string& error)
{
    error = icu().error;
    return icu().open != nullptr;
}

bool isValidUtf8(std::string_view text)
{
    return validEnd(text, 0) == text.size();
}

std::string lowerUnicode(std::string_view text)
{
    return mappedUnicode(icu().toLower, text);
}

std::string upperUnicode(std::string_view text)
{
    return mappedUnicode(icu().toUpper, text);
}

bool startsWithUnicodeLetter(std::string_view text, std::size_t& length)
{
    const auto size = static_cast<std::int32_t>(text.size());
    std::int32_t at = 0;
    UChar32 c = 0;
    U8_NEXT(text.data(), at, size, c);
    length = static_cast<std::size_t>(at);
    return c >= 0 && icu().isAlpha != nullptr && icu().isAlpha(c) != 0;
}

} // namespace quarvel
