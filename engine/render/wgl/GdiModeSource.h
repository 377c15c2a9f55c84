#pragma once

#include "engine/render/DisplayModeSource.h"

namespace corvala::render {

// Modes of the primary display, as the system lists them (EnumDisplaySettings),
// each in the format of its colour depth. Holds no state.
class GdiModeSource final : public DisplayModeSource {
public:
    bool getCurrentMode(script::D3DDISPLAYMODE& mode) override;
    std::vector<script::D3DDISPLAYMODE> enumerateModes() override;
    // The format code of a colour depth: 16 -> 23, 15 -> 24, others -> 22.
    static std::uint32_t formatForDepth(unsigned depth);
};

} // namespace corvala::render
