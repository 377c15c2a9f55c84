/*
 * Writes a PerformanceChoice into the project and converts between animation bar positions and
 * frame rates, and between display modes and their list entries. apply calls a project setter only
 * for a field that holds a value and only when that value differs from the project's.
 */
#include "app/gui/rules/PerformanceChoice.h"

#include "app/project/ProjectDoc.h"
#include "engine/render/RenderEngine.h"

#include <algorithm>

namespace corvala::gui {

void PerformanceChoice::apply(app::ProjectDoc& doc) const
{
    if (quality && *quality != doc.getImageQuality()) {
        doc.setImageQuality(*quality);
    }
    if (barPosition) {
        const int fps = performance::framesPerSecond(*barPosition);
        if (fps != doc.getFramesPerSec()) {
            doc.setFramesPerSec(fps);
        }
    }
    if (mode && !(*mode == doc.getTargetFsMode())) {
        doc.setTargetFsMode(*mode);
    }
}

namespace performance {

int framesPerSecond(int barPosition)
{
    // Positions 1 to 5 give 30 to 70 frames per second; a position outside them is clamped first,
    // so 0 gives 30 and 9 gives 70.
    return 20 + 10 * std::clamp(barPosition, BarMin, BarMax);
}

int barPosition(int fps, int current)
{
    // A rate of 45 stops at position 3 (50 per second); 75 passes every position and keeps
    // current.
    for (int p = BarMin; p <= BarMax; ++p) {
        if (fps <= framesPerSecond(p)) {
            return p;
        }
    }
    return current;
}

int modeIndex(const std::vector<script::D3DDISPLAYMODE>& modes, const script::D3DDISPLAYMODE& target)
{
    const auto it = std::find_if(modes.begin(), modes.end(), [&target](const script::D3DDISPLAYMODE& m) {
        return m.Width == target.Width && m.Height == target.Height && m.Format == target.Format;
    });
    // The first matching entry wins when several share width, height and format.
    return it == modes.end() ? -1 : static_cast<int>(it - modes.begin());
}

std::optional<script::D3DDISPLAYMODE> modeAt(const std::vector<script::D3DDISPLAYMODE>& modes, int index)
{
    if (index < 0 || index >= static_cast<int>(modes.size())) {
        return std::nullopt;
    }
    return modes[static_cast<std::size_t>(index)];
}

QString modeText(const script::D3DDISPLAYMODE& mode)
{
    // The bit depth comes from the render engine's reading of the mode's format.
    return QStringLiteral("%1 x %2 x %3 bits per pixel")
        .arg(mode.Width)
        .arg(mode.Height)
        .arg(render::RenderEngine::getBitsPerPixel(mode.Format));
}

} // namespace performance
} // namespace corvala::gui
