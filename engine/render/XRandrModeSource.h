#pragma once

#include "engine/render/DisplayModeSource.h"

namespace corvala::render {

// Modes of the X server named by $DISPLAY, through XRandR: the modes of the
// primary output (else the first connected one), each in the format of the root
// window's depth. A display connection is opened for each query and closed again,
// so the source holds no state and is safe to keep for the process's lifetime.
class XRandrModeSource final : public DisplayModeSource {
public:
    bool getCurrentMode(script::D3DDISPLAYMODE& mode) override;
    std::vector<script::D3DDISPLAYMODE> enumerateModes() override;
    // The format code of an X visual depth: 16 -> 23, 15 -> 24, others -> 22.
    static std::uint32_t formatForDepth(int depth);
};

} // namespace corvala::render
