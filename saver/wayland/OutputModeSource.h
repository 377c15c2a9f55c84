#pragma once

#include "engine/render/DisplayModeSource.h"

#include <vector>

namespace corvala::saver {

// The display modes of the output a show plays on, as the compositor listed
// them: on a Wayland session they come from the compositor, not from XRandR
// (whose X server, where there is one, knows only its own virtual screens).
class OutputModeSource final : public render::DisplayModeSource {
public:
    OutputModeSource(script::D3DDISPLAYMODE current, std::vector<script::D3DDISPLAYMODE> modes)
        : m_current(current), m_modes(std::move(modes))
    {
    }
    bool getCurrentMode(script::D3DDISPLAYMODE& mode) override
    {
        mode = m_current;
        return m_current.Width != 0;
    }
    std::vector<script::D3DDISPLAYMODE> enumerateModes() override { return m_modes; }

private:
    script::D3DDISPLAYMODE m_current;
    std::vector<script::D3DDISPLAYMODE> m_modes;
};

} // namespace corvala::saver
