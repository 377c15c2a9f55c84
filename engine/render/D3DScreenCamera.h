#pragma once

#include "engine/render/Camera.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/StageFitting.h"
#include "engine/script/ImageLoader.h"
#include "engine/script/Stage.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace corvala::render {

class GlDevice;
class GlRenderTarget;
class ImageCache;

// Draws a stage with GLES 2: the background, then every on-stage picture as an
// alpha-blended quad, in the stage's drawing order.
//
// Frames are drawn into a back buffer of the fitted size (a framebuffer object,
// kept between frames) and then presented into the window's destination rect:
// on an X11 window by drawing it onto the window surface and swapping, offscreen
// into a second framebuffer of the window's size that readWindowPixels reads.
// Full screen draws the back buffer at the target mode's size and scales it onto
// the whole window, keeping its aspect; the display's own mode is never changed.
//
// The stage viewport clips the pictures and, from the second frame after the
// device was made or reset on, also the clear and the background, so whatever an
// earlier frame drew outside the viewport stays in the back buffer. When the
// viewport covers the whole stage nothing needs to persist: a show frame on an
// X11 window is then drawn straight onto the window surface, scaled into the
// destination rect by the GL viewport, and every pixel is filled once, not twice.
//
// A show frame whose drawing would be the same as the last one's (the same
// pictures with the same alpha, size and place, the same background and fit) is
// neither drawn nor presented: on a software renderer most of a show's frames
// between transitions cost nothing. A new device, a refit, a new background and
// invalidate (the window was exposed) make the next frame draw in full. Where
// the back buffer is kept (offscreen windows, a viewport smaller than the
// stage) a frame in which only some pictures changed redraws only the rectangle
// that covers where they were and where they are now: the clear, the
// background and every picture, clipped to it, which gives there the very
// pixels a whole redraw would. On an X11 window such a frame is then presented
// in part as well where the window surface still holds the last frame (see
// GlDevice::holdsLastFrame): only the window pixels that sample the changed
// rectangle are drawn from the back buffer again, and the swap says which
// where the driver can tell the window system.
//
// The camera is also the image loader of the running show: its loadImage runs on
// the image worker and only decodes; textures are uploaded on the UI thread when
// first drawn. All other operations belong to the UI thread.
class D3DScreenCamera : public Camera, public script::ImageLoader {
public:
    D3DScreenCamera(const script::Stage& stage, int border, int windowed);
    ~D3DScreenCamera() override;
    D3DScreenCamera(const D3DScreenCamera&) = delete;
    D3DScreenCamera& operator=(const D3DScreenCamera&) = delete;

    script::Rect getViewport() const override { return m_fit.destRect; }
    script::Rect getShowViewport() const override { return m_fit.showViewport; }
    script::Rect getViewportMarginRect() const override { return m_fit.marginRect; }
    bool renderFrame() override;
    // The window's contents were lost (an expose): the next frame draws in full.
    void invalidate() { m_frameValid = false; }
    bool onSize() override;
    void setKeepAspectRatio(bool keep) override { m_keepAspectRatio = keep; }
    void setScaleToViewport(bool scale) override { m_scaleToViewport = scale; }
    void setImageQuality(ImageQualityType quality) override { m_imageQuality = quality; }
    void setWindowed(int windowed) override { m_windowed = windowed; }
    void setTargetFsMode(const script::D3DDISPLAYMODE& mode) override { m_targetFsMode = mode; }
    void testForCompatibleVideoMode() override;
    void attach(ScreenWindow* window) override;
    void unattach() override;
    void preShow() override;
    void postShow() override;
    void idleRenderBackground(bool drawOutlines) override;
    void enterIdleRenderMode() override;
    void exitIdleRenderMode() override;
    long createDevice() override;
    void initBackground() override;

    script::ActorImage* loadImage(const script::ImageActor& actor) const override;
    void releaseImage(unsigned id) override;

    // For hosts, tests and frame export.
    const script::Stage& getStage() const { return m_stage; }
    bool isViewportEmpty() const { return m_fit.viewportEmpty; }
    float getViewportScaleX() const { return m_fit.scaleX; }
    float getViewportScaleY() const { return m_fit.scaleY; }
    script::Rect getBackBufferRect() const { return m_fit.backBufferRect; }
    bool hasDevice() const { return m_device != nullptr; }
    bool isBackgroundLoaded() const { return m_backgroundLoaded; }
    ImageCache* getImageCache() const { return m_imageCache.get(); }
    // Show frames drawn, and those skipped because nothing had changed, since the
    // camera was made.
    long long getFramesDrawn() const { return m_framesDrawn; }
    long long getFramesSkippedUnchanged() const { return m_framesSkipped; }
    // Of the frames drawn, those drawn only in the rectangle that changed.
    long long getFramesDrawnInPart() const { return m_framesDrawnInPart; }
    // Of those, the ones presented on a window by drawing only that rectangle
    // onto it (see present).
    long long getFramesPresentedInPart() const { return m_framesPresentedInPart; }
    // How many of the show's first pictures preShow waits for (the pictures of
    // the first group are enough to start); the first ten when not set.
    void setPreloadCount(int count) { m_preloadCount = count; }
    // Waits until the running show's requested pictures have arrived; true when
    // nothing is outstanding (or no show runs).
    bool waitForPendingImages(int milliseconds);
    // What the window shows after the last present (offscreen windows only;
    // false before anything was presented), into the memory pixels already has
    // where it is large enough.
    bool readWindowPixels(PixelBuffer& pixels, RowOrder order = RowOrder::TopFirst);
    // The back buffer after the last frame.
    bool readBackBufferPixels(PixelBuffer& pixels);

protected:
    virtual bool loadBackground(const std::string& path);
    // The picture file a desktop wallpaper background shows; empty: none.
    virtual std::string getDesktopWallpaperPath() const;
    virtual void setTextureDevice(std::shared_ptr<GlDevice> device);
    virtual void setTextureImageQuality(ImageQualityType quality);

    // For loadBackground overrides: the picture, its size, and the scale to apply.
    void setBackgroundImage(std::unique_ptr<script::ActorImage> image, int width, int height);
    void calculateBgScale();

private:
    // One picture as a frame draws it; a frame is the list of them in order.
    struct DrawnPicture {
        script::ActorImage* image;
        unsigned id;
        int alpha;
        float scaleX, scaleY, x, y;
        float width, height; // drawn, in back buffer pixels (the image may be gone by the next frame)
        bool operator==(const DrawnPicture&) const = default;
    };
    // Everything else a show frame's pixels depend on.
    struct FrameState {
        unsigned long colour = 0;
        const script::ActorImage* background = nullptr;
        float backgroundScaleX = 0.0f, backgroundScaleY = 0.0f;
        script::Rect deviceViewport;
        script::Rect client;
        script::Rect dest;
        int backBufferWidth = 0, backBufferHeight = 0;
        bool direct = false;
        bool operator==(const FrameState&) const = default;
    };

    void releaseDevice();
    void reset();
    void onLostDevice();
    bool ensureBackBuffer();
    // False when the back buffer cannot be made: nothing is drawn.
    bool beginFrame();
    bool drawBackgroundFrame();
    void applyDefaultStates();
    void clearTarget();
    void drawBackground();
    void collectPictures(std::vector<DrawnPicture>& pictures);
    // The rectangle of the back buffer where the new pictures differ from the
    // last frame's; false when the whole frame must be drawn.
    bool findDamage(const std::vector<DrawnPicture>& pictures, script::Rect& damage) const;
    script::Rect frameClip() const;
    void drawPictures(const std::vector<DrawnPicture>& pictures);
    bool canDrawDirect() const;
    script::Rect windowDestRect(int clientWidth, int clientHeight) const;
    void beginDirectFrame(const script::Rect& dest, int clientWidth, int clientHeight);
    script::Rect scaledStageViewport() const;
    void drawOutlines();
    void present();
    // Where a rectangle of the back buffer lands on the window, with every
    // window pixel that samples it.
    script::Rect windowAreaOf(const script::Rect& backBufferRect, int clientWidth, int clientHeight) const;
    void composeWindow(int clientWidth, int clientHeight);
    // Whether the window shows the back buffer pixel for pixel, nothing around it.
    bool windowIsBackBuffer(int clientWidth, int clientHeight) const;
    void composeWindowPart(int clientWidth, int clientHeight, const script::Rect& area);
    void drawBackBufferOnWindow(int clientWidth, int clientHeight);
    void detectBackgroundChange();
    void makeLineTexture();
    script::Rect stageViewportPixels() const;
    script::Rect effectiveClientRect() const;

    std::unique_ptr<script::ActorImage> m_background;
    int m_backgroundWidth = 0;
    int m_backgroundHeight = 0;
    float m_backgroundScaleX = 1.0f;
    float m_backgroundScaleY = 1.0f;
    const script::Stage& m_stage;
    ScreenWindow* m_window = nullptr;
    bool m_keepAspectRatio = true;
    bool m_scaleToViewport = true;
    StageFit m_fit;
    std::array<ScreenVertex, 8> m_marginOutline{};
    std::array<ScreenVertex, 8> m_viewportOutline{};
    std::shared_ptr<GlDevice> m_device;
    int m_backBufferWidth = 0; // the size the back buffer is (re)made at
    int m_backBufferHeight = 0;
    unsigned m_lineTexture = 0;
    int m_border;
    bool m_renderStatesDirty = false;
    std::unique_ptr<ImageCache> m_imageCache;
    bool m_backgroundLoaded = false;
    script::Stage::BackgroundImageType m_rememberedType = script::Stage::NoBackgroundImage;
    script::Stage::BackgroundImageLayout m_rememberedLayout = script::Stage::Centered;
    std::string m_rememberedFilename;
    bool m_rememberedPreserveAspect = false;
    bool m_idleMode = false;
    ImageQualityType m_imageQuality = 2;
    int m_preloadCount = 10;
    int m_windowed;
    script::D3DDISPLAYMODE m_targetFsMode{800, 600, 60, script::D3DFMT_R5G6B5};

    std::unique_ptr<GlRenderTarget> m_backBuffer;
    std::unique_ptr<GlRenderTarget> m_windowTarget; // offscreen windows only
    bool m_windowPending = false;                   // a frame was presented offscreen
    bool m_windowComposed = false;                  // the window shows the back buffer, composed whole
    script::Rect m_deviceViewport;                  // clip of clear and drawing
    bool m_deviceViewportSet = false;               // false: the whole back buffer
    bool m_frameValid = false;                      // the last frame's drawing is still shown
    FrameState m_lastFrame;
    std::vector<DrawnPicture> m_lastPictures;
    std::vector<DrawnPicture> m_pictures;
    long long m_framesDrawn = 0;
    long long m_framesSkipped = 0;
    long long m_framesDrawnInPart = 0;
    long long m_framesPresentedInPart = 0;
    script::Rect m_damage;    // the clip of the frame being drawn, within the viewport
    bool m_damageSet = false; // false: the frame is drawn whole
};

} // namespace corvala::render
