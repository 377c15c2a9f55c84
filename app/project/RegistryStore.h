#pragma once

#include "app/project/SettingsTable.h"

#include <cstdint>
#include <string>

namespace corvala::app {

// The settings store of the authoring program: the values of one INI file per
// user (organisation "Quillon", application "Corvala!"). Every operation opens the
// store and closes it again, so each write reaches the file at once.
//
// Reading creates: a value that is missing or cannot be read as its kind is
// written with the caller's current value, which stays as it was. So the first
// run creates every value with its default, and a value deleted between two runs
// comes back with its default.
class RegistryStore {
public:
    static constexpr const char* Organisation = "Quillon";
    static constexpr const char* Application = "Corvala!";

    // Keeps the store's file under folder instead of the user's configuration
    // folder (tests); an empty folder restores the default.
    static void setFolder(const std::string& folder);
    // The file the store reads and writes.
    static std::string fileName();

    static void writeDword(const char* name, std::uint32_t value);
    static void writeBool(const char* name, bool value);
    static void readDword(const char* name, std::uint32_t& value);
    static void writeString(const char* name, const std::string& text);
    static void readString(const char* name, std::string& text);
    // One setting of the table, stored as its row's kind says. Reading follows the
    // rule above with value as the default, then brings a DWORD into the row's range
    // (the stored value itself is left as it is).
    static void readSetting(const SettingRow& row, SettingValue& value);
    static void writeSetting(const SettingRow& row, const SettingValue& value);
    // Whether the store holds the value (tests and diagnostics).
    static bool contains(const char* name);
    static void remove(const char* name);
};

} // namespace corvala::app
