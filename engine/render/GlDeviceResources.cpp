#include "engine/render/GlApi.h"
#include "engine/render/GlDevice.h"

// What a device makes once its context is current, and lets go of before the
// context goes: the same on every platform, whatever opened the context.

namespace corvala::render {

bool GlDevice::createResources()
{
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    m_maxTextureSize = maxSize;
    // GLES 3, the GLES 2 extension, or a desktop context's own (Windows).
    m_npotTextures = glVersionTimesTen() >= 30 || hasGlExtension("GL_OES_texture_npot") ||
                     hasGlExtension("GL_ARB_texture_non_power_of_two");
    m_program = ScreenVertexProgram::create();
    if (!m_program) {
        return false;
    }
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &m_whiteTexture);
    glBindTexture(GL_TEXTURE_2D, m_whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

void GlDevice::releaseResources()
{
    if (makeCurrent()) {
        collectRetiredTextures();
        if (m_program) {
            m_program->destroy();
        }
        if (m_whiteTexture != 0) {
            glDeleteTextures(1, &m_whiteTexture);
        }
    }
    m_whiteTexture = 0;
    m_program.reset();
}

} // namespace corvala::render
