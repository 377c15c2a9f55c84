/*
 * Two pixel transforms on RGBA buffers of four bytes a pixel. applyOrientation maps each
 * destination pixel back to its source pixel through sourceOf. resamplePicture is separable: it
 * builds a table of fixed-point weights for each axis with contributorsFor, filters every source
 * row to the new width into a thread-local buffer, then combines those rows vertically into the
 * output. Both passes round their 14-bit fixed-point sums back to bytes with toByte.
 */
#include "engine/render/PictureTransforms.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace corvala::render {

namespace {

std::uint32_t pixelAt(const PixelBuffer& p, int x, int y)
{
    std::uint32_t value;
    // Copies four bytes rather than casting, since the byte vector promises no alignment for
    // uint32_t; the index is widened before multiplying so a large picture cannot overflow int.
    std::memcpy(&value, p.rgba.data() + (static_cast<std::size_t>(y) * p.width + x) * 4, 4);
    return value;
}

// Source pixel of destination pixel (x, y) for each orientation; w, h are the
// source's size.
void sourceOf(int orientation, int x, int y, int w, int h, int& sx, int& sy)
{
    // Example, orientation 6 on a 4x3 source (output 3x4): destination (0,0) reads source (0,2),
    // the bottom-left, and (2,0) reads (0,0), so the picture turns a quarter clockwise.
    switch (orientation) {
    case 2:
        sx = w - 1 - x;
        sy = y;
        break;
    case 3:
        sx = w - 1 - x;
        sy = h - 1 - y;
        break;
    case 4:
        sx = x;
        sy = h - 1 - y;
        break;
    case 5:
        sx = y;
        sy = x;
        break;
    case 6:
        sx = y;
        sy = h - 1 - x;
        break;
    case 7:
        sx = w - 1 - y;
        sy = h - 1 - x;
        break;
    case 8:
        sx = w - 1 - y;
        sy = x;
        break;
    default:
        sx = x;
        sy = y;
        break;
    }
}

// One output sample: the first source index and its fixed-point weights.
struct Contributors {
    std::vector<int> first;
    std::vector<int> count;
    std::vector<std::int32_t> weights; // count[i] weights per output, at offset i * maxTaps
    // The stride of weights: the most source pixels any output sample can take.
    int maxTaps = 0;
};

constexpr int weightBits = 14;
constexpr std::int32_t weightOne = 1 << weightBits;

Contributors contributorsFor(int inSize, int outSize)
{
    Contributors c;
    const double scale = static_cast<double>(outSize) / inSize;
    // Shrinking widens the triangle to the reduction so every source pixel contributes; enlarging
    // keeps a radius of one, which is linear interpolation. Example: 1000 to 250 gives scale 0.25,
    // radius 4 and 9 taps.
    const double radius = scale < 1.0 ? 1.0 / scale : 1.0;
    c.maxTaps = static_cast<int>(std::ceil(radius)) * 2 + 1;
    c.first.resize(static_cast<std::size_t>(outSize));
    c.count.resize(static_cast<std::size_t>(outSize));
    c.weights.assign(static_cast<std::size_t>(outSize) * c.maxTaps, 0);
    std::vector<double> raw(static_cast<std::size_t>(c.maxTaps));
    for (int o = 0; o < outSize; ++o) {
        // Pixel centres sit at half integers: output 0 of 1000 to 250 lands at 1.5, so its window
        // starts at -2.5, is clamped to 0, and taps 0 to 5 get raw weights 0.625, 0.875, 0.875,
        // 0.625, 0.375 and 0.125.
        const double centre = (o + 0.5) / scale - 0.5;
        int left = static_cast<int>(std::ceil(centre - radius));
        int right = static_cast<int>(std::floor(centre + radius));
        left = std::max(left, 0);
        right = std::min(right, inSize - 1);
        // Keeps the span within its maxTaps slot so it cannot spill into the next output's
        // weights.
        if (right - left + 1 > c.maxTaps) {
            right = left + c.maxTaps - 1;
        }
        if (right < left) { // far outside after clamping: take the nearest edge pixel
            left = right = std::clamp(static_cast<int>(std::lround(centre)), 0, inSize - 1);
        }
        double total = 0.0;
        for (int i = left; i <= right; ++i) {
            const double w = std::max(0.0, 1.0 - std::abs(i - centre) / radius);
            raw[static_cast<std::size_t>(i - left)] = w;
            total += w;
        }
        const int n = right - left + 1;
        std::int32_t* out = c.weights.data() + static_cast<std::size_t>(o) * c.maxTaps;
        std::int32_t sum = 0;
        for (int i = 0; i < n; ++i) {
            // Normalised so the weights sum to one; if every raw weight is zero, the first tap
            // takes it all.
            const double w = total > 0.0 ? raw[static_cast<std::size_t>(i)] / total : (i == 0 ? 1.0 : 0.0);
            // With weightOne at 16384, the 0.625 of the example becomes 0.625 / 3.5 * 16384,
            // rounded to 2926.
            out[i] = static_cast<std::int32_t>(std::lround(w * weightOne));
            sum += out[i];
        }
        // Rounding must not brighten or darken: the largest weight takes the rest.
        out[std::max_element(out, out + n) - out] += weightOne - sum;
        c.first[static_cast<std::size_t>(o)] = left;
        c.count[static_cast<std::size_t>(o)] = n;
    }
    return c;
}

inline std::uint8_t toByte(std::int32_t acc)
{
    // Adding half a unit before the shift rounds to nearest: 255 * 16384 + 8192 shifts down to
    // 255.
    const std::int32_t v = (acc + (weightOne >> 1)) >> weightBits;
    return static_cast<std::uint8_t>(std::clamp(v, 0, 255));
}

} // namespace

PixelBuffer applyOrientation(PixelBuffer source, int orientation)
{
    // Taken by value, so these cases hand back the buffer they were given, moved out on return.
    if (orientation < 2 || orientation > 8 || source.empty()) {
        return source;
    }
    // Orientations 5 to 8 include a quarter turn, so width and height trade places.
    const bool swap = orientation >= 5;
    PixelBuffer out;
    out.allocate(swap ? source.height : source.width, swap ? source.width : source.height);
    for (int y = 0; y < out.height; ++y) {
        std::uint8_t* row = out.rgba.data() + static_cast<std::size_t>(y) * out.width * 4;
        for (int x = 0; x < out.width; ++x) {
            int sx = 0, sy = 0;
            sourceOf(orientation, x, y, source.width, source.height, sx, sy);
            const std::uint32_t pixel = pixelAt(source, sx, sy);
            std::memcpy(row + static_cast<std::size_t>(x) * 4, &pixel, 4);
        }
    }
    return out;
}

PixelBuffer resamplePicture(const PixelBuffer& source, int width, int height)
{
    PixelBuffer out;
    if (source.empty() || width <= 0 || height <= 0) {
        return out;
    }
    // Same size: a plain copy of the source, with no filtering.
    if (width == source.width && height == source.height) {
        return source;
    }
    // Rows first: every source row is reduced to the output width, then columns.
    const Contributors horizontal = contributorsFor(source.width, width);
    const Contributors vertical = contributorsFor(source.height, height);
    // Holds the horizontally reduced picture, width x source.height pixels; for example 8000x6000
    // to 2000x1500 needs 2000 * 6000 * 4 = 48,000,000 bytes.
    thread_local PixelBytes rows; // kept between pictures, as the decoding buffer is
    rows.resize(static_cast<std::size_t>(width) * source.height * 4);
    for (int y = 0; y < source.height; ++y) {
        const std::uint8_t* in = source.rgba.data() + static_cast<std::size_t>(y) * source.width * 4;
        std::uint8_t* dst = rows.data() + static_cast<std::size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x) {
            const std::int32_t* w = horizontal.weights.data() + static_cast<std::size_t>(x) * horizontal.maxTaps;
            const std::uint8_t* p = in + static_cast<std::size_t>(horizontal.first[static_cast<std::size_t>(x)]) * 4;
            std::int32_t acc[4] = {0, 0, 0, 0};
            for (int t = 0; t < horizontal.count[static_cast<std::size_t>(x)]; ++t, p += 4) {
                for (int ch = 0; ch < 4; ++ch) {
                    acc[ch] += p[ch] * w[t];
                }
            }
            for (int ch = 0; ch < 4; ++ch) {
                dst[x * 4 + ch] = toByte(acc[ch]);
            }
        }
    }
    out.allocate(width, height);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    // One int32 accumulator for each byte of an output row, cleared for every row; 255 times a
    // full weight of 16384 fits with ample room.
    std::vector<std::int32_t> acc(rowBytes);
    for (int y = 0; y < height; ++y) {
        std::fill(acc.begin(), acc.end(), 0);
        const std::int32_t* w = vertical.weights.data() + static_cast<std::size_t>(y) * vertical.maxTaps;
        const int first = vertical.first[static_cast<std::size_t>(y)];
        for (int t = 0; t < vertical.count[static_cast<std::size_t>(y)]; ++t) {
            const std::uint8_t* in = rows.data() + static_cast<std::size_t>(first + t) * rowBytes;
            const std::int32_t weight = w[t];
            for (std::size_t i = 0; i < rowBytes; ++i) {
                acc[i] += in[i] * weight;
            }
        }
        std::uint8_t* dst = out.rgba.data() + static_cast<std::size_t>(y) * rowBytes;
        for (std::size_t i = 0; i < rowBytes; ++i) {
            dst[i] = toByte(acc[i]);
        }
    }
    // As with the decoder's scratch buffer, a buffer grown above 64 MiB is freed rather than kept
    // for the next picture.
    if (rows.capacity() > (std::size_t{64} << 20)) {
        PixelBytes().swap(rows);
    }
    return out;
}

} // namespace corvala::render
