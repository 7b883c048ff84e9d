#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quarvel {

// The per-user settings store. Reads give the default when a value is
// missing or unreadable; writes report success, which nobody has to look at.
class SettingsStore
{
public:
    virtual ~SettingsStore() = default;
    virtual std::string readString(const std::string& section, const std::string& key,
                                   const std::string& fallback) = 0;
    virtual std::int32_t readInt(const std::string& section, const std::string& key,
                                 std::int32_t fallback) = 0;
    virtual bool writeString(const std::string& section, const std::string& key,
                             const std::string& value) = 0;
    virtual bool writeInt(const std::string& section, const std::string& key,
                          std::int32_t value) = 0;
    // The sections directly below `section` ("Setups/weekly" lies below
    // "Setups"), and removing a section with everything below it. A store
    // that keeps one flat section has none.
    virtual std::vector<std::string> childSections(const std::string& section)
    {
        (void)section;
        return {};
    }
    virtual bool removeSection(const std::string& section)
    {
        (void)section;
        return false;
    }
    // Writes pending values out; false when the store could not be written.
    virtual bool flush() { return true; }
};

// Where the per-user store lives: the organisation and application names.
inline constexpr char kCompanyKey[] = "Brantwick Labs";
inline constexpr char kApplicationName[] = "Quarvel";

} // namespace quarvel
