/*
 * Plays the project's show inside a preview surface, using one camera that draws on the surface's
 * window and an animator that drives the stage, paced by a 1 ms precise timer while previewing.
 * Outside a preview the camera stays in idle render mode, and a zero-delay single-shot timer draws
 * the idle background, so many redraw requests merge into one draw. startPreview and stopPreview
 * bracket a run and fill PreviewFigures from counters sampled at the start. suspend gives the
 * display up until showWindowClosed takes it back. The previewing and suspended flags decide
 * whether a surface change resizes the running show or queues an idle redraw.
 */
#include "app/gui/widgets/PreviewDirector.h"

#include "app/gui/widgets/ShowSurface.h"
#include "app/project/ProjectDoc.h"
#include "engine/animator/Animator.h"
#include "engine/render/RenderEngine.h"
#include "engine/render/full/GdiD3DScreenCamera.h"

#include <QTimer>

#include <algorithm>

namespace corvala::gui {

PreviewDirector::PreviewDirector(app::ProjectDoc& doc, ShowSurface& surface)
    : m_doc(doc), m_surface(surface),
      // The surface lies exactly on the stage's picture in the pane: no border, and
      // the picture fills it whatever its shape.
      m_camera(std::make_unique<render::GdiD3DScreenCamera>(doc.getStage(), 0, 1)),
      m_animator(std::make_unique<animator::Animator>(doc.getStage(), *m_camera, doc.getAudioMixer())),
      m_timer(std::make_unique<QTimer>()), m_idleTimer(std::make_unique<QTimer>())
{
    m_camera->setKeepAspectRatio(false);
    m_camera->attach(&m_surface.screenWindow());
    m_camera->testForCompatibleVideoMode();
    // The mode is tested once, here. Idle drawing happens only when it is windowed-compatible.
    m_displayMode = render::RenderEngine::isVideoModeWindowedCompatible() ? DisplayMode::WindowedCompatible
                                                                          : DisplayMode::FullScreenOnly;
    m_camera->enterIdleRenderMode();

    m_timer->setTimerType(Qt::PreciseTimer);
    m_timer->setInterval(1);
    // Both connections use their timer as context, so they end when the timer is destroyed.
    QObject::connect(m_timer.get(), &QTimer::timeout, m_timer.get(), [this] { step(); });
    m_idleTimer->setSingleShot(true);
    m_idleTimer->setInterval(0);
    QObject::connect(m_idleTimer.get(), &QTimer::timeout, m_idleTimer.get(), [this] { drawIdle(); });
    m_surface.setRedrawHandler([this] { surfaceChanged(); });
}

PreviewDirector::~PreviewDirector()
{
    // The handler is detached first so that a surface change during teardown cannot reach this
    // director. The animator, built on the camera, is released before the camera detaches.
    m_surface.setRedrawHandler(nullptr);
    m_timer->stop();
    m_animator->uninit(true);
    m_animator.reset();
    m_camera->unattach();
}

void PreviewDirector::startPreview()
{
    // A second start while running is ignored.
    if (m_previewing) {
        return;
    }
    m_idleTimer->stop();
    m_playClock.start();
    // step treats a negative startToFirstFrameMs as meaning no frame has been presented yet.
    m_figures = PreviewFigures{};
    m_camera->exitIdleRenderMode();
    m_animator->setFramesPerSec(m_doc.getFramesPerSec());
    m_camera->setImageQuality(static_cast<int>(m_doc.getImageQuality()));
    // The first group's pictures are enough to begin with; the rest follow while
    // the show plays.
    m_camera->setPreloadCount(std::max(1, m_doc.getNumImagesPerInterval()));
    m_camera->onSize();
    m_animator->init();
    // The camera's counters run across previews, so the start values are subtracted at stop. For
    // example, 500 drawn before start and 800 at stop give 300.
    m_drawnAtStart = m_lastDrawn = m_camera->getFramesDrawn();
    m_unchangedAtStart = m_camera->getFramesSkippedUnchanged();
    m_timer->start();
    m_previewing = true;
}

void PreviewDirector::stopPreview()
{
    if (!m_previewing) {
        return;
    }
    // The flag is cleared before drawIdle, which refuses to draw while previewing.
    m_previewing = false;
    m_timer->stop();
    m_figures.playedMs = m_playClock.elapsed();
    m_figures.framesRun = m_animator->getFramesDone();
    m_figures.framesDrawn = m_camera->getFramesDrawn() - m_drawnAtStart;
    m_figures.framesUnchanged = m_camera->getFramesSkippedUnchanged() - m_unchangedAtStart;
    m_animator->uninit(true);
    m_camera->enterIdleRenderMode();
    drawIdle();
    // The figures are reported only after the animator is down and the idle picture is drawn.
    if (m_onFigures) {
        m_onFigures(m_figures);
    }
}

void PreviewDirector::suspend()
{
    stopPreview();
    m_idleTimer->stop();
    m_suspended = true;
    // While suspended, drawIdle and redrawIdle do nothing.
    m_camera->exitIdleRenderMode();
}

void PreviewDirector::showWindowClosed()
{
    // The show window's camera cleared the texture settings and the picture loader
    // as it closed: a new device points both at this camera again.
    m_suspended = false;
    m_camera->exitIdleRenderMode();
    m_camera->enterIdleRenderMode();
    redrawIdle();
}

void PreviewDirector::redrawIdle()
{
    if (!m_previewing && !m_suspended) {
        // Restarting a pending timer merges repeated requests into one idle draw.
        m_idleTimer->start();
    }
}

void PreviewDirector::surfaceChanged()
{
    if (m_previewing) {
        m_camera->onSize();
        m_camera->invalidate();
    } else {
        redrawIdle();
    }
}

void PreviewDirector::step()
{
    const bool ended = m_animator->step();
    const long long drawn = m_camera->getFramesDrawn();
    // Only a frame the camera actually drew is presented. The first one also records the time to
    // first frame.
    if (drawn != m_lastDrawn) {
        m_lastDrawn = drawn;
        m_surface.framePresented(*m_camera);
        if (m_figures.startToFirstFrameMs < 0) {
            m_figures.startToFirstFrameMs = m_playClock.elapsed();
            if (m_onFirstFrame) {
                m_onFirstFrame();
            }
        }
    }
    // The preview is stopped, and its figures reported, before the end handler runs.
    if (ended) {
        stopPreview();
        if (m_onEnded) {
            m_onEnded();
        }
    }
}

void PreviewDirector::drawIdle()
{
    // The idle background is drawn only when the mode is windowed-compatible, not previewing and
    // not suspended.
    if (m_previewing || m_suspended || m_displayMode != DisplayMode::WindowedCompatible) {
        return;
    }
    m_camera->onSize();
    m_camera->idleRenderBackground(true);
    m_surface.framePresented(*m_camera);
}

} // namespace corvala::gui
