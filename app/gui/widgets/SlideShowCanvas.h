#pragma once

#include <QRect>
#include <QWidget>

#include <memory>

class QTimer;

namespace corvala::animator {
class Animator;
}
namespace corvala::app {
class ProjectDoc;
}
namespace corvala::render {
class D3DScreenCamera;
}

namespace corvala::gui {

class ShowSurface;
class SlideShowCanvasListener;

// The show window of Run In Window and Run Full Screen, with a camera and an
// animator of its own over the project's stage and audio, stepped by a 1 ms timer.
// It closes itself when the show ends or Escape is pressed, and then tells its
// listener. Only one window or the pane ever plays the stage: the window is
// application-modal, so nothing in the main window can start another show or
// change the project while it runs (it still moves, resizes and closes).
//
// Full screen it covers the main window's screen without a frame: the stage is
// laid out for the show's target mode and the camera scales that frame onto the
// screen keeping its shape, so the display's own mode is never switched. In a
// window the stage takes the window's size for the run and gets its own size
// back when the window closes; the window opens where it was last left, and its
// place is written once a move or resize has ended, never while minimised.
class SlideShowCanvas : public QWidget {
public:
    enum class Mode { FullScreen = 1, Window = 2 };

    SlideShowCanvas(app::ProjectDoc& doc, SlideShowCanvasListener& listener, QWidget* mainWindow);
    ~SlideShowCanvas() override;

    // Opens the window and starts the show.
    void create(Mode mode);
    bool isWindowedRun() const { return m_mode == Mode::Window; }
    ShowSurface& surface() const { return *m_surface; }
    render::D3DScreenCamera& camera() const { return *m_camera; }

    // The caption of a windowed run.
    static QString runCaption();
    // A place is written this long after the last move or resize of a drag.
    static constexpr int RectSettleMs = 400;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    enum class Notify { Listener, Nobody };

    void step();
    void layOutForWindow();
    void rectChanged();
    void storeRect();
    void finish(Notify notify);

    app::ProjectDoc& m_doc;
    SlideShowCanvasListener& m_listener;
    QWidget* m_mainWindow;
    ShowSurface* m_surface;
    std::unique_ptr<render::D3DScreenCamera> m_camera;
    std::unique_ptr<animator::Animator> m_animator;
    QTimer* m_timer;
    QTimer* m_rectTimer;
    Mode m_mode = Mode::Window;
    bool m_running = false;
    int m_savedStageWidth = 0;
    int m_savedStageHeight = 0;
    long long m_lastDrawn = 0;
};

} // namespace corvala::gui
