#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <variant>

namespace corvala::app {

// Every value the authoring program keeps in its settings store. Each has one row
// in the table of SettingsTable.cpp, which gives its stored name, kind, default and
// range; reading, clamping and writing all follow from the row. A new setting is
// one id here and its row there, in the same place of the list: the table checks at
// compile time that the two agree.
enum class Setting : int {
    // The program's own settings, read when AppSettings is made.
    ThumbSize,
    DispFileName,
    DispRecordNum,
    DispPosId,
    RmvInvalid,
    DefRecursFldrs,
    SortAscending,
    SortType,
    WindowLeft,
    WindowTop,
    WindowWidth,
    WindowHeight,
    StartTip,
    NextTip,
    FontHeight,
    FontWeight,
    FontItalic,
    FontUnderline,
    FontStrike,
    FontFace,
    FontColor,
    InstPath,
    LastImageFolder,
    LastAudioFolder,
    LastProjectFolder,
    // The Export Show dialog's last choices: the kind of file, the JPEG quality,
    // whether a screen saver is installed, and the file written.
    SsType,
    SsSize,
    SsInstall,
    SsOutputPath,
    // How long the session is idle before an installed saver that watches it shows.
    SaverIdleSeconds,
    // The show parameters a new project starts from; read and written together
    // with a project's parameters, never kept by AppSettings.
    ImageQuality,
    FramesPerSec,
    Margin,
    TransInDelay,
    TransInDuration,
    ScaleType,
    ScaleMaxWidth,
    ScaleMaxHeight,
    RandomPlace,
    OnStageTime,
    PosList,
    TransOutDelay,

    Count
};

// How a value is stored: a DWORD, a DWORD of 0 or 1, a single-precision real kept
// as the bits of a DWORD, or a text.
enum class SettingKind { Dword, Flag, Real, Text };

// A value as the store holds it: the DWORD of the first three kinds, or the text.
using SettingValue = std::variant<std::uint32_t, std::string>;

// Where a setting's default comes from when the store has no usable value.
struct SettingDefault {
    enum class Source {
        Fixed,       // the number or text of the row
        SameAs,      // the value just read of an earlier setting
        ProjectValue // the project's own value (the show parameters)
    };

    struct SameAs {
        Setting setting;
    };
    struct ProjectValue {};

    constexpr SettingDefault(int value) : number(static_cast<std::uint32_t>(value)) {}
    constexpr SettingDefault(bool on) : number(on ? 1 : 0) {}
    constexpr SettingDefault(const char* value) : text(value) {}
    constexpr SettingDefault(SameAs same) : source(Source::SameAs), sameAs(same.setting) {}
    constexpr SettingDefault(ProjectValue) : source(Source::ProjectValue) {}

    Source source = Source::Fixed;
    std::uint32_t number = 0;
    const char* text = "";
    Setting sameAs = Setting::ThumbSize;
};

// How a DWORD is read as a number before it is compared with its range.
enum class SettingSign {
    Unsigned,
    Signed,   // a negative number kept as its DWORD, as earlier versions wrote them
    Magnitude // signed, and the sign is dropped: a font height below zero is the
              // character height without the leading, the same pixels to us
};

// The numbers a value may take; a stored value outside came from outside the
// program (an older version, a hand edit) and is brought to the nearer end when
// read, so no window has to check it again.
struct SettingRange {
    std::int64_t min = 0;
    std::int64_t max = std::numeric_limits<std::uint32_t>::max();
    SettingSign sign = SettingSign::Unsigned;
};

// The Run In Window rectangle: a side below this is hard to find and grab; an X
// window's position and size are 16-bit numbers, which also keeps left + width
// within an int.
// The last kind of export the wizard offers, the top of the stored ssType's range.
// The table of kinds stands above this layer and checks at compile time that its
// last wizard kind is this one.
inline constexpr std::int64_t LastStoredExportKind = 6;

inline constexpr std::int32_t MinRunWindowSide = 100;
inline constexpr std::int32_t MaxWindowCoordinate = 32767;

// The range of a number that the windows use as a signed one.
constexpr SettingRange signedRange(std::int32_t min, std::int32_t max = std::numeric_limits<std::int32_t>::max())
{
    return {min, max, SettingSign::Signed};
}

struct SettingRow {
    Setting id;
    const char* key; // the name in the store, kept from earlier versions
    SettingKind kind;
    SettingDefault def;
    SettingRange range = {};

    // The fixed default as a value of the row's kind.
    SettingValue fixedDefault() const;
    // Brings a DWORD read from the store into the range; texts pass unchanged.
    SettingValue clamp(SettingValue value) const;
};

constexpr std::size_t settingIndex(Setting id)
{
    return static_cast<std::size_t>(id);
}

inline constexpr std::size_t SettingCount = settingIndex(Setting::Count);

// Every setting, in the order of the ids.
std::span<const SettingRow> settingsTable();
const SettingRow& settingRow(Setting id);

} // namespace corvala::app
