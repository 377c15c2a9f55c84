#pragma once

#include "engine/render/D3DScreenCamera.h"
#include "engine/render/OffscreenWindow.h"
#include "engine/render/PixelBuffer.h"

#include <memory>
#include <string>

namespace corvala::render {

// A stage drawn without any window: a camera on an offscreen window of the frame
// size (no border), for frame export and tests. The render engine must be
// initialised. Frames are complete: before drawing, the pictures of every actor
// on stage are requested and waited for (a picture that cannot be loaded is
// simply missing, as on screen).
class OffscreenRenderer {
public:
    OffscreenRenderer(const script::Stage& stage, int width, int height, ImageQualityType quality = 2);
    // With a camera of the caller's choice for the same stage (the authoring side's
    // camera reads every picture format).
    OffscreenRenderer(std::unique_ptr<D3DScreenCamera> camera, int width, int height, ImageQualityType quality = 2);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // Makes the camera ready for a show (device, image ids, first pictures,
    // background); false when no device can be made.
    bool start();
    // Draws the stage's current state and reads the frame back (width x height):
    // waitForPictures, drawFrame and readFrame in turn.
    bool renderFrame(PixelBuffer& frame, int imageWaitMilliseconds = 10000);
    // Requests the pictures of every actor on stage and waits for them.
    void waitForPictures(int imageWaitMilliseconds = 10000);
    // Draws the stage's current state; a frame equal to the last one is not
    // drawn again (the camera's count of unchanged frames tells).
    bool drawFrame();
    // Waits until GL has carried out the drawing (a software renderer draws only
    // when asked for the pixels): for timing the drawing apart from the reading.
    void finishDrawing();
    // Reads the last frame drawn back into memory, into frame's own memory where
    // it is large enough.
    bool readFrame(PixelBuffer& frame, RowOrder order = RowOrder::TopFirst);
    // Releases what start made; also done by the destructor.
    void stop();
    D3DScreenCamera& getCamera() { return *m_camera; }

private:
    OffscreenWindow m_window;
    std::unique_ptr<D3DScreenCamera> m_camera;
    ImageQualityType m_quality;
    bool m_started = false;
};

// Draws one frame of the stage as it stands and writes it as a PNG file.
bool renderStageToPng(const script::Stage& stage, int width, int height, const std::string& path);

} // namespace corvala::render
