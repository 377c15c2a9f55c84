#pragma once

#include "engine/compiler/AutoShowTypes.h"
#include "engine/script/CentroidPositionType.h"
#include "engine/script/D3DDisplayMode.h"
#include "engine/script/Rect.h"

#include <array>
#include <vector>

namespace corvala::base {
class ByteArchive;
}

namespace corvala::compiler {

using base::ByteArchive;

// How a show animates its pictures: frame rate, grouping and timing, the
// transition effects allowed in each direction, the on-screen positions and their
// order, the picture size limit, and the display settings of the player.
class AutoShowParams {
public:
    using TransitionEffectType = AutoShowTypes::TransitionEffectType;
    using ImageQualityType = AutoShowTypes::ImageQualityType;
    using StaticScaleOptions = AutoShowTypes::StaticScaleOptions;
    using FramesPerSec = AutoShowTypes::FramesPerSec;
    using Percent = AutoShowTypes::Percent;
    using PositionSlot = AutoShowTypes::PositionSlot;

    static constexpr int MaxPositions = 9;
    // The layout version written at the start of the stored block.
    static constexpr int SerialVersion = 1;

    // A plain snapshot of every parameter.
    struct Info {
        Info();
        ImageQualityType imageQuality = AutoShowTypes::GoodQuality;
        FramesPerSec framesPerSec = AutoShowTypes::DEFAULT_FPS;
        Percent margin = 0;
        script::Rect viewport{0, 0, 10000, 10000};
        script::D3DDISPLAYMODE targetFsMode{1024, 768, 0, script::D3DFMT_R5G6B5};
        std::array<bool, AutoShowTypes::NumEffects> transInEffects{};
        float transInDelay = 4.0f;
        float transInDuration = 2.0f;
        int numImagesPerInterval = 1;
        bool transInFront = true;
        StaticScaleOptions staticScaleOptions;
        bool randomOrder = false;
        int numPositions = 1;
        std::array<script::CentroidPositionType, MaxPositions> positions{};
        float onStageDuration = 2.0f;
        std::array<bool, AutoShowTypes::NumEffects> transOutEffects{};
        float transOutDuration = 2.0f;
        bool repeatShow = true;
    };

    AutoShowParams();
    virtual ~AutoShowParams() = default;
    AutoShowParams(const AutoShowParams&) = default;
    AutoShowParams& operator=(const AutoShowParams&) = default;

    Info getInfo() const;
    void setInfo(const Info& info);

    ImageQualityType getImageQuality() const { return m_info.imageQuality; }
    void setImageQuality(ImageQualityType quality) { m_info.imageQuality = quality; }
    FramesPerSec getFramesPerSec() const { return m_info.framesPerSec; }
    void setFramesPerSec(const FramesPerSec& fps) { m_info.framesPerSec = fps; }
    Percent getMargin() const { return m_info.margin; }
    void setMargin(const Percent& margin) { m_info.margin = margin; }
    void getViewportAsPct(script::Rect& viewport) const { viewport = m_info.viewport; }
    void setViewportAsPct(const script::Rect& viewport) { m_info.viewport = viewport; }
    script::D3DDISPLAYMODE getTargetFsMode() const { return m_info.targetFsMode; }
    void setTargetFsMode(const script::D3DDISPLAYMODE& mode) { m_info.targetFsMode = mode; }

    bool hasTransInEffect(TransitionEffectType type) const { return flag(m_info.transInEffects, type); }
    void setTransInEffect(TransitionEffectType type, bool on) { setFlag(m_info.transInEffects, type, on); }
    bool hasTransOutEffect(TransitionEffectType type) const { return flag(m_info.transOutEffects, type); }
    void setTransOutEffect(TransitionEffectType type, bool on) { setFlag(m_info.transOutEffects, type, on); }

    float getTransInDelay() const { return m_info.transInDelay; }
    void setTransInDelay(float seconds) { m_info.transInDelay = seconds; }
    float getTransInDuration() const { return m_info.transInDuration; }
    void setTransInDuration(float seconds) { m_info.transInDuration = seconds; }
    float getOnStageDuration() const { return m_info.onStageDuration; }
    void setOnStageDuration(float seconds) { m_info.onStageDuration = seconds; }
    float getTransOutDuration() const { return m_info.transOutDuration; }
    void setTransOutDuration(float seconds) { m_info.transOutDuration = seconds; }

    int getNumImagesPerInterval() const { return m_info.numImagesPerInterval; }
    void setNumImagesPerInterval(int count) { m_info.numImagesPerInterval = count; }
    bool getTransInFront() const { return m_info.transInFront; }
    void setTransInFront(bool inFront) { m_info.transInFront = inFront; }
    bool getRandomOrder() const { return m_info.randomOrder; }
    void setRandomOrder(bool random) { m_info.randomOrder = random; }
    bool getRepeatShow() const { return m_info.repeatShow; }
    void setRepeatShow(bool repeat) { m_info.repeatShow = repeat; }
    const StaticScaleOptions& getStaticScaleOptions() const { return m_info.staticScaleOptions; }
    void setStaticScaleOptions(const StaticScaleOptions& options) { m_info.staticScaleOptions = options; }

    int getNumOrderedPositions() const { return static_cast<int>(m_positions.size()); }
    // The n-th ordered position, counting from 1.
    script::CentroidPositionType getPosition(const PositionSlot& n) const;
    const std::vector<script::CentroidPositionType>& getPositions() const { return m_positions; }
    // Appends a position; the list keeps at most nine, one per on-screen position.
    void addPosition(script::CentroidPositionType position);
    void clearAllPositions();
    void updatePosParams();

    // Stores or loads the parameter block (105 + 4n bytes). Loading checks the
    // block: a truncated one is refused (false) and leaves this object unchanged;
    // values a damaged block holds out of their ranges are clamped into them.
    virtual bool Serialize(ByteArchive& ar);

    // Brings every field into the range the show relies on (used after loading).
    static void clampInfo(Info& info);
    // Sets the ranged fields from raw stored numbers, clamped into their ranges
    // first: a damaged block may hold values the ranged types must never see.
    static void setRangedFields(Info& info, int quality, int fps, int margin);

private:
    static bool flag(const std::array<bool, AutoShowTypes::NumEffects>& flags, TransitionEffectType type)
    {
        return type >= 0 && type < AutoShowTypes::NumEffects && flags[static_cast<std::size_t>(type)];
    }
    static void setFlag(std::array<bool, AutoShowTypes::NumEffects>& flags, TransitionEffectType type, bool on)
    {
        if (type >= 0 && type < AutoShowTypes::NumEffects) {
            flags[static_cast<std::size_t>(type)] = on;
        }
    }
    void store(ByteArchive& ar) const;
    bool load(ByteArchive& ar);

    Info m_info;
    std::vector<script::CentroidPositionType> m_positions;
};

} // namespace corvala::compiler
