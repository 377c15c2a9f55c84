#pragma once

#include "engine/render/ScreenWindow.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>

namespace corvala::render {
class D3DScreenCamera;
}

namespace corvala::gui {

// A widget a camera draws a show into.
//
// Under X11 it is a native window of its own, and the camera draws on it with GL
// through a connection to the X server of its own (one shared by every surface of
// the process), so GL never works on Qt's connection and Qt only places, shows and
// hides the window. Qt paints nothing there: when the window system loses the
// picture (an expose) or the size changes, the surface tells its owner, whose
// camera draws again.
//
// Anywhere else (Qt's offscreen platform in tests, a Wayland session) the camera
// draws into an offscreen target of the surface's size, and after each frame the
// surface reads the pixels back and paints them: what the tests look at is what
// the user would see.
class ShowSurface : public QWidget {
public:
    enum class Kind { Native, ReadBack };

    explicit ShowSurface(QWidget* parent);
    ~ShowSurface() override;
    ShowSurface(const ShowSurface&) = delete;
    ShowSurface& operator=(const ShowSurface&) = delete;

    Kind kind() const { return m_kind; }
    // The window a camera attaches to; it lives as long as the surface and must
    // be let go of (the camera unattached) before the surface goes.
    render::ScreenWindow& screenWindow();
    // The camera drew a frame: a read-back surface takes its pixels and repaints.
    void framePresented(render::D3DScreenCamera& camera);
    // What a read-back surface shows (null before its first frame).
    const QImage& shownImage() const { return m_image; }
    // Called when the camera must draw again: the native window was exposed, or
    // the surface changed size.
    void setRedrawHandler(std::function<void()> handler) { m_redraw = std::move(handler); }

protected:
    QPaintEngine* paintEngine() const override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class CameraWindow;

    Kind m_kind;
    std::unique_ptr<CameraWindow> m_window;
    QImage m_image;
    std::function<void()> m_redraw;
};

} // namespace corvala::gui
