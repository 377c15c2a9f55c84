#pragma once

#include "engine/script/Rect.h"
#include "saver/TextScreen.h"

#include <cstdint>
#include <string>
#include <vector>

namespace corvala::saver {

// 32-bit pixels, 0x00RRGGBB (XRGB8888, a Wayland buffer's layout), stride
// pixels from one row's start to the next.
struct PixelArea {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
};

// Draws the lines of a text screen with the built-in fixed font onto pixels that
// are black already (a fresh buffer), placed as every text screen places them,
// cut to the area. Returns the part of the area the lines cover, empty when none
// of them shows.
script::Rect drawTextPixels(const PixelArea& area, const std::vector<std::string>& lines, std::uint32_t colour,
                            TextScreen::Alignment alignment);

} // namespace corvala::saver
