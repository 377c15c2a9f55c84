/*
 * Renders the icon by sampling a colour function on a 128-unit square, several points per output
 * pixel, and averaging those samples weighted by alpha into 0xAARRGGBB values. colourAt picks each
 * sample's colour by testing layers from front to back: the play mark's disc, then the outside of
 * the outer rounded rectangle, the frame band, the border, two ellipses, a circle and finally a
 * vertical gradient. The helpers are pure geometry, so the output depends only on size.
 */
#include "stub/SetupIcon.h"

#include <algorithm>
#include <cmath>

namespace corvala::stub {

namespace {

// Channels stay as doubles on 0 to 255, with alpha on 0 to 1, so samples can be summed before any
// rounding.
struct Colour {
    double a, r, g, b;
};

constexpr Colour rgb(std::uint32_t value)
{
    return {1.0, double((value >> 16) & 0xFF), double((value >> 8) & 0xFF), double(value & 0xFF)};
}

// The point is clamped into the rectangle shrunk by radius; along the straight edges the distance
// is zero, and near a corner it is measured against the radius. For example, (6,10) against left
// 6, top 10, radius 8 clamps to (14,18), about 11.3 away, so the corner is cut.
bool inRoundedRect(double x, double y, double left, double top, double width, double height, double radius)
{
    if (x < left || y < top || x > left + width || y > top + height) {
        return false;
    }
    const double cx = std::clamp(x, left + radius, left + width - radius);
    const double cy = std::clamp(y, top + radius, top + height - radius);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

// Offsets are divided by the radii, turning the ellipse into a unit circle test.
bool inEllipse(double x, double y, double cx, double cy, double rx, double ry)
{
    const double dx = (x - cx) / rx;
    const double dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.0;
}

// std::hypot would take the C library's hypot of version 2.35, newer than any
// other symbol the installer needs; these distances are small.
double distance(double dx, double dy)
{
    return std::sqrt(dx * dx + dy * dy);
}

// The icon on a 128-unit square, the same drawing as desktop/corvala.svg.
Colour colourAt(double x, double y)
{
    // The play mark lies over the frame's corner.
    const double play = distance(x - 96, y - 96);
    // Within 26 units of (96,96) the mark hides everything beneath it; the ring from 22 to 26 and
    // the triangle take one colour, the rest of the disc the other.
    if (play <= 26) {
        // The triangle's back edge is at x=89, where half its height is (109-89)*12/20 = 12, so y
        // runs 84 to 108; it narrows to a point at x=109.
        const bool inTriangle = x >= 89 && x <= 109 && std::abs(y - 96) <= (109 - x) * 12.0 / 20.0;
        return play > 22 || inTriangle ? rgb(0xFFFFFF) : rgb(0xD9482B);
    }
    // Fully transparent, so the sample adds nothing to the weighted sums below.
    if (!inRoundedRect(x, y, 6, 10, 116, 96, 8)) {
        return {0, 0, 0, 0};
    }
    if (!inRoundedRect(x, y, 10, 14, 108, 88, 4)) {
        return rgb(0x5A4330);
    }
    if (x < 14 || x > 114 || y < 18 || y > 98) {
        return rgb(0xF4EAD8);
    }
    if (inEllipse(x, y, 100, 110, 46, 30)) {
        return rgb(0x2F7D37);
    }
    if (inEllipse(x, y, 40, 104, 56, 34)) {
        return rgb(0x3F9A46);
    }
    if (distance(x - 88, y - 40) <= 11) {
        return rgb(0xFFD23C);
    }
    // t is 0 at y=18 and 1 at y=98, the inner square's top and bottom, so the gradient spans
    // exactly that area.
    const double t = (y - 18) / 80;
    const Colour top = rgb(0x3F8FD8);
    const Colour bottom = rgb(0xA8D4F5);
    return {1.0, top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t, top.b + (bottom.b - top.b) * t};
}

} // namespace

std::vector<std::uint32_t> SetupIcon::pixels(int size)
{
    // Four by four samples a pixel smooth the edges at the small sizes.
    constexpr int Samples = 4;
    // unit maps pixels onto the 128-unit square; at size 32 it is 4, and one pixel's samples fall
    // at offsets 0.5, 1.5, 2.5 and 3.5 units.
    std::vector<std::uint32_t> out(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    const double unit = 128.0 / size;
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            Colour sum{0, 0, 0, 0};
            for (int sy = 0; sy < Samples; ++sy) {
                for (int sx = 0; sx < Samples; ++sx) {
                    const Colour c = colourAt((px + (sx + 0.5) / Samples) * unit, (py + (sy + 0.5) / Samples) * unit);
                    // Colours are summed weighted by alpha, so transparent samples do not darken
                    // edges; dividing by the alpha sum afterwards gives straight colour.
                    sum = {sum.a + c.a, sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a};
                }
            }
            const double count = Samples * Samples;
            const auto channel = [&](double v) {
                // A pixel that no sample covered gets colour 0 instead of a division by zero.
                return static_cast<std::uint32_t>(std::lround(sum.a > 0 ? v / sum.a : 0.0));
            };
            // Alpha is the covered share: 8 opaque samples of 16 give 127.5, rounded to 128.
            const auto alpha = static_cast<std::uint32_t>(std::lround(sum.a / count * 255));
            out[static_cast<std::size_t>(py * size + px)] =
                alpha << 24 | channel(sum.r) << 16 | channel(sum.g) << 8 | channel(sum.b);
        }
    }
    return out;
}

} // namespace corvala::stub
