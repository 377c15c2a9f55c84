#include "app/styles/UserDefinedStyle.h"

#include "app/styles/CIniFile.h"
#include "app/styles/StyleFileWords.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <optional>
#include <string_view>

namespace corvala::app {

namespace {

constexpr const char* General = "General";
constexpr const char* TransitionIn = "TransitionIn";
constexpr const char* OnScreen = "OnScreen";
constexpr const char* TransitionOut = "TransitionOut";
constexpr const char* Scaling = "Scaling";

using Effects = std::array<bool, compiler::AutoShowTypes::NumEffects>;

std::string singleLine(std::string text)
{
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return text;
}

void readFlag(const CIniFile& ini, const char* section, const char* key, bool& flag)
{
    int value = 0;
    if (ini.getValueI(section, key, value)) {
        flag = value != 0;
    }
}

void readEffects(const CIniFile& ini, const char* section, Effects& effects)
{
    for (int code = 0; code < compiler::AutoShowTypes::NumEffects; ++code) {
        int value = 0;
        if (ini.getValueI(section, StyleFileWords::effectWord(code), value)) {
            effects[static_cast<std::size_t>(code)] = value != 0;
        }
    }
}

// Clamped while still a double: a double beyond the float range must never be
// narrowed to float.
void readSeconds(const CIniFile& ini, const char* section, const char* key, float& seconds)
{
    double value = 0.0;
    if (ini.getValueF(section, key, value)) {
        const bool none = std::isnan(value) || value <= 0.0;
        seconds = none ? 0.0f : static_cast<float>(std::min(value, static_cast<double>(UserDefinedStyle::MaxSeconds)));
    }
}

// The size limits are unsigned numbers kept in int fields and taken as given: a
// negative number is a very large limit, never a limit of 0.
void readSize(const CIniFile& ini, const char* key, int& size)
{
    int value = 0;
    if (ini.getValueI(Scaling, key, value)) {
        size = value;
    }
}

// The order the positions cycle in, as the position words joined by commas. The
// word keys themselves only say which positions are used, so a file without this
// key (one written before it existed, or by hand) loads in code order.
constexpr const char* PositionOrder = "Order";

std::optional<script::CentroidPositionType> positionFromWord(std::string_view word)
{
    for (int code = 0; code < StyleFileWords::NumPositionWords; ++code) {
        if (StyleFileWords::positionWord(code) == word) {
            return static_cast<script::CentroidPositionType>(code);
        }
    }
    return std::nullopt;
}

// The used positions, in the order the "Order" key gives for those it names (a
// word may repeat, as a position may), then any other used ones in code order.
// Words that name no used position are passed over, so a damaged key can neither
// add a position nor lose one.
int orderedPositions(std::string_view order, const std::array<bool, StyleFileWords::NumPositionWords>& used,
                     std::array<script::CentroidPositionType, compiler::AutoShowParams::MaxPositions>& positions)
{
    std::array<bool, StyleFileWords::NumPositionWords> placed{};
    int count = 0;
    while (!order.empty() && count < compiler::AutoShowParams::MaxPositions) {
        const std::size_t comma = order.find(',');
        const std::string_view word = order.substr(0, comma);
        order = comma == std::string_view::npos ? std::string_view() : order.substr(comma + 1);
        const auto code = positionFromWord(word);
        if (code && used[static_cast<std::size_t>(*code)]) {
            positions[static_cast<std::size_t>(count++)] = *code;
            placed[static_cast<std::size_t>(*code)] = true;
        }
    }
    for (int code = 0; code < StyleFileWords::NumPositionWords && count < compiler::AutoShowParams::MaxPositions;
         ++code) {
        if (used[static_cast<std::size_t>(code)] && !placed[static_cast<std::size_t>(code)]) {
            positions[static_cast<std::size_t>(count++)] = static_cast<script::CentroidPositionType>(code);
        }
    }
    return count;
}

void writeEffects(CIniFile& ini, const char* section, const Effects& effects)
{
    for (int code = 0; code < compiler::AutoShowTypes::NumEffects; ++code) {
        ini.setValueI(section, StyleFileWords::effectWord(code), effects[static_cast<std::size_t>(code)] ? 1 : 0);
    }
}

} // namespace

UserDefinedStyle::UserDefinedStyle() : UserDefinedStyle(std::string()) {}

UserDefinedStyle::UserDefinedStyle(const std::string& name)
    : m_name(singleLine(name)), m_description("Type your description here.")
{
    m_info.transInEffects[compiler::AutoShowTypes::EffectCut] = true;
    m_info.transInDelay = 2.0f;
    m_info.transInDuration = 0.0f;
    m_info.numImagesPerInterval = 1;
    m_info.transInFront = true;
    m_info.staticScaleOptions = {compiler::AutoShowTypes::FitInsideMargins, 500, 500};
    m_info.randomOrder = false;
    m_info.numPositions = 1;
    m_info.positions.fill(script::Center);
    m_info.positions[0] = script::TopCenter;
    m_info.onStageDuration = 2.0f;
    m_info.transOutEffects[compiler::AutoShowTypes::EffectCut] = true;
    m_info.transOutDuration = 0.0f;
}

void UserDefinedStyle::rename(const std::string& name)
{
    m_name = singleLine(name);
    // The outcome stays in lastSave(), for the window to tell.
    (void)save();
}

void UserDefinedStyle::setDescription(const std::string& description)
{
    m_description = singleLine(description);
    (void)save();
}

void UserDefinedStyle::setFromInfo(const Info& info)
{
    takeFromInfo(info);
    (void)save();
}

bool UserDefinedStyle::load(const std::string& path)
{
    m_path = path;
    CIniFile ini(path);
    return ini.readFile() && loadFrom(ini);
}

bool UserDefinedStyle::loadFrom(const CIniFile& ini)
{
    if (!ini.getValue(General, "Name", m_name)) {
        return false;
    }
    ini.getValue(General, "Description", m_description);

    readEffects(ini, TransitionIn, m_info.transInEffects);
    readSeconds(ini, TransitionIn, "Delay", m_info.transInDelay);
    readSeconds(ini, TransitionIn, "Duration", m_info.transInDuration);
    // Any group size is taken as read; only a group without a picture is no group.
    int group = 0;
    if (ini.getValueI(TransitionIn, "NumImagesPerInterval", group)) {
        m_info.numImagesPerInterval = std::max(group, MinImagesPerInterval);
    }
    readFlag(ini, TransitionIn, "TransInFront", m_info.transInFront);

    readFlag(ini, OnScreen, "RandomPlacement", m_info.randomOrder);
    // The word keys say which positions are used; "Order" how they cycle.
    std::array<bool, StyleFileWords::NumPositionWords> used{};
    for (int code = 0; code < StyleFileWords::NumPositionWords; ++code) {
        int value = 0;
        used[static_cast<std::size_t>(code)] =
            ini.getValueI(OnScreen, StyleFileWords::positionWord(code), value) && value != 0;
    }
    std::string order;
    ini.getValue(OnScreen, PositionOrder, order);
    m_info.positions.fill(script::Center);
    m_info.numPositions = orderedPositions(order, used, m_info.positions);
    readSeconds(ini, OnScreen, "Duration", m_info.onStageDuration);

    readEffects(ini, TransitionOut, m_info.transOutEffects);
    readSeconds(ini, TransitionOut, "Duration", m_info.transOutDuration);

    std::string scaleType;
    m_info.staticScaleOptions.option =
        ini.getValue(Scaling, "ScaleType", scaleType) ? StyleFileWords::scaleTypeFromWord(scaleType) : 0;
    readSize(ini, "MaxHeight", m_info.staticScaleOptions.maxHeight);
    readSize(ini, "MaxWidth", m_info.staticScaleOptions.maxWidth);
    return true;
}

CIniFile UserDefinedStyle::toIniFile() const
{
    CIniFile ini(m_path);
    ini.setValue(General, "Name", m_name);
    ini.setValue(General, "Description", m_description);

    writeEffects(ini, TransitionIn, m_info.transInEffects);
    ini.setValueF(TransitionIn, "Delay", m_info.transInDelay);
    ini.setValueF(TransitionIn, "Duration", m_info.transInDuration);
    ini.setValueI(TransitionIn, "NumImagesPerInterval", m_info.numImagesPerInterval);
    ini.setValueI(TransitionIn, "TransInFront", m_info.transInFront ? 1 : 0);

    ini.setValueI(OnScreen, "RandomPlacement", m_info.randomOrder ? 1 : 0);
    const int count = std::clamp(m_info.numPositions, 0, compiler::AutoShowParams::MaxPositions);
    std::string order;
    for (int i = 0; i < count; ++i) {
        // A position off the screen has no word and cannot be kept in a file.
        const std::string_view word = StyleFileWords::positionWord(m_info.positions[static_cast<std::size_t>(i)]);
        if (!word.empty()) {
            ini.setValueI(OnScreen, word, 1);
            order += order.empty() ? "" : ",";
            order += word;
        }
    }
    if (!order.empty()) {
        ini.setValue(OnScreen, PositionOrder, order);
    }
    ini.setValueF(OnScreen, "Duration", m_info.onStageDuration);

    writeEffects(ini, TransitionOut, m_info.transOutEffects);
    ini.setValueF(TransitionOut, "Duration", m_info.transOutDuration);

    ini.setValue(Scaling, "ScaleType", StyleFileWords::scaleTypeWord(m_info.staticScaleOptions.option));
    ini.setValueI(Scaling, "MaxHeight", m_info.staticScaleOptions.maxHeight);
    ini.setValueI(Scaling, "MaxWidth", m_info.staticScaleOptions.maxWidth);
    return ini;
}

base::Result<void> UserDefinedStyle::save() const
{
    // A style is given no path when the styles folder could not be made.
    m_lastSave = m_path.empty() ? base::Error{"the styles folder could not be made", ENOENT} : toIniFile().writeFile();
    return m_lastSave;
}

} // namespace corvala::app
