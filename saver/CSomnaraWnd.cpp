/*
 * Keeps the current window object in a file-level pointer and routes the library's messages to the
 * virtual handlers. Constructing an instance makes it current. Destroying it clears the pointer
 * only while it is still current. attach and attachSurface record where drawing goes.
 */
#include "saver/CSomnaraWnd.h"

namespace corvala::saver {

namespace {
CSomnaraWnd* g_instance = nullptr;
}

CSomnaraWnd::CSomnaraWnd()
{
    g_instance = this;
}

CSomnaraWnd::~CSomnaraWnd()
{
    // A newer instance made before this one dies stays findable.
    if (g_instance == this) {
        g_instance = nullptr;
    }
}

CSomnaraWnd* CSomnaraWnd::getInstance()
{
    return g_instance;
}

void CSomnaraWnd::attach(Display* display, Window window, Placement placement)
{
    m_display = display;
    m_window = window;
    m_placement = placement;
}

void CSomnaraWnd::attachSurface(render::ScreenWindow* surface, TextPainterMaker makeTextPainter)
{
    // Clearing the X11 display and window turns erasing off for a surface.
    m_display = nullptr;
    m_window = 0;
    m_surface = surface;
    m_makeTextPainter = std::move(makeTextPainter);
    m_placement = Placement::FullScreen;
}

bool CSomnaraWnd::takeCloseRequest()
{
    // Read and clear, so each close request is reported once.
    const bool requested = m_closeRequested;
    m_closeRequested = false;
    return requested;
}

int CSomnaraWnd::handleMessage(const SaverMessage& message)
{
    switch (message.type) {
    case SaverMessage::Create:
        // If onCreateEarly fails, onCreateLate never runs.
        if (onCreateEarly() < 0) {
            return -1;
        }
        return onCreateLate() < 0 ? -1 : 0;
    case SaverMessage::Paint:
        // Erasing comes first, so onDraw paints over the black.
        eraseBackground();
        onDraw();
        break;
    case SaverMessage::Timer:
        onTimer();
        break;
    case SaverMessage::SetFocus:
        onSetFocus();
        break;
    case SaverMessage::KillFocus:
        onKillFocus();
        break;
    case SaverMessage::DisplayChange:
        onDisplayChange();
        break;
    case SaverMessage::Size:
        onSize();
        break;
    case SaverMessage::Close:
        onClose();
        break;
    case SaverMessage::Destroy:
        onDestroy();
        break;
    default:
        break;
    }
    return 0;
}

} // namespace corvala::saver
