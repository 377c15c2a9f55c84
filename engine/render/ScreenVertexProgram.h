#pragma once

#include "engine/render/ScreenVertex.h"

#include <memory>

namespace corvala::render {

// The one shader pair the camera draws with. Vertices are in render-target pixels
// with pixel centres on whole numbers (the convention the quads and the tiling
// step are built on), y growing downwards; the shader shifts them by half a pixel
// onto GL's centres. Colour comes from the texture alone; the opacity is the
// texture's alpha times the vertex colour's alpha.
class ScreenVertexProgram {
public:
    enum class Primitive { Triangles, Lines };

    static std::unique_ptr<ScreenVertexProgram> create();
    // The GL program belongs to its device's context, which deletes it (destroy)
    // or takes it along when the context goes.
    ~ScreenVertexProgram() = default;
    void destroy();
    ScreenVertexProgram(const ScreenVertexProgram&) = delete;
    ScreenVertexProgram& operator=(const ScreenVertexProgram&) = delete;

    // Binds the program for a render target of this size.
    void use(int targetWidth, int targetHeight);
    // Draws from client memory with the texture on unit 0.
    void draw(Primitive primitive, const ScreenVertex* vertices, int count, unsigned texture);

private:
    ScreenVertexProgram() = default;

    unsigned m_program = 0;
    int m_targetSizeLocation = -1;
    int m_textureLocation = -1;
};

} // namespace corvala::render
