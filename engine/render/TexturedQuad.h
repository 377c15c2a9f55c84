#pragma once

#include "engine/render/ScreenVertex.h"

#include <array>

namespace corvala::render {

// The two triangles a picture is drawn with. A quad of nominal size w x h spans
// w - 1 by h - 1 pixels (its corners sit half a pixel off the pixel centres),
// which is also the step the background tiles advance by.
class TexturedQuad {
public:
    TexturedQuad(float x, float y, float w, float h);
    // Black with this alpha on every vertex.
    void setAlpha(int alpha);
    void setRect(float x, float y, float w, float h);
    void translate(float dx, float dy);
    const ScreenVertex* getVertices() const { return m_vertices.data(); }
    static constexpr int vertexCount = 6;

private:
    std::array<ScreenVertex, vertexCount> m_vertices;
    float m_x, m_y, m_w, m_h;
};

} // namespace corvala::render
