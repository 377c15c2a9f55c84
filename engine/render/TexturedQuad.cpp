/*
 * Keeps six screen vertices for two triangles covering a rectangle, with a fixed depth, texture
 * coordinates spanning the whole texture and a black colour whose alpha setAlpha changes. setRect
 * rebuilds the positions and translate shifts them.
 */
#include "engine/render/TexturedQuad.h"

#include <cstdint>

namespace corvala::render {

TexturedQuad::TexturedQuad(float x, float y, float w, float h) : m_x(x), m_y(y), m_w(w), m_h(h)
{
    // The texture corners follow the same order as the position corners in setRect, so each
    // triangle maps its half of the full texture.
    static const float uv[vertexCount][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < vertexCount; ++i) {
        m_vertices[i].z = 0.5f;
        m_vertices[i].rhw = 1.0f;
        m_vertices[i].diffuse = 0xFF000000;
        m_vertices[i].u = uv[i][0];
        m_vertices[i].v = uv[i][1];
    }
    setRect(x, y, w, h);
}

void TexturedQuad::setAlpha(int alpha)
{
    // Alpha is clamped to 0..255: 300 becomes 255 and -5 becomes 0.
    const std::uint32_t a = static_cast<std::uint32_t>(alpha < 0 ? 0 : (alpha > 255 ? 255 : alpha));
    for (ScreenVertex& v : m_vertices) {
        v.diffuse = a << 24;
    }
}

void TexturedQuad::setRect(float x, float y, float w, float h)
{
    m_x = x;
    m_y = y;
    m_w = w;
    m_h = h;
    const float l = x - 0.5f;
    const float t = y - 0.5f;
    // Example: setRect(0, 0, 4, 4) puts the left and top edges at -0.5 and the right and bottom
    // edges at 2.5.
    const float r = l + w - 1.0f;
    const float b = t + h - 1.0f;
    const float corners[vertexCount][2] = {{l, t}, {r, t}, {r, b}, {l, t}, {r, b}, {l, b}};
    for (int i = 0; i < vertexCount; ++i) {
        m_vertices[i].x = corners[i][0];
        m_vertices[i].y = corners[i][1];
    }
}

void TexturedQuad::translate(float dx, float dy)
{
    m_x += dx;
    // Moves relative to the current rectangle; a later setRect replaces the position outright.
    m_y += dy;
    for (ScreenVertex& v : m_vertices) {
        v.x += dx;
        v.y += dy;
    }
}

} // namespace corvala::render
