#pragma once

#include "engine/compiler/AutoShowTypes.h"
#include "engine/script/D3DDisplayMode.h"

#include <QString>

#include <optional>
#include <vector>

namespace corvala::app {
class ProjectDoc;
}

namespace corvala::gui {

// What the user changed on the Performance page. A control the user never
// touched holds nothing and is never written: a show at 45 frames per second
// keeps its 45 when only the quality changes, although the animation bar can
// only say 30, 40, 50, 60 or 70.
struct PerformanceChoice {
    std::optional<compiler::AutoShowTypes::ImageQualityType> quality;
    std::optional<int> barPosition; // 1..5
    std::optional<script::D3DDISPLAYMODE> mode;

    bool empty() const { return !quality && !barPosition && !mode; }
    // Writes each chosen value that differs from the project's (all four fields
    // of the mode, refresh rate included).
    void apply(app::ProjectDoc& doc) const;
};

namespace performance {

inline constexpr int BarMin = 1;
inline constexpr int BarMax = 5;

int framesPerSecond(int barPosition);
// The first position whose rate reaches fps; above 70 the bar stays at current.
int barPosition(int fps, int current);
// The entry with the target's width, height and format (the refresh rate is not
// compared); -1 when none has them.
int modeIndex(const std::vector<script::D3DDISPLAYMODE>& modes, const script::D3DDISPLAYMODE& target);
// Entry index, or nothing for an index outside the list: with no match the list
// selects nothing, and the show keeps its mode instead of an all-zero one.
std::optional<script::D3DDISPLAYMODE> modeAt(const std::vector<script::D3DDISPLAYMODE>& modes, int index);
// "%i x %i x %i bits per pixel".
QString modeText(const script::D3DDISPLAYMODE& mode);

} // namespace performance
} // namespace corvala::gui
