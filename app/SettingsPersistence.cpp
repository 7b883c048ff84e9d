#include "app/SettingsPersistence.h"

namespace quarvel {

namespace {

// The store order, shared by loading and saving: five strings, the
// fourteen flags, then the fields added later.
template <class Settings, class StringFn, class IntFn>
void forEachStored(Settings& s, StringFn&& onString, IntFn&& onInt)
{
    onString("Mask", s.Mask);
    onString("Pattern", s.Pattern);
    onString("RepPattern", s.RepPattern);
    onString("CopyDir", s.CopyDir);
    onString("StartDir", s.StartDir);
    onInt("Replace", s.Replace);
    onInt("Copy", s.Copy);
    onInt("LowerFile", s.LowerFile);
    onInt("LowerExt", s.LowerExt);
    onInt("Recurse", s.Recurse);
    onInt("Rename", s.Rename);
    onInt("PatternCase", s.PatternCase);
    onInt("SearchMode", s.SearchMode);
    onInt("Interactive", s.Interactive);
    onInt("IgnoreCR", s.IgnoreCR);
    onInt("Append", s.Append);
    onInt("Prepend", s.Prepend);
    onInt("WholeWord", s.WholeWord);
    onInt("CRasSpace", s.CRasSpace);
    // Added later: a file written before them lacks them and loads them off
    // (Exclude empty).
    onInt("Regex", s.Regex);
    onInt("UnicodeCase", s.UnicodeCase);
    onString("Exclude", s.Exclude);
    onInt("IncludeVcs", s.IncludeVcs);
    onInt("IncludeBinary", s.IncludeBinary);
    onInt("LowerFileStyle", s.LowerFileStyle);
    onInt("LowerExtStyle", s.LowerExtStyle);
    onString("MoreRules", s.MoreRules);
    onString("RenameTo", s.RenameTo);
}

} // namespace

void LoadSettings(SettingsStore& store, MorphSettings& settings)
{
    loadSettingsFrom(store, kSettingsSection, settings);
}

void SaveSettings(SettingsStore& store, const MorphSettings& settings)
{
    saveSettingsTo(store, kSettingsSection, settings);
}

void loadSettingsFrom(SettingsStore& store, const std::string& section, MorphSettings& settings)
{
    MorphSettings loaded = settings;
    forEachStored(
        loaded,
        [&](const char* key, std::string& field) {
            // The field's current value is its default (the dialog was
            // constructed with the first-run defaults).
            field = store.readString(section, key, field);
        },
        [&](const char* key, std::int32_t& field) { field = store.readInt(section, key, field); });
    settings = loaded;
}

void saveSettingsTo(SettingsStore& store, const std::string& section, const MorphSettings& settings)
{
    forEachStored(
        settings,
        [&](const char* key, const std::string& field) { store.writeString(section, key, field); },
        [&](const char* key, std::int32_t field) { store.writeInt(section, key, field); });
}

} // namespace quarvel
