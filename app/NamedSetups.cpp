/*
 * Keeps each named setup as a subsection of kSetupsSection holding the same keys as the main
 * settings, using the store's section calls together with loadSettingsFrom and saveSettingsTo. A
 * rename is a load, a save under the new name and a delete of the old one.
 */
#include "app/NamedSetups.h"

#include "app/SettingsPersistence.h"

#include <algorithm>

namespace quarvel {

namespace {

std::string sectionOf(const std::string& name)
{
    return std::string(kSetupsSection) + "/" + name;
}

} // namespace

bool usableSetupName(const std::string& name)
{
    return !name.empty() && std::none_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // The comparison is on the unsigned byte, so bytes below 0x20 and 0x7f are refused while
        // bytes from 0x80 up, as in UTF-8 names, pass.
        return c == '/' || c == '\\' || byte < 0x20 || byte == 0x7f;
    });
}

std::vector<std::string> setupNames(SettingsStore& store)
{
    std::vector<std::string> names = store.childSections(kSetupsSection);
    // Sorted by byte value, so "B" comes before "a".
    std::sort(names.begin(), names.end());
    return names;
}

bool setupExists(SettingsStore& store, const std::string& name)
{
    const std::vector<std::string> names = setupNames(store);
    return std::find(names.begin(), names.end(), name) != names.end();
}

void saveSetup(SettingsStore& store, const std::string& name, const MorphSettings& settings)
{
    // Removing first means no key of an older setup of that name outlives the save.
    store.removeSection(sectionOf(name));
    saveSettingsTo(store, sectionOf(name), settings);
}

std::optional<MorphSettings> loadSetup(SettingsStore& store, const std::string& name,
                                       const MorphSettings& base)
{
    if (!setupExists(store, name))
        return std::nullopt;
    MorphSettings settings = base;
    loadSettingsFrom(store, sectionOf(name), settings);
    return settings;
}

bool renameSetup(SettingsStore& store, const std::string& from, const std::string& to)
{
    // Loaded over defaultSettings(), so a field the old setup lacks is saved under the new name
    // with its first-run default.
    const std::optional<MorphSettings> setup = loadSetup(store, from, defaultSettings());
    if (!setup || setupExists(store, to))
        return false;
    saveSetup(store, to, *setup);
    deleteSetup(store, from);
    return true;
}

void deleteSetup(SettingsStore& store, const std::string& name)
{
    store.removeSection(sectionOf(name));
}

} // namespace quarvel
