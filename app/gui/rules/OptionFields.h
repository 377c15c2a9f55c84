#pragma once

#include "app/project/SettingsTable.h"

#include <array>

namespace corvala::gui {

// The settings the Options dialog shows, in its order: a number setting becomes a
// spin box over the settings table's range, a flag a check box. A new setting in
// the dialog is its row in the settings table and a row here.
struct OptionField {
    app::Setting setting;
    const char* label;
    const char* objectName;
    // Whether a change has every thumbnail made again.
    bool remakesThumbnails = false;
};

inline constexpr auto optionFields = std::to_array<OptionField>({
    {app::Setting::ThumbSize, "Thumbnail size (pixels)", "thumbSize", true},
    {app::Setting::DispFileName, "Display file name in thumbnail", "dispFileName"},
    {app::Setting::DispRecordNum, "Display record number in thumbnail", "dispRecordNum"},
    {app::Setting::DispPosId, "Display position id in thumbnail", "dispPosId"},
    {app::Setting::SaverIdleSeconds, "Show installed screen savers after (seconds without use)", "saverIdle"},
});

} // namespace corvala::gui
