/*
 * Holds a show's parameters as an Info snapshot plus an ordered list of on-screen positions, with
 * updatePosParams copying that list into the Info's numPositions and positions so the two never
 * disagree. Setters write m_info directly, while every change to the list goes through addPosition
 * or clearAllPositions. Serialize either writes the block in a fixed field order or reads it back.
 * Reading fills only locals, refuses a failed archive before touching this object, clamps each
 * field into range and then applies the result through setInfo, which rebuilds the list.
 */
#include "engine/compiler/AutoShowParams.h"

#include "base/ByteArchive.h"

#include <algorithm>
#include <cmath>

namespace corvala::compiler {

// Defaults enable only the slide effect in each direction and fill every slot with Center, so
// unused slots read as Center.
AutoShowParams::Info::Info()
{
    transInEffects[AutoShowTypes::EffectSlide] = true;
    transOutEffects[AutoShowTypes::EffectSlide] = true;
    positions.fill(script::Center);
}

AutoShowParams::AutoShowParams()
{
    // Starts the list with Center, matching the Info default of one position.
    addPosition(script::Center);
}

// Builds the position fields from m_positions rather than from m_info; with two positions,
// numPositions is 2 and slots 2 to 8 are Center.
AutoShowParams::Info AutoShowParams::getInfo() const
{
    Info info = m_info;
    info.numPositions = getNumOrderedPositions();
    info.positions.fill(script::Center);
    std::copy(m_positions.begin(), m_positions.end(), info.positions.begin());
    return info;
}

void AutoShowParams::setInfo(const Info& info)
{
    // The clamp bounds the read: a numPositions of 12 reads only nine slots, and a negative one
    // reads none. The copy is taken before clearAllPositions refills m_info.positions with Center.
    const std::vector<script::CentroidPositionType> positions(
        info.positions.begin(), info.positions.begin() + std::clamp(info.numPositions, 0, MaxPositions));
    m_info = info;
    clearAllPositions();
    for (script::CentroidPositionType position : positions) {
        addPosition(position);
    }
}

script::CentroidPositionType AutoShowParams::getPosition(const PositionSlot& n) const
{
    // Slot n is 1-based; any index past the list, such as slot 5 when there are three positions,
    // yields Center.
    const std::size_t index = static_cast<std::size_t>(static_cast<int>(n) - 1);
    return index < m_positions.size() ? m_positions[index] : script::Center;
}

void AutoShowParams::addPosition(script::CentroidPositionType position)
{
    // Once the list holds nine, further positions are dropped, but the mirror is still refreshed.
    if (getNumOrderedPositions() < MaxPositions) {
        m_positions.push_back(position);
    }
    updatePosParams();
}

void AutoShowParams::clearAllPositions()
{
    m_positions.clear();
    updatePosParams();
}

void AutoShowParams::updatePosParams()
{
    m_info.numPositions = getNumOrderedPositions();
    m_info.positions.fill(script::Center);
    std::copy(m_positions.begin(), m_positions.end(), m_info.positions.begin());
}

bool AutoShowParams::Serialize(ByteArchive& ar)
{
    if (ar.isStoring()) {
        store(ar);
        return true;
    }
    return load(ar);
}

void AutoShowParams::store(ByteArchive& ar) const
{
    // This order is the block layout, and load reads it back in exactly this order.
    ar.writeI32(SerialVersion);
    ar.writeI32(m_info.imageQuality);
    ar.writeI32(m_info.framesPerSec);
    ar.writeI32(m_info.margin);
    // Left, right, top, bottom: not rectangle order.
    ar.writeI32(m_info.viewport.left);
    ar.writeI32(m_info.viewport.right);
    ar.writeI32(m_info.viewport.top);
    ar.writeI32(m_info.viewport.bottom);
    // The refresh rate is not stored.
    ar.writeU32(m_info.targetFsMode.Width);
    ar.writeU32(m_info.targetFsMode.Height);
    ar.writeU32(m_info.targetFsMode.Format);
    for (bool on : m_info.transInEffects) {
        ar.writeBool(on);
    }
    ar.writeFloat(m_info.transInDelay);
    ar.writeFloat(m_info.transInDuration);
    ar.writeI32(m_info.numImagesPerInterval);
    ar.writeBool(m_info.transInFront);
    ar.writeI32(m_info.staticScaleOptions.option);
    ar.writeI32(m_info.staticScaleOptions.maxWidth);
    ar.writeI32(m_info.staticScaleOptions.maxHeight);
    ar.writeBool(m_info.randomOrder);
    // The count is the list's size, not m_info.numPositions.
    ar.writeCount(static_cast<std::uint32_t>(m_positions.size()));
    for (script::CentroidPositionType position : m_positions) {
        ar.writeI32(position);
    }
    ar.writeFloat(m_info.onStageDuration);
    for (bool on : m_info.transOutEffects) {
        ar.writeBool(on);
    }
    ar.writeFloat(m_info.transOutDuration);
    ar.writeBool(m_info.repeatShow);
}

namespace {

// Longest time a stored block may give any phase; far beyond what the editing pages
// allow (a minute), small enough that frame counts of whole shows stay in range.
constexpr float maxSeconds = 3600.0f;

// NaN becomes 0, and anything else is clamped to 0..3600 seconds; for example, -2 gives 0 and
// infinity gives 3600.
float clampSeconds(float seconds)
{
    return std::isnan(seconds) ? 0.0f : std::clamp(seconds, 0.0f, maxSeconds);
}

} // namespace

bool AutoShowParams::load(ByteArchive& ar)
{
    // Everything is read into raw ints first: a damaged block may hold values that
    // the ranged fields must never see.
    ar.takeI32(); // layout version, not checked
    const int quality = ar.takeI32();
    const int fps = ar.takeI32();
    const int margin = ar.takeI32();
    Info info = m_info;
    info.viewport.left = ar.takeI32();
    info.viewport.right = ar.takeI32();
    info.viewport.top = ar.takeI32();
    info.viewport.bottom = ar.takeI32();
    info.targetFsMode.Width = ar.takeU32();
    info.targetFsMode.Height = ar.takeU32();
    info.targetFsMode.Format = ar.takeU32();
    for (bool& on : info.transInEffects) {
        on = ar.takeBool();
    }
    info.transInDelay = ar.takeFloat();
    info.transInDuration = ar.takeFloat();
    info.numImagesPerInterval = ar.takeI32();
    info.transInFront = ar.takeBool();
    info.staticScaleOptions.option = ar.takeI32();
    info.staticScaleOptions.maxWidth = ar.takeI32();
    info.staticScaleOptions.maxHeight = ar.takeI32();
    info.randomOrder = ar.takeBool();
    std::uint32_t count = 0;
    ar.readCount(count);
    // A count the rest of the block cannot hold is damage, not a reason to allocate.
    if (ar.failed() || count > ar.remaining() / 4) {
        return false;
    }
    std::vector<script::CentroidPositionType> positions;
    // Every stored position is read, even past nine, so that the fields after the list stay
    // aligned. Values outside Center..BottomRight become Center.
    for (std::uint32_t i = 0; i < count; ++i) {
        const int position = ar.takeI32();
        if (positions.size() < MaxPositions) {
            const bool onScreen = position >= script::Center && position <= script::BottomRight;
            positions.push_back(onScreen ? static_cast<script::CentroidPositionType>(position) : script::Center);
        }
    }
    info.onStageDuration = ar.takeFloat();
    for (bool& on : info.transOutEffects) {
        on = ar.takeBool();
    }
    info.transOutDuration = ar.takeFloat();
    info.repeatShow = ar.takeBool();
    // A short read anywhere in the tail refuses the whole block; only locals have changed so far.
    if (ar.failed()) {
        return false;
    }

    // numPositions is set from the checked list, which never exceeds nine, and setInfo then
    // rebuilds m_positions from it.
    setRangedFields(info, quality, fps, margin);
    clampInfo(info);
    info.numPositions = static_cast<int>(positions.size());
    std::copy(positions.begin(), positions.end(), info.positions.begin());
    setInfo(info);
    return true;
}

void AutoShowParams::setRangedFields(Info& info, int quality, int fps, int margin)
{
    // For example, a stored quality of 7 becomes BestQuality, an fps of 500 becomes 120, and a
    // margin of -5 becomes 0.
    info.imageQuality = static_cast<ImageQualityType>(std::clamp(quality, static_cast<int>(AutoShowTypes::FairQuality),
                                                                 static_cast<int>(AutoShowTypes::BestQuality)));
    info.framesPerSec = std::clamp(fps, AutoShowTypes::MinFps, AutoShowTypes::MaxFps);
    info.margin = std::clamp(margin, 0, 100);
}

void AutoShowParams::clampInfo(Info& info)
{
    // Viewport edges are held to 0..10000, the range of the default full viewport {0, 0, 10000,
    // 10000}.
    auto clampPct = [](int& v) { v = std::clamp(v, 0, 10000); };
    clampPct(info.viewport.left);
    clampPct(info.viewport.top);
    clampPct(info.viewport.right);
    clampPct(info.viewport.bottom);
    info.transInDelay = clampSeconds(info.transInDelay);
    info.transInDuration = clampSeconds(info.transInDuration);
    info.onStageDuration = clampSeconds(info.onStageDuration);
    info.transOutDuration = clampSeconds(info.transOutDuration);
    // Any positive group size is a show: the compiler, the stage and the player
    // take groups of every size. Only a group without a picture is none.
    info.numImagesPerInterval = std::max(info.numImagesPerInterval, 1);
    info.numPositions = std::clamp(info.numPositions, 0, MaxPositions);
}

} // namespace corvala::compiler
