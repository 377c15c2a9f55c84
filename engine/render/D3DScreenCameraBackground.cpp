// The background side of the screen camera: loading the stage's background
// picture, its scale in the stretch layout, drawing it in its three layouts, and
// noticing in idle mode that the stage's background settings have changed.

#include "engine/render/D3DScreenCamera.h"

#include "engine/render/TextureImage.h"
#include "engine/script/Truncate.h"

#include <algorithm>

namespace corvala::render {

using script::Stage;
using script::truncToInt;

void D3DScreenCamera::setBackgroundImage(std::unique_ptr<script::ActorImage> image, int width, int height)
{
    m_background = std::move(image);
    m_backgroundWidth = width;
    m_backgroundHeight = height;
}

bool D3DScreenCamera::loadBackground(const std::string& /*path*/)
{
    // The lean camera draws background pictures held in memory only; the
    // authoring side's camera reads files.
    return false;
}

std::string D3DScreenCamera::getDesktopWallpaperPath() const
{
    // Without files there is no wallpaper to draw, and the desktop's settings
    // library is no need of the player.
    return {};
}

void D3DScreenCamera::calculateBgScale()
{
    m_backgroundScaleX = 1.0f;
    m_backgroundScaleY = 1.0f;
    if (m_stage.getBackgroundImageLayout() != Stage::Stretched) {
        return;
    }
    int w = 0, h = 0;
    m_stage.getStageDimension(w, h);
    m_rememberedPreserveAspect = m_stage.getPreserveBackgroundAspect();
    if (m_backgroundWidth <= 0 || m_backgroundHeight <= 0) {
        return; // no size to stretch from
    }
    const float sx = static_cast<float>(w) / static_cast<float>(m_backgroundWidth);
    const float sy = static_cast<float>(h) / static_cast<float>(m_backgroundHeight);
    if (m_rememberedPreserveAspect) {
        m_backgroundScaleX = m_backgroundScaleY = std::min(sx, sy);
    } else {
        m_backgroundScaleX = sx;
        m_backgroundScaleY = sy;
    }
}

void D3DScreenCamera::initBackground()
{
    m_background.reset();
    m_backgroundLoaded = false;
    m_frameValid = false;
    m_rememberedType = m_stage.getBackgroundImageType();
    m_rememberedLayout = m_stage.getBackgroundImageLayout();
    m_rememberedPreserveAspect = m_stage.getPreserveBackgroundAspect();
    bool loaded = false;
    switch (m_rememberedType) {
    case Stage::NoBackgroundImage:
        m_rememberedFilename.clear();
        break;
    case Stage::CustomImage:
        m_rememberedFilename = m_stage.getBackgroundImageFilename();
        if (m_stage.getBackgroundImageData() != nullptr) {
            const int w = static_cast<int>(m_stage.getBackgroundWidth());
            const int h = static_cast<int>(m_stage.getBackgroundHeight());
            setBackgroundImage(
                std::make_unique<TextureImage>(m_stage.getBackgroundImageData(),
                                               static_cast<std::size_t>(m_stage.getBackgroundImageDataSize()), w, h),
                w, h);
            calculateBgScale();
            loaded = true;
        } else {
            loaded = loadBackground(m_rememberedFilename);
        }
        break;
    case Stage::DesktopWallpaper: {
        const std::string path = getDesktopWallpaperPath();
        if (!path.empty()) {
            loaded = loadBackground(path);
        }
        break;
    }
    }
    if (loaded && (!m_background || !m_background->isValid())) {
        m_background.reset();
        loaded = false;
    }
    m_backgroundLoaded = loaded;
}

void D3DScreenCamera::detectBackgroundChange()
{
    const Stage::BackgroundImageType type = m_stage.getBackgroundImageType();
    const bool changed = (!m_backgroundLoaded && type != Stage::NoBackgroundImage) ||
                         (m_backgroundLoaded && type == Stage::NoBackgroundImage) || type != m_rememberedType ||
                         m_stage.getBackgroundImageLayout() != m_rememberedLayout ||
                         // Exact: on Linux "Sky.jpg" and "sky.jpg" are two pictures.
                         (type == Stage::CustomImage && m_stage.getBackgroundImageFilename() != m_rememberedFilename);
    if (changed) {
        initBackground();
    } else if (m_stage.getPreserveBackgroundAspect() != m_rememberedPreserveAspect) {
        calculateBgScale();
    }
}

void D3DScreenCamera::drawBackground()
{
    if (!m_background) {
        return;
    }
    int stageW = 0, stageH = 0;
    m_stage.getStageDimension(stageW, stageH);
    const float sx = m_fit.scaleX;
    const float sy = m_fit.scaleY;
    const int bw = m_backgroundWidth;
    const int bh = m_backgroundHeight;
    if (m_stage.getBackgroundImageLayout() == Stage::Tiled) {
        // Neighbouring tiles overlap by one pixel, as wide as a quad's edge; a
        // picture one pixel wide still advances, so the loop always ends.
        const int stepX = bw > 1 ? bw - 1 : 1;
        const int stepY = bh > 1 ? bh - 1 : 1;
        for (int x = 0; x < stageW; x += stepX) {
            for (int y = 0; y < stageH; y += stepY) {
                m_background->setScale(sx, sy);
                m_background->setPosition(static_cast<float>(truncToInt(x * sx)),
                                          static_cast<float>(truncToInt(y * sy)));
                m_background->render();
            }
        }
        return;
    }
    const int x = truncToInt(static_cast<float>(stageW / 2) - static_cast<float>(bw) * m_backgroundScaleX * 0.5f);
    const int y = truncToInt(static_cast<float>(stageH / 2) - static_cast<float>(bh) * m_backgroundScaleY * 0.5f);
    m_background->setScale(m_backgroundScaleX * sx, m_backgroundScaleY * sy);
    m_background->setPosition(static_cast<float>(truncToInt(x * sx)), static_cast<float>(truncToInt(y * sy)));
    m_background->render();
}

} // namespace corvala::render
