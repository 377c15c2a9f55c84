#include "app/project/RememberedShowParams.h"

#include "app/project/AppSettings.h"
#include "app/project/RegistryStore.h"

#include <bit>
#include <cassert>
#include <type_traits>

namespace corvala::app {

namespace {

using Info = compiler::AutoShowParams::Info;

// The positions of a project, stored as one text.
struct PositionList {
    Info& info;
};

// The show parameters kept in the store, each with its setting; reading and
// writing both go through this one list.
template <typename Visit> void forEachRememberedParam(Info& info, Visit&& visit)
{
    visit(Setting::ImageQuality, info.imageQuality);
    visit(Setting::FramesPerSec, info.framesPerSec);
    visit(Setting::Margin, info.margin);
    visit(Setting::TransInDelay, info.transInDelay);
    visit(Setting::TransInDuration, info.transInDuration);
    visit(Setting::ScaleType, info.staticScaleOptions.option);
    visit(Setting::ScaleMaxWidth, info.staticScaleOptions.maxWidth);
    visit(Setting::ScaleMaxHeight, info.staticScaleOptions.maxHeight);
    visit(Setting::RandomPlace, info.randomOrder);
    visit(Setting::OnStageTime, info.onStageDuration);
    PositionList positions{info};
    visit(Setting::PosList, positions);
    visit(Setting::TransOutDelay, info.transOutDuration);
}

template <typename Field> constexpr SettingKind storedKind()
{
    if constexpr (std::is_same_v<Field, float>) {
        return SettingKind::Real;
    } else if constexpr (std::is_same_v<Field, bool>) {
        return SettingKind::Flag;
    } else if constexpr (std::is_same_v<Field, PositionList>) {
        return SettingKind::Text;
    } else {
        return SettingKind::Dword;
    }
}

// Whole numbers, enumerations and ranged numbers pass through int, as the store
// has always held them.
template <typename Field> SettingValue toStored(const Field& field)
{
    if constexpr (std::is_same_v<Field, float>) {
        return std::bit_cast<std::uint32_t>(field);
    } else if constexpr (std::is_same_v<Field, PositionList>) {
        return AppSettings::formatPosList(field.info);
    } else {
        return static_cast<std::uint32_t>(static_cast<int>(field));
    }
}

template <typename Field> void fromStored(const SettingValue& value, Field& field)
{
    if constexpr (std::is_same_v<Field, float>) {
        field = std::bit_cast<float>(std::get<std::uint32_t>(value));
    } else if constexpr (std::is_same_v<Field, PositionList>) {
        AppSettings::parsePosList(std::get<std::string>(value), field.info);
    } else if constexpr (std::is_same_v<Field, bool>) {
        field = std::get<std::uint32_t>(value) != 0;
    } else {
        field = static_cast<Field>(static_cast<int>(std::get<std::uint32_t>(value)));
    }
}

// A field bound to a row of another kind is a slip in the list above.
template <typename Field> void checkKind([[maybe_unused]] Setting id)
{
    assert(settingRow(id).kind == storedKind<std::remove_cvref_t<Field>>());
}

} // namespace

void readRememberedShowParams(compiler::AutoShowParams::Info& info)
{
    forEachRememberedParam(info, [](Setting id, auto& field) {
        checkKind<decltype(field)>(id);
        SettingValue value = toStored(field);
        RegistryStore::readSetting(settingRow(id), value);
        fromStored(value, field);
    });
    compiler::AutoShowParams::clampInfo(info);
}

void writeRememberedShowParams(const compiler::AutoShowParams::Info& info)
{
    Info copy = info;
    forEachRememberedParam(copy, [](Setting id, auto& field) {
        checkKind<decltype(field)>(id);
        RegistryStore::writeSetting(settingRow(id), toStored(field));
    });
}

} // namespace corvala::app
