#pragma once

#include <cstdint>

namespace corvala::script {

// Pixel format codes of a display mode. They are stored in show parameters and
// archives as plain numbers, so the historical codes stay: 22 for a 24/32-bit
// desktop, 23 for a 16-bit one.
enum D3DFORMAT : std::uint32_t {
    D3DFMT_UNKNOWN = 0,
    D3DFMT_R8G8B8 = 20,
    D3DFMT_A8R8G8B8 = 21,
    D3DFMT_X8R8G8B8 = 22,
    D3DFMT_R5G6B5 = 23,
    D3DFMT_X1R5G5B5 = 24,
    D3DFMT_A1R5G5B5 = 25,
    D3DFMT_A4R4G4B4 = 26,
    D3DFMT_R3G3B2 = 27,
    D3DFMT_A8R3G3B2 = 29,
    D3DFMT_X4R4G4B4 = 30,
};

// One display mode: the unit of the mode list and of a show's full-screen mode.
// Passed by value and compared field by field.
struct D3DDISPLAYMODE {
    std::uint32_t Width = 0;
    std::uint32_t Height = 0;
    std::uint32_t RefreshRate = 0;
    std::uint32_t Format = D3DFMT_UNKNOWN;

    bool operator==(const D3DDISPLAYMODE&) const = default;
};

} // namespace corvala::script
