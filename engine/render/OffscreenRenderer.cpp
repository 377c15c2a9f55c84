/*
 * Drives a D3DScreenCamera through a show against an OffscreenWindow. start attaches and prepares
 * the camera, the frame methods do their work only while m_started is true, and stop undoes start.
 * renderStageToPng strings these together for a single frame and leaves the release to the
 * destructor.
 */
#include "engine/render/OffscreenRenderer.h"

#include "engine/render/GlApi.h"
#include "engine/render/ImageCache.h"
#include "engine/render/PngWriter.h"
#include "engine/script/Actor.h"

#include <list>

namespace corvala::render {

OffscreenRenderer::OffscreenRenderer(const script::Stage& stage, int width, int height, ImageQualityType quality)
    : OffscreenRenderer(std::make_unique<D3DScreenCamera>(stage, 0, 1), width, height, quality)
{
}

OffscreenRenderer::OffscreenRenderer(std::unique_ptr<D3DScreenCamera> camera, int width, int height,
                                     ImageQualityType quality)
    : m_window(width, height), m_camera(std::move(camera)), m_quality(quality)
{
}

OffscreenRenderer::~OffscreenRenderer()
{
    stop();
}

bool OffscreenRenderer::start()
{
    // A second start first undoes an earlier one, so the camera is not prepared twice on one
    // attachment.
    stop();
    m_camera->setImageQuality(m_quality);
    m_camera->attach(&m_window);
    m_camera->preShow();
    m_started = m_camera->hasDevice();
    // Without a device the camera is detached again here, and m_started stays false so stop has
    // nothing left to undo.
    if (!m_started) {
        m_camera->postShow();
        m_camera->unattach();
    }
    return m_started;
}

bool OffscreenRenderer::renderFrame(PixelBuffer& frame, int imageWaitMilliseconds)
{
    waitForPictures(imageWaitMilliseconds);
    // Short-circuits: nothing is read back when the draw fails.
    return drawFrame() && readFrame(frame);
}

void OffscreenRenderer::waitForPictures(int imageWaitMilliseconds)
{
    if (!m_started) {
        return;
    }
    if (ImageCache* cache = m_camera->getImageCache()) {
        std::list<script::Actor*> actors;
        m_camera->getStage().getActiveActors(actors);
        for (script::Actor* actor : actors) {
            // Every active actor's image id is requested before the single wait, so one wait
            // covers them all.
            cache->request(actor->getImageId());
        }
        cache->waitForPendingImages(imageWaitMilliseconds);
    }
}

bool OffscreenRenderer::drawFrame()
{
    return m_started && m_camera->renderFrame();
}

void OffscreenRenderer::finishDrawing()
{
    // The camera leaves its context current after a frame.
    if (m_started && m_camera->hasDevice()) {
        glFinish();
    }
}

bool OffscreenRenderer::readFrame(PixelBuffer& frame, RowOrder order)
{
    return m_started && m_camera->readWindowPixels(frame, order);
}

void OffscreenRenderer::stop()
{
    if (m_started) {
        m_camera->postShow();
        m_camera->unattach();
        m_started = false;
    }
}

bool renderStageToPng(const script::Stage& stage, int width, int height, const std::string& path)
{
    OffscreenRenderer renderer(stage, width, height);
    PixelBuffer frame;
    // The renderer's destructor calls stop whichever step fails.
    return renderer.start() && renderer.renderFrame(frame) && writePng(path, frame);
}

} // namespace corvala::render
