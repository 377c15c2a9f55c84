/*
 * Runs a slide show in its own application-modal top-level window, either full screen on the main
 * window's screen or as a tool window whose place is remembered. create() sets the window up,
 * attaches the camera to the ShowSurface and starts a 1 ms precise timer whose step() advances the
 * animator and hands each newly drawn frame to the surface. finish(), reached from closing, the
 * end of the show or the destructor, stops everything once, restores a stage size saved for a
 * windowed run, and tells the listener only on a close.
 */
#include "app/gui/widgets/SlideShowCanvas.h"

#include "app/gui/rules/WindowRules.h"
#include "app/gui/widgets/ShowSurface.h"
#include "app/gui/widgets/SlideShowCanvasListener.h"
#include "app/project/AppSettings.h"
#include "app/project/ProjectDoc.h"
#include "engine/animator/Animator.h"
#include "engine/render/full/GdiD3DScreenCamera.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

#include <algorithm>

namespace corvala::gui {

namespace {

QScreen* screenOf(const QWidget* window)
{
    // With no window, or one not on a screen yet, the primary screen is used.
    QScreen* screen = window != nullptr ? window->screen() : nullptr;
    return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

} // namespace

SlideShowCanvas::SlideShowCanvas(app::ProjectDoc& doc, SlideShowCanvasListener& listener, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Window), m_doc(doc), m_listener(listener), m_mainWindow(mainWindow),
      m_surface(new ShowSurface(this)),
      // Drawn one to one: in a window the stage takes the window's size, full
      // screen the back buffer has the target mode's.
      m_camera(std::make_unique<render::GdiD3DScreenCamera>(doc.getStage(), 0, 1)),
      m_animator(std::make_unique<animator::Animator>(doc.getStage(), *m_camera, doc.getAudioMixer())),
      m_timer(new QTimer(this)), m_rectTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("showWindow"));
    setAttribute(Qt::WA_NoSystemBackground);
    setWindowModality(Qt::ApplicationModal);
    m_camera->setKeepAspectRatio(false);
    m_camera->setScaleToViewport(false);
    m_timer->setTimerType(Qt::PreciseTimer);
    m_timer->setInterval(1);
    connect(m_timer, &QTimer::timeout, this, [this] { step(); });
    m_rectTimer->setSingleShot(true);
    m_rectTimer->setInterval(RectSettleMs);
    connect(m_rectTimer, &QTimer::timeout, this, [this] { storeRect(); });
    // Escape is the way out of a full-screen show: wherever the keyboard is, as
    // long as the program has it.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::ApplicationShortcut);
    connect(escape, &QShortcut::activated, this, [this] { close(); });
    m_surface->setRedrawHandler([this] {
        m_camera->onSize();
        m_camera->invalidate();
    });
}

SlideShowCanvas::~SlideShowCanvas()
{
    // Cleared first so that a redraw request during teardown no longer reaches the camera.
    m_surface->setRedrawHandler(nullptr);
    // Destroying the window does not tell the listener.
    finish(Notify::Nobody);
}

QString SlideShowCanvas::runCaption()
{
    return QStringLiteral("Corvala! Slide Show");
}

void SlideShowCanvas::create(Mode mode)
{
    m_mode = mode;
    QScreen* screen = screenOf(m_mainWindow);
    if (mode == Mode::FullScreen) {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        setCursor(Qt::BlankCursor);
        m_camera->setWindowed(0);
        m_camera->setTargetFsMode(m_doc.getTargetFsMode());
        setScreen(screen);
        setGeometry(screen->geometry());
    } else {
        // The stage size is saved before the run resizes the stage, so that finish can put it
        // back.
        m_doc.getStage().getStageDimension(m_savedStageWidth, m_savedStageHeight);
        setWindowFlags(Qt::Tool);
        setWindowTitle(runCaption());
        m_camera->setWindowed(1);
        // The main window's screen comes first, then every other, for runInWindowRect to place the
        // stored rectangle.
        QList<QRect> screens{screen->availableGeometry()};
        for (const QScreen* other : QGuiApplication::screens()) {
            if (other != screen) {
                screens << other->availableGeometry();
            }
        }
        setGeometry(runInWindowRect(app::AppSettings::instance().windowRect(), screens));
    }
    // The flags above made the window anew: modality is set again for it.
    setWindowModality(Qt::ApplicationModal);
    m_surface->setGeometry(rect());
    if (mode == Mode::FullScreen) {
        showFullScreen();
    } else {
        show();
    }
    raise();
    activateWindow();
    // The resize events caused by show() came before this flag, so they did not lay out the stage;
    // it is laid out just below instead.
    m_running = true;
    if (isWindowedRun()) {
        layOutForWindow();
    }

    m_animator->setFramesPerSec(m_doc.getFramesPerSec());
    m_camera->setImageQuality(static_cast<int>(m_doc.getImageQuality()));
    // At least one picture is preloaded, even when the project's count is zero or less.
    m_camera->setPreloadCount(std::max(1, m_doc.getNumImagesPerInterval()));
    m_camera->attach(&m_surface->screenWindow());
    m_animator->init();
    // The baseline is taken after init, so step hands over only frames drawn from here on.
    m_lastDrawn = m_camera->getFramesDrawn();
    m_timer->start();
}

void SlideShowCanvas::step()
{
    const bool ended = m_animator->step();
    // Only a step that drew a frame makes the surface read pixels back.
    if (m_camera->getFramesDrawn() != m_lastDrawn) {
        m_lastDrawn = m_camera->getFramesDrawn();
        m_surface->framePresented(*m_camera);
    }
    if (ended) {
        // close() leads to closeEvent, which finishes and tells the listener.
        close();
    }
}

void SlideShowCanvas::resizeEvent(QResizeEvent*)
{
    m_surface->setGeometry(rect());
    if (m_running && isWindowedRun()) {
        layOutForWindow();
        rectChanged();
    }
    m_camera->onSize();
    m_camera->invalidate();
}

void SlideShowCanvas::layOutForWindow()
{
    // Minimised, a window has no size to lay a show out for.
    if (!isMinimized() && !size().isEmpty()) {
        const qreal ratio = devicePixelRatioF();
        // The stage takes device pixels: 800 by 600 at a ratio of 1.5 gives 1200 by 900.
        m_doc.getStage().setStageDimension(qRound(width() * ratio), qRound(height() * ratio));
    }
}

void SlideShowCanvas::moveEvent(QMoveEvent*)
{
    if (m_running && isWindowedRun()) {
        rectChanged();
    }
}

// A drag moves or resizes the window many times a second, and the settings store
// writes its file for every value: the place is kept once it has settled.
void SlideShowCanvas::rectChanged()
{
    if (!isMinimized() && !geometry().isEmpty()) {
        // Each call restarts the single-shot timer, so the place is stored RectSettleMs after the
        // last move or resize.
        m_rectTimer->start();
    }
}

void SlideShowCanvas::storeRect()
{
    const QRect r = geometry();
    if (isMinimized() || r.isEmpty()) {
        return;
    }
    app::AppSettings::instance().setWindowRect(
        script::Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()});
}

void SlideShowCanvas::closeEvent(QCloseEvent* event)
{
    finish(Notify::Listener);
    event->accept();
}

void SlideShowCanvas::finish(Notify notify)
{
    // A close and the later destruction both come here; only the first does the work.
    if (!m_running) {
        return;
    }
    m_running = false;
    m_timer->stop();
    // A store still waiting is done now rather than lost.
    if (m_rectTimer->isActive()) {
        m_rectTimer->stop();
        storeRect();
    }
    m_animator->uninit(true);
    // The camera lets go of the surface's window here, as the surface requires before it is
    // destroyed.
    m_camera->unattach();
    if (isWindowedRun()) {
        m_doc.getStage().setStageDimension(m_savedStageWidth, m_savedStageHeight);
    }
    if (notify == Notify::Listener) {
        m_listener.showWindowClosed();
    }
}

} // namespace corvala::gui
