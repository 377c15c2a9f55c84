#include "engine/render/D3DScreenCamera.h"

#include "engine/render/GlApi.h"
#include "engine/render/GlDevice.h"
#include "engine/render/GlRenderTarget.h"
#include "engine/render/ImageCache.h"
#include "engine/render/RenderEngine.h"
#include "engine/render/ScreenWindow.h"
#include "engine/render/TextureImage.h"
#include "engine/render/TextureSettings.h"
#include "engine/script/Actor.h"
#include "engine/script/ImageActor.h"
#include "engine/script/Truncate.h"

#include <algorithm>
#include <cmath>
#include <list>

namespace corvala::render {

using script::Rect;
using script::truncToInt;

namespace {

// The dashed margin outline: 4 repetitions of a 16-texel pattern, two opaque
// white texels, two transparent.
constexpr int lineRepetitions = 4;
constexpr unsigned linePattern = 0x3333;

// Milliseconds the preload waits at most for the first pictures.
constexpr int preloadMilliseconds = 2000;

void clearScissorTo(const Rect& rect, int targetHeight)
{
    glScissor(rect.left, targetHeight - rect.bottom, std::max(rect.width(), 0), std::max(rect.height(), 0));
}

Rect unite(const Rect& a, const Rect& b)
{
    if (a.width() <= 0 || a.height() <= 0) {
        return b;
    }
    return Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

Rect intersect(const Rect& a, const Rect& b)
{
    Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    if (r.width() <= 0 || r.height() <= 0) {
        return Rect{};
    }
    return r;
}

} // namespace

D3DScreenCamera::D3DScreenCamera(const script::Stage& stage, int border, int windowed)
    : m_stage(stage), m_border(border), m_windowed(windowed)
{
    m_marginOutline = makeOutline(Rect{});
    m_viewportOutline = makeOutline(Rect{});
}

D3DScreenCamera::~D3DScreenCamera()
{
    postShow();
    unattach();
    if (script::ImageActor::getImageLoader() == this) {
        script::ImageActor::setImageLoader(nullptr);
    }
}

Rect D3DScreenCamera::stageViewportPixels() const
{
    Rect vp;
    m_stage.getViewportAsPixels(vp);
    return vp;
}

Rect D3DScreenCamera::effectiveClientRect() const
{
    // Full screen lays the stage out for the target mode as if the display had
    // switched to it; presenting then scales that frame onto the real window.
    if (m_windowed == 0) {
        return Rect{0, 0, static_cast<int>(m_targetFsMode.Width), static_cast<int>(m_targetFsMode.Height)};
    }
    return m_window->getClientRect();
}

void D3DScreenCamera::attach(ScreenWindow* window)
{
    m_window = window;
    if (m_window != nullptr) {
        m_fit.destRect = m_window->getClientRect();
        m_fit.marginRect = m_fit.destRect;
    }
    onSize();
}

void D3DScreenCamera::unattach()
{
    releaseDevice();
    m_window = nullptr;
    m_background.reset();
    m_backgroundLoaded = false;
}

bool D3DScreenCamera::onSize()
{
    if (m_window == nullptr) {
        return true;
    }
    StageFitInput in;
    in.client = effectiveClientRect();
    in.border = m_border;
    m_stage.getStageDimension(in.stageWidth, in.stageHeight);
    in.stageViewport = stageViewportPixels();
    m_stage.getMargins(in.marginLeft, in.marginTop, in.marginRight, in.marginBottom);
    in.keepAspectRatio = m_keepAspectRatio;
    in.scaleToViewport = m_scaleToViewport;
    if (!fitStage(in, m_fit)) {
        return true; // too small a window: drawing pauses, the device stays as it is
    }
    m_frameValid = false;
    m_marginOutline = makeOutline(m_fit.marginRect);
    m_viewportOutline = makeOutline(m_fit.showViewport);
    if (m_device && m_windowed != 0) {
        m_backBufferWidth = m_fit.backBufferRect.width();
        m_backBufferHeight = m_fit.backBufferRect.height();
        if (m_backgroundLoaded && m_stage.getBackgroundImageLayout() == script::Stage::Stretched) {
            calculateBgScale();
        }
        reset();
    }
    return true;
}

long D3DScreenCamera::createDevice()
{
    if (m_device) {
        return 0;
    }
    if (RenderEngine::getDirect3DInterface() == EGL_NO_DISPLAY || m_window == nullptr) {
        return E_FAIL;
    }
    const bool onScreen = m_window->getNativeWindow() != 0 || m_window->getWaylandEglWindow() != nullptr;
    if (m_windowed != 0) {
        script::D3DDISPLAYMODE desktop;
        if (onScreen && !RenderEngine::getCurrentDisplayMode(desktop)) {
            return E_FAIL;
        }
        m_backBufferWidth = m_fit.backBufferRect.right != 0 ? m_fit.backBufferRect.right : 100;
        m_backBufferHeight = m_fit.backBufferRect.bottom != 0 ? m_fit.backBufferRect.bottom : 100;
    } else {
        m_backBufferWidth = static_cast<int>(m_targetFsMode.Width);
        m_backBufferHeight = static_cast<int>(m_targetFsMode.Height);
    }
    m_device = GlDevice::create(*m_window);
    if (!m_device || !ensureBackBuffer()) {
        if (m_device) {
            m_device->release();
            m_device.reset();
        }
        if (m_windowed != 0) {
            RenderEngine::setIncompatibleWindowedVideoMode();
        }
        return E_FAIL;
    }
    makeLineTexture();
    return 0;
}

bool D3DScreenCamera::ensureBackBuffer()
{
    if (!m_device || !m_device->makeCurrent()) {
        return false;
    }
    m_deviceViewportSet = false;
    m_frameValid = false;
    const int w = m_backBufferWidth > 0 ? m_backBufferWidth : 100;
    const int h = m_backBufferHeight > 0 ? m_backBufferHeight : 100;
    if (!m_backBuffer) {
        m_backBuffer = std::make_unique<GlRenderTarget>();
    }
    if (m_backBuffer->getWidth() == w && m_backBuffer->getHeight() == h) {
        return true;
    }
    // A new back buffer starts black rather than undefined, once first drawn into.
    return m_backBuffer->resize(w, h);
}

void D3DScreenCamera::makeLineTexture()
{
    unsigned char texels[16 * lineRepetitions * 4];
    for (int i = 0; i < 16 * lineRepetitions; ++i) {
        const unsigned char value = (linePattern >> (i % 16)) & 1u ? 0xFF : 0x00;
        std::fill(texels + i * 4, texels + i * 4 + 4, value);
    }
    glGenTextures(1, &m_lineTexture);
    glBindTexture(GL_TEXTURE_2D, m_lineTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 16 * lineRepetitions, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

void D3DScreenCamera::releaseDevice()
{
    if (m_device) {
        if (m_device->makeCurrent()) {
            if (m_lineTexture != 0) {
                glDeleteTextures(1, &m_lineTexture);
            }
            m_backBuffer.reset();
            m_windowTarget.reset();
        } else {
            // Without the context the GL names are gone with it.
            (void)m_backBuffer.release();
            (void)m_windowTarget.release();
        }
        m_lineTexture = 0;
        m_windowPending = false;
        m_windowComposed = false;
        m_frameValid = false;
        m_device->release();
        m_device.reset();
    }
    setTextureDevice(nullptr);
}

void D3DScreenCamera::reset()
{
    if (!m_device) {
        return;
    }
    ensureBackBuffer();
    m_renderStatesDirty = true;
}

void D3DScreenCamera::onLostDevice()
{
    // A GL context on Mesa is never lost the way a full-screen device was; the
    // hook stays so that a robustness-aware driver can be handled here.
}

void D3DScreenCamera::testForCompatibleVideoMode()
{
    createDevice();
    releaseDevice();
}

void D3DScreenCamera::preShow()
{
    createDevice();
    m_imageCache = std::make_unique<ImageCache>(*this);
    setTextureDevice(m_device);
    script::ImageActor::setImageLoader(this);
    setTextureImageQuality(m_imageQuality);
    for (int i = 0; i < m_stage.getNumActors(); ++i) {
        if (auto* actor = dynamic_cast<script::ImageActor*>(m_stage.getActorAt(i))) {
            actor->setImageId(m_imageCache->assignId(*actor));
        }
    }
    m_imageCache->preload(preloadMilliseconds, m_preloadCount);
    initBackground();
    m_renderStatesDirty = true;
    m_frameValid = false;
}

void D3DScreenCamera::postShow()
{
    if (m_imageCache) {
        if (m_device) {
            m_device->makeCurrent();
        }
        m_imageCache->shutdown();
        m_imageCache.reset();
    }
    if (script::ImageActor::getImageLoader() == this) {
        script::ImageActor::setImageLoader(nullptr);
    }
    releaseDevice();
}

void D3DScreenCamera::enterIdleRenderMode()
{
    createDevice();
    setTextureDevice(m_device);
    script::ImageActor::setImageLoader(this);
    setTextureImageQuality(m_imageQuality);
    initBackground();
    m_renderStatesDirty = true;
    m_idleMode = true;
}

void D3DScreenCamera::exitIdleRenderMode()
{
    m_idleMode = false;
    if (script::ImageActor::getImageLoader() == this) {
        script::ImageActor::setImageLoader(nullptr);
    }
    releaseDevice();
}

void D3DScreenCamera::setTextureDevice(std::shared_ptr<GlDevice> device)
{
    TextureSettings::setTextureDevice(std::move(device));
}

void D3DScreenCamera::setTextureImageQuality(ImageQualityType quality)
{
    TextureSettings::setImageQuality(quality);
}

script::ActorImage* D3DScreenCamera::loadImage(const script::ImageActor& actor) const
{
    int w = 0, h = 0;
    actor.getScaleToFitDimension(w, h);
    std::unique_ptr<TextureImage> image;
    if (actor.getImageDataSize() != 0) {
        const std::uint64_t size = actor.getImageDataSize();
        image = std::make_unique<TextureImage>(actor.getImageData(), static_cast<std::size_t>(size), w, h);
    } else {
        image = std::make_unique<TextureImage>(actor.getResourceLocation().getPath(), w, h);
    }
    return image->isValid() ? image.release() : nullptr;
}

void D3DScreenCamera::releaseImage(unsigned id)
{
    if (m_imageCache) {
        m_imageCache->release(id);
    }
}

bool D3DScreenCamera::waitForPendingImages(int milliseconds)
{
    return !m_imageCache || m_imageCache->waitForPendingImages(milliseconds);
}

void D3DScreenCamera::applyDefaultStates()
{
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    m_renderStatesDirty = false;
}

Rect D3DScreenCamera::frameClip() const
{
    const Rect whole{0, 0, m_backBuffer->getWidth(), m_backBuffer->getHeight()};
    const Rect clip = m_deviceViewportSet ? m_deviceViewport : whole;
    return m_damageSet ? intersect(clip, m_damage) : clip;
}

bool D3DScreenCamera::beginFrame()
{
    m_device->collectRetiredTextures();
    if (!m_backBuffer->bind()) {
        return false;
    }
    glViewport(0, 0, m_backBuffer->getWidth(), m_backBuffer->getHeight());
    // The back buffer's own alpha stays opaque; only colour is blended.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glEnable(GL_SCISSOR_TEST);
    clearScissorTo(frameClip(), m_backBuffer->getHeight());
    m_device->getProgram().use(m_backBuffer->getWidth(), m_backBuffer->getHeight());
    return true;
}

void D3DScreenCamera::clearTarget()
{
    // The stage keeps a Windows colour value: red in the low byte.
    const unsigned long color = m_stage.getBckgrndColor();
    glClearColor(static_cast<float>(color & 0xFF) / 255.0f, static_cast<float>((color >> 8) & 0xFF) / 255.0f,
                 static_cast<float>((color >> 16) & 0xFF) / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

// What every frame starts with, in the show and in idle mode: the cleared target
// and the background.
bool D3DScreenCamera::drawBackgroundFrame()
{
    if (!beginFrame()) {
        return false;
    }
    clearTarget();
    if (m_renderStatesDirty) {
        applyDefaultStates();
    }
    if (m_backgroundLoaded) {
        drawBackground();
    }
    return true;
}

Rect D3DScreenCamera::scaledStageViewport() const
{
    const Rect vp = stageViewportPixels();
    Rect scaled;
    scaled.left = truncToInt(static_cast<float>(vp.left) * m_fit.scaleX);
    scaled.top = truncToInt(static_cast<float>(vp.top) * m_fit.scaleY);
    scaled.right = scaled.left + truncToInt(static_cast<float>(vp.width()) * m_fit.scaleX);
    scaled.bottom = scaled.top + truncToInt(static_cast<float>(vp.height()) * m_fit.scaleY);
    return scaled;
}

bool D3DScreenCamera::canDrawDirect() const
{
    // Offscreen windows are composed from the back buffer when read, and idle
    // mode draws outlines over the whole back buffer: both keep it.
    return m_device->isOnScreen() && !m_idleMode &&
           scaledStageViewport() == Rect{0, 0, m_backBuffer->getWidth(), m_backBuffer->getHeight()};
}

bool D3DScreenCamera::renderFrame()
{
    if (m_fit.viewportEmpty || !m_device || !m_device->makeCurrent() || !m_backBuffer) {
        return true;
    }
    if (m_imageCache) {
        m_imageCache->processLoadedImages();
    }
    m_pictures.clear();
    collectPictures(m_pictures);
    FrameState state;
    state.colour = m_stage.getBckgrndColor();
    state.background = m_backgroundLoaded ? m_background.get() : nullptr;
    state.backgroundScaleX = m_backgroundScaleX;
    state.backgroundScaleY = m_backgroundScaleY;
    state.deviceViewport = scaledStageViewport();
    state.backBufferWidth = m_backBuffer->getWidth();
    state.backBufferHeight = m_backBuffer->getHeight();
    state.direct = canDrawDirect();
    state.client = m_window->getClientRect();
    state.dest = m_fit.destRect;
    if (m_frameValid && state == m_lastFrame && m_pictures == m_lastPictures) {
        ++m_framesSkipped;
    } else {
        if (state.direct) {
            const int cw = std::max(state.client.width(), 1);
            const int ch = std::max(state.client.height(), 1);
            beginDirectFrame(windowDestRect(cw, ch), cw, ch);
            clearTarget();
            if (m_renderStatesDirty) {
                applyDefaultStates();
            }
            if (m_backgroundLoaded) {
                drawBackground();
            }
            drawPictures(m_pictures);
            m_device->swapBuffers();
            // The back buffer missed this frame: a later frame drawn there starts
            // whole, and is presented whole.
            m_deviceViewportSet = false;
            m_windowComposed = false;
        } else {
            Rect damage;
            m_damageSet = m_frameValid && m_deviceViewportSet && state == m_lastFrame && findDamage(m_pictures, damage);
            m_damage = damage;
            if (!drawBackgroundFrame()) {
                m_damageSet = false;
                return true;
            }
            // From here on the stage viewport clips, and it stays the clip of later frames.
            m_deviceViewport = state.deviceViewport;
            m_deviceViewportSet = true;
            clearScissorTo(frameClip(), m_backBuffer->getHeight());
            drawPictures(m_pictures);
            present();
            m_framesDrawnInPart += m_damageSet ? 1 : 0;
            m_damageSet = false;
        }
        ++m_framesDrawn;
        m_frameValid = true;
        m_lastFrame = state;
        m_lastPictures.swap(m_pictures);
    }
    if (m_imageCache) {
        m_imageCache->trimToBudget();
    }
    return true;
}

void D3DScreenCamera::collectPictures(std::vector<DrawnPicture>& pictures)
{
    std::list<script::Actor*> actors;
    m_stage.getActiveActors(actors);
    const Rect vp = stageViewportPixels();
    const float sx = m_fit.scaleX;
    const float sy = m_fit.scaleY;
    for (script::Actor* actor : actors) {
        script::ActorImage* image = m_imageCache ? m_imageCache->get(actor->getImageId()) : nullptr;
        if (image == nullptr) {
            continue; // not loaded yet
        }
        // Positions are the picture's centre, relative to the viewport's corner.
        const float px = static_cast<float>(actor->getPosition().getX() + vp.left);
        const float py = static_cast<float>(actor->getPosition().getY() + vp.top);
        const float s = actor->getScaleToFitScale();
        const int w = truncToInt(static_cast<float>(image->getWidth()) * s);
        const int h = truncToInt(static_cast<float>(image->getHeight()) * s);
        float ax = 1.0f, ay = 1.0f;
        actor->getScale(ax, ay);
        const float x0 = px - static_cast<float>(w) * ax * 0.5f;
        const float y0 = py - static_cast<float>(h) * ay * 0.5f;
        const float scaleX = s * sx * ax;
        const float scaleY = s * sy * ay;
        pictures.push_back(DrawnPicture{
            image, actor->getImageId(), truncToInt(static_cast<float>(static_cast<int>(actor->getOpacity())) * 2.55f),
            scaleX, scaleY, x0 * sx, y0 * sy, static_cast<float>(image->getWidth()) * scaleX,
            static_cast<float>(image->getHeight()) * scaleY});
    }
}

bool D3DScreenCamera::findDamage(const std::vector<DrawnPicture>& pictures, Rect& damage) const
{
    // A picture covers its quad; two pixels more on each side cover the half-pixel
    // placement and the filter's reach.
    auto covered = [](const DrawnPicture& p) {
        const float w = p.width;
        const float h = p.height;
        return Rect{static_cast<int>(std::floor(std::min(p.x, p.x + w))) - 2,
                    static_cast<int>(std::floor(std::min(p.y, p.y + h))) - 2,
                    static_cast<int>(std::ceil(std::max(p.x, p.x + w))) + 2,
                    static_cast<int>(std::ceil(std::max(p.y, p.y + h))) + 2};
    };
    // The pictures both frames draw must keep their order: a change of order
    // changes what is in front wherever they overlap.
    std::vector<unsigned> oldOrder, newOrder;
    for (const DrawnPicture& p : m_lastPictures) {
        if (std::any_of(pictures.begin(), pictures.end(), [&](const DrawnPicture& q) { return q.id == p.id; })) {
            oldOrder.push_back(p.id);
        }
    }
    for (const DrawnPicture& p : pictures) {
        if (std::any_of(m_lastPictures.begin(), m_lastPictures.end(),
                        [&](const DrawnPicture& q) { return q.id == p.id; })) {
            newOrder.push_back(p.id);
        }
    }
    if (oldOrder != newOrder) {
        return false;
    }
    Rect changed;
    for (const DrawnPicture& p : pictures) {
        auto old = std::find_if(m_lastPictures.begin(), m_lastPictures.end(),
                                [&](const DrawnPicture& q) { return q.id == p.id; });
        if (old == m_lastPictures.end() || !(*old == p)) {
            changed = unite(changed, covered(p));
        }
    }
    for (const DrawnPicture& p : m_lastPictures) {
        auto now = std::find_if(pictures.begin(), pictures.end(), [&](const DrawnPicture& q) { return q.id == p.id; });
        if (now == pictures.end() || !(*now == p)) {
            changed = unite(changed, covered(p));
        }
    }
    damage = changed;
    return true;
}

void D3DScreenCamera::drawPictures(const std::vector<DrawnPicture>& pictures)
{
    for (const DrawnPicture& picture : pictures) {
        picture.image->setAlpha(picture.alpha);
        picture.image->setScale(picture.scaleX, picture.scaleY);
        picture.image->setPosition(picture.x, picture.y);
        picture.image->render();
    }
}

void D3DScreenCamera::beginDirectFrame(const Rect& dest, int cw, int ch)
{
    m_device->collectRetiredTextures();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    if (dest != Rect{0, 0, cw, ch}) {
        // The window surface's contents are undefined after a swap: the border too.
        glViewport(0, 0, cw, ch);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // The stage is drawn in back buffer pixels; the GL viewport scales them into
    // the destination rect as presenting the back buffer would have.
    glViewport(dest.left, ch - dest.bottom, dest.width(), dest.height());
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glEnable(GL_SCISSOR_TEST);
    clearScissorTo(dest, ch);
    m_device->getProgram().use(m_backBuffer->getWidth(), m_backBuffer->getHeight());
}

void D3DScreenCamera::present()
{
    if (m_device->isOnScreen()) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        const Rect client = m_window->getClientRect();
        const int cw = std::max(client.width(), 1);
        const int ch = std::max(client.height(), 1);
        // Only a frame drawn in part, over a whole composition the window still
        // holds, is presented in part: the window's other pixels are then the
        // ones a whole composition would give.
        if (m_damageSet && m_windowComposed && m_device->holdsLastFrame()) {
            const Rect area = windowAreaOf(frameClip(), cw, ch);
            m_device->setDamage(area, ch);
            composeWindowPart(cw, ch, area);
            m_device->swapBuffers(area, ch);
            ++m_framesPresentedInPart;
        } else {
            composeWindow(cw, ch);
            m_device->swapBuffers();
        }
        m_windowComposed = true;
    } else {
        // Nobody looks at an offscreen window until it is read: the picture is
        // composed then, from the back buffer as it is now, which is the same.
        m_windowPending = true;
    }
}

Rect D3DScreenCamera::windowDestRect(int cw, int ch) const
{
    if (m_windowed != 0) {
        return m_fit.destRect;
    }
    // The target mode's frame, scaled onto the whole window keeping its aspect.
    const float scale = std::min(static_cast<float>(cw) / static_cast<float>(m_backBuffer->getWidth()),
                                 static_cast<float>(ch) / static_cast<float>(m_backBuffer->getHeight()));
    const int w = truncToInt(static_cast<float>(m_backBuffer->getWidth()) * scale);
    const int h = truncToInt(static_cast<float>(m_backBuffer->getHeight()) * scale);
    return Rect{(cw - w) / 2, (ch - h) / 2, (cw - w) / 2 + w, (ch - h) / 2 + h};
}

Rect D3DScreenCamera::windowAreaOf(const Rect& backBufferRect, int cw, int ch) const
{
    // A window pixel samples the two back buffer pixels nearest to where it
    // falls: one back buffer pixel more on each side, and one window pixel more
    // for the rounding, cover every window pixel that can change.
    const Rect dest = windowDestRect(cw, ch);
    const double sx = static_cast<double>(dest.width()) / m_backBuffer->getWidth();
    const double sy = static_cast<double>(dest.height()) / m_backBuffer->getHeight();
    const Rect area{dest.left + static_cast<int>(std::floor((backBufferRect.left - 1) * sx)) - 1,
                    dest.top + static_cast<int>(std::floor((backBufferRect.top - 1) * sy)) - 1,
                    dest.left + static_cast<int>(std::ceil((backBufferRect.right + 1) * sx)) + 1,
                    dest.top + static_cast<int>(std::ceil((backBufferRect.bottom + 1) * sy)) + 1};
    // The composed quad reaches half a pixel beyond the destination's top and left.
    return intersect(area, Rect{0, 0, cw, ch});
}

void D3DScreenCamera::composeWindow(int cw, int ch)
{
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, cw, ch);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    drawBackBufferOnWindow(cw, ch);
}

void D3DScreenCamera::composeWindowPart(int cw, int ch, const Rect& area)
{
    glEnable(GL_SCISSOR_TEST);
    clearScissorTo(area, ch);
    drawBackBufferOnWindow(cw, ch);
    glDisable(GL_SCISSOR_TEST);
}

void D3DScreenCamera::drawBackBufferOnWindow(int cw, int ch)
{
    const Rect dest = windowDestRect(cw, ch);
    glDisable(GL_BLEND);
    glViewport(0, 0, cw, ch);
    m_device->getProgram().use(cw, ch);
    // GL keeps the back buffer's top row last, so the top of the quad samples v = 1.
    const float l = static_cast<float>(dest.left) - 0.5f;
    const float t = static_cast<float>(dest.top) - 0.5f;
    const float r = static_cast<float>(dest.right) - 0.5f;
    const float b = static_cast<float>(dest.bottom) - 0.5f;
    const ScreenVertex quad[6] = {
        {l, t, 0, 1, 0xFFFFFFFF, 0, 1}, {r, t, 0, 1, 0xFFFFFFFF, 1, 1}, {r, b, 0, 1, 0xFFFFFFFF, 1, 0},
        {l, t, 0, 1, 0xFFFFFFFF, 0, 1}, {r, b, 0, 1, 0xFFFFFFFF, 1, 0}, {l, b, 0, 1, 0xFFFFFFFF, 0, 0},
    };
    m_device->getProgram().draw(ScreenVertexProgram::Primitive::Triangles, quad, 6, m_backBuffer->getTexture());
    glEnable(GL_BLEND);
}

void D3DScreenCamera::idleRenderBackground(bool outlines)
{
    if (!m_idleMode || m_fit.viewportEmpty || !m_device || !m_device->makeCurrent() || !m_backBuffer) {
        return;
    }
    detectBackgroundChange();
    m_frameValid = false; // the show's frames are compared only with each other
    if (!drawBackgroundFrame()) {
        return;
    }
    if (outlines) {
        drawOutlines();
    }
    present();
}

void D3DScreenCamera::drawOutlines()
{
    ScreenVertexProgram& program = m_device->getProgram();
    program.draw(ScreenVertexProgram::Primitive::Lines, m_marginOutline.data(), 8, m_lineTexture);
    program.draw(ScreenVertexProgram::Primitive::Lines, m_viewportOutline.data(), 8, m_device->getWhiteTexture());
}

bool D3DScreenCamera::windowIsBackBuffer(int cw, int ch) const
{
    return m_backBuffer->getWidth() == cw && m_backBuffer->getHeight() == ch &&
           windowDestRect(cw, ch) == Rect{0, 0, cw, ch};
}

bool D3DScreenCamera::readWindowPixels(PixelBuffer& pixels, RowOrder order)
{
    if (!m_device || !m_backBuffer || !m_windowPending || !m_device->makeCurrent()) {
        return false;
    }
    const Rect client = m_window->getClientRect();
    const int cw = std::max(client.width(), 1);
    const int ch = std::max(client.height(), 1);
    // A window that shows the back buffer unscaled and whole would be a copy of
    // it: reading the back buffer spares drawing that copy (a whole frame on a
    // software renderer, for every frame of a video).
    const GlRenderTarget* source = m_backBuffer.get();
    if (!windowIsBackBuffer(cw, ch)) {
        if (!m_windowTarget) {
            m_windowTarget = std::make_unique<GlRenderTarget>();
        }
        if ((m_windowTarget->getWidth() != cw || m_windowTarget->getHeight() != ch) &&
            !m_windowTarget->resize(cw, ch)) {
            return false;
        }
        m_windowTarget->bind();
        composeWindow(cw, ch);
        source = m_windowTarget.get();
    }
    if (!source->hasStorage()) {
        return false;
    }
    pixels.allocate(source->getWidth(), source->getHeight());
    return source->readPixels(pixels.rgba.data(), order);
}

bool D3DScreenCamera::readBackBufferPixels(PixelBuffer& pixels)
{
    if (!m_device || !m_backBuffer || !m_device->makeCurrent()) {
        return false;
    }
    PixelBuffer out;
    out.allocate(m_backBuffer->getWidth(), m_backBuffer->getHeight());
    if (!m_backBuffer->readPixels(out.rgba.data())) {
        return false;
    }
    pixels = std::move(out);
    return true;
}

} // namespace corvala::render
