#pragma once

#include "engine/script/D3DDisplayMode.h"

#include <vector>

namespace corvala::render {

// Where display modes come from: the desktop's current mode and every mode the
// display offers, in its own order. The render engine reads XRandR by default;
// tests install their own list.
class DisplayModeSource {
public:
    virtual ~DisplayModeSource() = default;
    // False when there is no desktop to ask (no display).
    virtual bool getCurrentMode(script::D3DDISPLAYMODE& mode) = 0;
    virtual std::vector<script::D3DDISPLAYMODE> enumerateModes() = 0;
};

} // namespace corvala::render
