#pragma once

#include <cstddef>

namespace corvala::script {

// A drawable picture of an actor, made by the renderer's image loader. A caller
// always calls setScale, then setPosition, then render.
class ActorImage {
public:
    virtual ~ActorImage() = default;
    // Size of the source picture in pixels.
    virtual int getWidth() const = 0;
    virtual int getHeight() const = 0;
    // Draws the picture's quad with its texture into the GL context current on the
    // calling (UI) thread; the camera makes its context current before drawing.
    virtual void render() = 0;
    // 0..255, applied to the whole picture.
    virtual void setAlpha(int alpha) = 0;
    // The quad becomes (0, 0, width * sx, height * sy); any earlier position is reset.
    virtual void setScale(float sx, float sy) = 0;
    // Moves the quad by (x, y) from where the last setScale put it.
    virtual void setPosition(float x, float y) = 0;
    // The picture has a texture and can be drawn.
    virtual bool isValid() const = 0;
    // The memory its pixels take, for the image cache's budget (0: unknown).
    virtual std::size_t getMemoryBytes() const { return 0; }
};

} // namespace corvala::script
