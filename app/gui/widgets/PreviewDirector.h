#pragma once

#include "app/gui/rules/PreviewEnabling.h"

#include <QElapsedTimer>

#include <functional>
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

// What one play in the pane did, for the figures of CORVALA_GUI_STATS.
struct PreviewFigures {
    qint64 startToFirstFrameMs = -1; // from startPreview; -1: stopped before anything was drawn
    qint64 playedMs = 0;
    int framesRun = 0; // show frames the animator ran
    long long framesDrawn = 0;
    long long framesUnchanged = 0; // run, but nothing on the stage had changed
};

// The show in the preview pane: the preview camera drawing into the pane's
// surface, the animator that plays the project's show there, and the 1 ms timer
// that steps it.
//
// While nothing plays, the camera is in idle mode and draws the stage's
// background with the viewport and margin outlines whenever the pane's picture
// changes (the stage, its size, an expose). Play leaves idle mode and starts the
// animator; Stop, the end of a show that does not repeat, or any change of the
// project go back to it. A run in the show window suspends the pane: the show
// window's camera takes the process-wide texture settings and picture loader,
// and when the run ends the preview camera takes them back with a new device.
class PreviewDirector {
public:
    PreviewDirector(app::ProjectDoc& doc, ShowSurface& surface);
    ~PreviewDirector();
    PreviewDirector(const PreviewDirector&) = delete;
    PreviewDirector& operator=(const PreviewDirector&) = delete;

    // Whether the camera can draw into a window on this display (learnt once,
    // when the director is made).
    DisplayMode displayMode() const { return m_displayMode; }
    bool isPreviewing() const { return m_previewing; }

    void startPreview();
    void stopPreview();
    // A show window takes the stage until showWindowClosed.
    void suspend();
    void showWindowClosed();
    // The pane's picture changed: the idle frame is drawn again on the next turn
    // of the event loop, once however many changes came in meanwhile.
    void redrawIdle();

    // Told when a show ended by itself and the pane went back to idle.
    void setEndedHandler(std::function<void()> handler) { m_onEnded = std::move(handler); }
    // Told of the first frame of each play, and of each play's figures when it stops.
    void setFirstFrameHandler(std::function<void()> handler) { m_onFirstFrame = std::move(handler); }
    void setFiguresHandler(std::function<void(const PreviewFigures&)> handler) { m_onFigures = std::move(handler); }

    render::D3DScreenCamera& camera() { return *m_camera; }

private:
    void step();
    void surfaceChanged();
    void drawIdle();

    app::ProjectDoc& m_doc;
    ShowSurface& m_surface;
    // The animator holds the camera: it is declared after it and goes first.
    std::unique_ptr<render::D3DScreenCamera> m_camera;
    std::unique_ptr<animator::Animator> m_animator;
    std::unique_ptr<QTimer> m_timer;
    std::unique_ptr<QTimer> m_idleTimer;
    DisplayMode m_displayMode = DisplayMode::FullScreenOnly;
    bool m_previewing = false;
    bool m_suspended = false;
    QElapsedTimer m_playClock;
    PreviewFigures m_figures;
    long long m_drawnAtStart = 0;
    long long m_unchangedAtStart = 0;
    long long m_lastDrawn = 0;
    std::function<void()> m_onEnded;
    std::function<void()> m_onFirstFrame;
    std::function<void(const PreviewFigures&)> m_onFigures;
};

} // namespace corvala::gui
