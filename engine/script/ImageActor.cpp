/*
 * Implements the image actor: it ties itself to its script thread on construction, steps that
 * thread once per frame, and reports its size from the loaded picture or else from a preset
 * dimension. Pictures are loaded and released through the process-wide ImageLoader, which stays
 * null until set; with none installed, loading fails and leaving the stage skips the release.
 */
#include "engine/script/ImageActor.h"

#include "engine/script/ActorImage.h"
#include "engine/script/ImageLoader.h"
#include "engine/script/ScriptThread.h"
#include "engine/script/Stage.h"
#include "engine/script/Truncate.h"

namespace corvala::script {

ImageLoader* ImageActor::s_imageLoader = nullptr;

ImageActor::ImageActor(ScriptThread& thread) : m_thread(thread)
{
    // Lets the thread's opcodes reach this actor; the copy constructor does not do this, so the
    // thread keeps pointing at the original.
    thread.setActor(this);
}

ImageActor::ImageActor(const ImageActor& other)
    : Actor(other), m_hasDimension(other.m_hasDimension), m_width(other.m_width), m_height(other.m_height),
      m_resourceLocation(other.m_resourceLocation), m_scaleToFitScale(other.m_scaleToFitScale),
      m_position(other.m_position), m_stage(other.m_stage), m_zRotation(other.m_zRotation), m_script(other.m_script),
      m_scaleX(other.m_scaleX), m_scaleY(other.m_scaleY), m_opacity(other.m_opacity), m_thread(other.m_thread),
      m_imageId(other.m_imageId), m_imageData(other.m_imageData), m_imageDataSize(other.m_imageDataSize)
{
}

ImageActor::~ImageActor()
{
    releaseImage();
}

void ImageActor::enterStage()
{
    if (m_stage != nullptr) {
        m_stage->enter(this);
    }
}

void ImageActor::exitStage()
{
    if (m_stage != nullptr) {
        m_stage->exit(this);
    }
    if (s_imageLoader != nullptr) {
        // Releases by image id even when the actor has no stage; m_image itself stays until
        // releaseImage or destruction.
        s_imageLoader->releaseImage(getImageId());
    }
}

bool ImageActor::updateFrame(int /*frame*/)
{
    m_thread.execute();
    return m_thread.isTerminated();
}

bool ImageActor::getDimension(int& w, int& h) const
{
    // A loaded picture's size wins over any size set with setDimension.
    if (m_image) {
        w = m_image->getWidth();
        h = m_image->getHeight();
        return true;
    }
    if (m_hasDimension) {
        w = m_width;
        h = m_height;
        return true;
    }
    return false;
}

bool ImageActor::getScaleToFitDimension(int& w, int& h) const
{
    int width = 0, height = 0;
    if (!getDimension(width, height)) {
        return false;
    }
    // Example: 1920x1080 at a fit scale of 0.5 gives 960x540, each product truncated.
    w = truncToInt(static_cast<float>(width) * m_scaleToFitScale);
    h = truncToInt(static_cast<float>(height) * m_scaleToFitScale);
    return true;
}

void ImageActor::setScaleToFit(int maxW, int maxH)
{
    int w = 0, h = 0;
    // With no known size w and h stay 0 and fit any non-negative box, giving scale 1.
    getDimension(w, h);
    if (w <= maxW && h <= maxH) {
        m_scaleToFitScale = 1.0f;
        return;
    }
    // A side that already fits (or has no size) does not limit the scale; a box
    // with no room at all gives 0 rather than a negative or infinite scale.
    const float scaleW = w > maxW && w > 0 ? static_cast<float>(maxW) / static_cast<float>(w) : 1.0f;
    const float scaleH = h > maxH && h > 0 ? static_cast<float>(maxH) / static_cast<float>(h) : 1.0f;
    // The smaller ratio limits the scale: 2000x1000 in a 1000x1000 box gives scaleW 0.5, scaleH 1,
    // so 0.5.
    const float scale = scaleH < scaleW ? scaleH : scaleW;
    m_scaleToFitScale = scale > 0.0f ? scale : 0.0f;
}

void ImageActor::setDimension(int w, int h)
{
    m_width = w;
    m_height = h;
    m_hasDimension = true;
}

bool ImageActor::loadCameraImage()
{
    if (s_imageLoader == nullptr) {
        return false;
    }
    // Any earlier picture is freed first, even when the loader returns null.
    m_image.reset(s_imageLoader->loadImage(*this));
    return m_image != nullptr;
}

} // namespace corvala::script
