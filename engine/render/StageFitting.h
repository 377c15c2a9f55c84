#pragma once

#include "engine/render/ScreenVertex.h"
#include "engine/script/Rect.h"

#include <array>

namespace corvala::render {

// How a stage sits in a window: the fitting rules of the screen camera, kept
// apart from any drawing so that they can be checked on their own.
struct StageFitInput {
    script::Rect client; // the window's client rectangle
    int border = 0;      // blank border kept around the picture
    int stageWidth = 0;
    int stageHeight = 0;
    script::Rect stageViewport; // the stage's viewport in stage pixels
    int marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;
    bool keepAspectRatio = true;
    bool scaleToViewport = true;
};

struct StageFit {
    bool viewportEmpty = false;
    script::Rect backBufferRect; // {0, 0, fitted width, fitted height}
    script::Rect destRect;       // where the back buffer goes in the window
    float scaleX = 1.0f;         // stage pixels to back-buffer pixels
    float scaleY = 1.0f;
    script::Rect showViewport; // the stage viewport in back-buffer pixels
    script::Rect marginRect;   // inside the margins, in back-buffer pixels
};

// Refits in place; false when it stopped early: a window narrower or lower than
// four borders only marks the fit empty (the back-buffer rect becomes the client
// rect), and so does a stage without size; everything else stays as it was.
bool fitStage(const StageFitInput& input, StageFit& fit);

// A rectangle as four line segments (left edge upwards, top, right downwards,
// bottom), the first vertex of each at texture coordinate (-0.5, -0.5) and the
// second at (1, 1), opaque white.
std::array<ScreenVertex, 8> makeOutline(const script::Rect& rect);

} // namespace corvala::render
