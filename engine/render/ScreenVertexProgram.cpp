/*
 * Builds and drives the single GLES 2 shader program that draws ScreenVertex triangles and lines.
 * create compiles both shaders, binds three fixed attribute slots before linking, caches the
 * uniform locations, and returns null if compiling or linking fails. use binds the program and
 * sets the target size and sampler unit. draw then points the attributes at client memory and
 * issues one glDrawArrays.
 */
#include "engine/render/ScreenVertexProgram.h"

#include "engine/render/GlApi.h"

#include <cstdint>

namespace corvala::render {

namespace {

// These slots are fixed at link time, so draw can enable and point them without querying the
// program.
constexpr GLuint positionAttribute = 0;
constexpr GLuint colorAttribute = 1;
constexpr GLuint uvAttribute = 2;

// GLSL ES 1.00 named outright: a GLES 2 context reads it as its own, and a
// desktop context (Windows drivers without a GLES profile) reads it through
// ARB_ES2_compatibility instead of as desktop GLSL 1.10, which has no precision
// statements.
const char* const vertexSource = R"(#version 100
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_uv;
uniform vec2 u_targetSize;
varying vec2 v_uv;
varying float v_alpha;
void main() {
    vec2 p = (a_position.xy + 0.5) / u_targetSize;
    gl_Position = vec4(p.x * 2.0 - 1.0, 1.0 - p.y * 2.0, 0.0, 1.0);
    v_uv = a_uv;
    v_alpha = a_color.a;
}
)";

// The vertex alpha scales the texture's own alpha: a vertex alpha of 0x80 roughly halves the
// opacity, while colour comes from the texture alone.
const char* const fragmentSource = R"(#version 100
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_uv;
varying float v_alpha;
void main() {
    vec4 t = texture2D(u_texture, v_uv);
    gl_FragColor = vec4(t.rgb, t.a * v_alpha);
}
)";

// Returns 0 after deleting the shader when compiling fails; no info log is read.
GLuint compile(GLenum type, const char* source)
{
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

std::unique_ptr<ScreenVertexProgram> ScreenVertexProgram::create()
{
    const GLuint vertexShader = compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragmentShader = compile(GL_FRAGMENT_SHADER, fragmentSource);
    // The object exists before linking so the uniform locations can be stored straight into it; it
    // is discarded if m_program stays 0.
    std::unique_ptr<ScreenVertexProgram> program(new ScreenVertexProgram());
    if (vertexShader != 0 && fragmentShader != 0) {
        const GLuint name = glCreateProgram();
        glAttachShader(name, vertexShader);
        glAttachShader(name, fragmentShader);
        // Attribute bindings take effect only at link time, so they must come before
        // glLinkProgram.
        glBindAttribLocation(name, positionAttribute, "a_position");
        glBindAttribLocation(name, colorAttribute, "a_color");
        glBindAttribLocation(name, uvAttribute, "a_uv");
        glLinkProgram(name);
        GLint ok = GL_FALSE;
        glGetProgramiv(name, GL_LINK_STATUS, &ok);
        if (ok == GL_TRUE) {
            program->m_program = name;
            program->m_targetSizeLocation = glGetUniformLocation(name, "u_targetSize");
            program->m_textureLocation = glGetUniformLocation(name, "u_texture");
        } else {
            glDeleteProgram(name);
        }
    }
    // Shaders are deleted whatever the outcome; GL keeps attached ones until their program is
    // deleted.
    if (vertexShader != 0) {
        glDeleteShader(vertexShader);
    }
    if (fragmentShader != 0) {
        glDeleteShader(fragmentShader);
    }
    return program->m_program != 0 ? std::move(program) : nullptr;
}

void ScreenVertexProgram::destroy()
{
    if (m_program != 0) {
        glDeleteProgram(m_program);
        m_program = 0;
    }
}

void ScreenVertexProgram::use(int targetWidth, int targetHeight)
{
    glUseProgram(m_program);
    // A zero or negative size becomes 1, so the shader's division by u_targetSize never divides by
    // zero.
    glUniform2f(m_targetSizeLocation, static_cast<float>(targetWidth > 0 ? targetWidth : 1),
                static_cast<float>(targetHeight > 0 ? targetHeight : 1));
    // The sampler always reads unit 0, the unit draw binds the texture to.
    glUniform1i(m_textureLocation, 0);
}

void ScreenVertexProgram::draw(Primitive primitive, const ScreenVertex* vertices, int count, unsigned texture)
{
    if (count <= 0) {
        return;
    }
    // With no array buffer bound, the attribute pointers below are client-memory addresses, not
    // buffer offsets.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    const auto* base = reinterpret_cast<const std::uint8_t*>(vertices);
    const GLsizei stride = sizeof(ScreenVertex);
    glEnableVertexAttribArray(positionAttribute);
    glEnableVertexAttribArray(colorAttribute);
    glEnableVertexAttribArray(uvAttribute);
    // Position is read as a vec4 of x, y, z and rhw, but the shader uses only x and y. On a
    // 640-wide target, x = 0 maps to (0.5/640)*2-1, the first pixel's centre.
    glVertexAttribPointer(positionAttribute, 4, GL_FLOAT, GL_FALSE, stride, base + offsetof(ScreenVertex, x));
    // Four bytes are normalised to 0..1. On a little-endian host the fourth byte of the ARGB word
    // is its top byte, which the shader reads as alpha.
    glVertexAttribPointer(colorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, base + offsetof(ScreenVertex, diffuse));
    glVertexAttribPointer(uvAttribute, 2, GL_FLOAT, GL_FALSE, stride, base + offsetof(ScreenVertex, u));
    // count is in vertices: a quad drawn as two triangles needs 6, an outline from makeOutline
    // needs 8.
    glDrawArrays(primitive == Primitive::Lines ? GL_LINES : GL_TRIANGLES, 0, count);
}

} // namespace corvala::render
