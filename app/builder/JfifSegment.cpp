#include "app/builder/JfifSegment.h"

#include <algorithm>
#include <array>

namespace corvala::app {

namespace {

constexpr std::array<std::uint8_t, 2> startOfImage{0xFF, 0xD8};
// APP0 marker, length 16 (counting itself), "JFIF\0", version 1.01, units 0,
// density 1 x 1, thumbnail 0 x 0.
constexpr std::array<std::uint8_t, 18> jfifSegment{0xFF, 0xE0, 0x00, 0x10, 'J',  'F',  'I',  'F',  0x00,
                                                   0x01, 0x01, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00};
// What identifies the segment: the marker, any length, then the name.
constexpr std::size_t nameAt = 4;
constexpr std::size_t nameSize = 5;

bool hasJfifSegment(const std::vector<std::uint8_t>& jpeg)
{
    const std::size_t at = startOfImage.size();
    return jpeg.size() >= at + nameAt + nameSize && jpeg[at] == 0xFF && jpeg[at + 1] == 0xE0 &&
           std::equal(jfifSegment.begin() + nameAt, jfifSegment.begin() + nameAt + nameSize,
                      jpeg.begin() + static_cast<std::ptrdiff_t>(at + nameAt));
}

} // namespace

void addJfifSegment(std::vector<std::uint8_t>& jpeg)
{
    if (jpeg.size() < startOfImage.size() || !std::equal(startOfImage.begin(), startOfImage.end(), jpeg.begin()) ||
        hasJfifSegment(jpeg)) {
        return;
    }
    jpeg.insert(jpeg.begin() + static_cast<std::ptrdiff_t>(startOfImage.size()), jfifSegment.begin(),
                jfifSegment.end());
}

} // namespace corvala::app
