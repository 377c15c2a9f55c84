#pragma once

#include <cstddef>
#include <cstdint>

namespace corvala::render {

// The layout of every quad and line vertex the camera draws: a position already
// in render-target pixels (x, y, z and a reciprocal w that is always 1), an ARGB
// colour of which only the alpha counts, and a texture coordinate. 28 bytes.
struct ScreenVertex {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float rhw = 1.0f;
    std::uint32_t diffuse = 0xFFFFFFFF;
    float u = 0.0f;
    float v = 0.0f;
};

// The vertex format code the layout was known by (xyz + rhw, diffuse, one
// texture coordinate); kept for whoever stores or compares it.
inline constexpr std::uint32_t screenVertexFormat = 0x144;

static_assert(sizeof(ScreenVertex) == 28);
static_assert(offsetof(ScreenVertex, diffuse) == 16);
static_assert(offsetof(ScreenVertex, u) == 20);

} // namespace corvala::render
