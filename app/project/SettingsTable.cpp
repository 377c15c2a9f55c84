/*
 * Holds the single table of settings rows and checks it at compile time: one row per id in id
 * order, SameAs defaults pointing at earlier rows, non-empty ranges and distinct keys. settingRow
 * reaches a row by indexing on that order. clamp reads a stored DWORD by the row's sign rule
 * before bringing it into range.
 */
#include "app/project/SettingsTable.h"

#include "engine/compiler/AutoShowTypes.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string_view>

#ifndef CORVALA_DATA_DIR
// This is used when the build defines no data folder; it is InstPath's fixed default, which the
// three last-folder rows take on through SameAs.
#define CORVALA_DATA_DIR "/usr/local/share/corvala"
#endif

namespace corvala::app {

namespace {

using enum SettingKind;
using SameAs = SettingDefault::SameAs;
using compiler::AutoShowTypes;

// A tag whose only effect is to set a row's default source to ProjectValue.
constexpr SettingDefault::ProjectValue FromProject;
// Signed -32768 to 32767, the full 16-bit span of a window position.
constexpr SettingRange WindowPlace = signedRange(-MaxWindowCoordinate - 1, MaxWindowCoordinate);
// Signed 100 to 32767: large enough to grab, and within a 16-bit size.
constexpr SettingRange WindowSide = signedRange(MinRunWindowSide, MaxWindowCoordinate);

// The key names, kinds and defaults are those of the settings files users already
// have. The installation folder must come before the folders that default to it.
// clang-format off
constexpr SettingRow Rows[] = {
    // id                            key                   kind   default                          range
    {Setting::ThumbSize,            "thmThumbSize",       Dword, 100,                              signedRange(25, 250)},
    {Setting::DispFileName,         "dispFileName",       Flag,  true},
    {Setting::DispRecordNum,        "dispRecordNum",      Flag,  false},
    {Setting::DispPosId,            "dispPosId",          Flag,  false},
    {Setting::RmvInvalid,           "rmvInvalid",         Flag,  true},
    {Setting::DefRecursFldrs,       "defRecursFldrs",     Flag,  false},
    {Setting::SortAscending,        "srtAsc",             Flag,  true},
    {Setting::SortType,             "srtType",            Dword, 0,                                signedRange(0, 3)},
    {Setting::WindowLeft,           "wnShowLeft",         Dword, 40,                               WindowPlace},
    {Setting::WindowTop,            "wnShowTop",          Dword, 40,                               WindowPlace},
    {Setting::WindowWidth,          "wnShowWidth",        Dword, 500,                              WindowSide},
    {Setting::WindowHeight,         "wnShowHeight",       Dword, 500,                              WindowSide},
    {Setting::StartTip,             "startTip",           Flag,  true},
    {Setting::NextTip,              "nextTip",            Dword, 0},
    {Setting::FontHeight,           "fntHeight",          Dword, 14,                               {6, 72, SettingSign::Magnitude}},
    {Setting::FontWeight,           "fntWeight",          Dword, 400,                              signedRange(100, 900)},
    {Setting::FontItalic,           "fntItalic",          Flag,  false},
    {Setting::FontUnderline,        "fntUnderline",       Flag,  false},
    {Setting::FontStrike,           "fntStrike",          Flag,  false},
    {Setting::FontFace,             "fntFace",            Text,  "Arial"},
    {Setting::FontColor,            "fntColor",           Dword, 0},
    {Setting::InstPath,             "instPath",           Text,  CORVALA_DATA_DIR},
    {Setting::LastImageFolder,      "lastImageFolder",    Text,  SameAs{Setting::InstPath}},
    {Setting::LastAudioFolder,      "lastAudioFolder",    Text,  SameAs{Setting::InstPath}},
    {Setting::LastProjectFolder,    "lastProjectFolder",  Text,  SameAs{Setting::InstPath}},
    {Setting::SsType,               "ssType",             Dword, 0,                                {0, LastStoredExportKind}},
    {Setting::SsSize,               "ssSize",             Dword, 75,                               {10, 95}},
    {Setting::SsInstall,            "ssInstall",          Flag,  false},
    {Setting::SsOutputPath,         "ssOutputPath",       Text,  ""},
    {Setting::SaverIdleSeconds,     "saverIdleSeconds",   Dword, 300,                              signedRange(10, 7200)},

    {Setting::ImageQuality,         "imgQuality",         Dword, FromProject, {AutoShowTypes::FairQuality, AutoShowTypes::BestQuality}},
    {Setting::FramesPerSec,         "fps",                Dword, FromProject, {AutoShowTypes::MinFps, AutoShowTypes::MaxFps}},
    {Setting::Margin,               "margin",             Dword, FromProject, {0, 100}},
    {Setting::TransInDelay,         "transInDelay",       Real,  FromProject},
    {Setting::TransInDuration,      "transInDuration",    Real,  FromProject},
    {Setting::ScaleType,            "stScaleType",        Dword, FromProject},
    {Setting::ScaleMaxWidth,        "stScaleMaxWidth",    Dword, FromProject},
    {Setting::ScaleMaxHeight,       "stScaleMaxHeight",   Dword, FromProject},
    {Setting::RandomPlace,          "randomPlace",        Flag,  FromProject},
    {Setting::OnStageTime,          "onStageTime",        Real,  FromProject},
    {Setting::PosList,              "posList",            Text,  FromProject},
    {Setting::TransOutDelay,        "transOutDelay",      Real,  FromProject},
};
// clang-format on

constexpr bool rowsFollowTheIds()
{
    // Every id needs a row, so that settingRow never indexes past the array.
    if (std::size(Rows) != SettingCount) {
        return false;
    }
    for (std::size_t i = 0; i < std::size(Rows); ++i) {
        const SettingRow& row = Rows[i];
        // Row i must carry id i, which is what lets settingRow index into the table instead of
        // searching it.
        if (settingIndex(row.id) != i) {
            return false;
        }
        // A default taken from another setting needs that one read first.
        if (row.def.source == SettingDefault::Source::SameAs && settingIndex(row.def.sameAs) >= i) {
            return false;
        }
        // clamp hands min and max to std::clamp, which requires min not to be above max.
        if (row.range.min > row.range.max) {
            return false;
        }
        // Two rows of one key would share a stored value.
        for (std::size_t j = 0; j < i; ++j) {
            if (std::string_view(Rows[j].key) == row.key) {
                return false;
            }
        }
    }
    return true;
}
// Any broken row stops the build here instead of misbehaving at run time.
static_assert(rowsFollowTheIds(), "one row per setting id, in the order of the ids, each with a key of its own");

} // namespace

SettingValue SettingRow::fixedDefault() const
{
    // Other kinds return the number, so a Flag default of true comes back as 1.
    if (kind == Text) {
        return std::string(def.text);
    }
    return def.number;
}

// Unsigned rows with the default range, such as NextTip or the Real rows, come back unchanged,
// since every DWORD lies in 0 to UINT32_MAX.
SettingValue SettingRow::clamp(SettingValue value) const
{
    auto* number = std::get_if<std::uint32_t>(&value);
    if (number == nullptr) {
        return value;
    }
    // int64 holds the whole unsigned range and every int32, so neither reading nor negating
    // overflows, even for INT32_MIN.
    std::int64_t read = *number;
    // Example: WindowLeft stored as 0xFFFF0000 reads as -65536, is clamped to -32768 and is
    // written back into value as 0xFFFF8000; a ThumbSize of 0xFFFFFFFF reads as -1 and becomes 25.
    if (range.sign != SettingSign::Unsigned) {
        read = static_cast<std::int32_t>(*number);
    }
    // Example: FontHeight stored as 0xFFFFFFF4 reads as -12, becomes 12, and stays inside 6 to 72.
    if (range.sign == SettingSign::Magnitude && read < 0) {
        read = -read;
    }
    // Back to the DWORD the number is stored as (a negative one as its two's complement).
    *number = static_cast<std::uint32_t>(std::clamp(read, range.min, range.max));
    return value;
}

std::span<const SettingRow> settingsTable()
{
    // The span views the static array, so it stays valid for the whole program.
    return Rows;
}

const SettingRow& settingRow(Setting id)
{
    // There is no bounds check: id must be below Count.
    return Rows[settingIndex(id)];
}

} // namespace corvala::app
