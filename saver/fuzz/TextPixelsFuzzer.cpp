// Lines of any bytes drawn into an area of any small size: the first byte gives
// the area's width, the second its height, the third's low bit the alignment;
// the rest are the lines, split at newlines. The area is exactly its pixels, so
// the sanitizers see any write outside it; what is drawn must be covered by the
// box the drawing reports.

#include "saver/TextPixels.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace corvala::saver;
    if (size < 3) {
        return 0;
    }
    const int width = data[0];
    const int height = data[1];
    const auto alignment = (data[2] & 1) != 0 ? TextScreen::Centred : TextScreen::TopLeft;
    std::vector<std::string> lines(1);
    for (std::size_t i = 3; i < size; ++i) {
        if (data[i] == '\n') {
            lines.emplace_back();
        } else {
            lines.back() += static_cast<char>(data[i]);
        }
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const PixelArea area{pixels.data(), width, height, width};
    const corvala::script::Rect box = drawTextPixels(area, lines, 0xFFFFFF, alignment);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool inside = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
            if (pixels[static_cast<std::size_t>(y * width + x)] != 0 && !inside) {
                std::abort();
            }
        }
    }
    return 0;
}
