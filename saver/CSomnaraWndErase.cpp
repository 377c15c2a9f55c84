/*
 * Paints the window black on Paint, unless erasing is off or no X11 window is attached.
 */
#include "saver/CSomnaraWnd.h"

#include <X11/Xlib.h>

namespace corvala::saver {

void CSomnaraWnd::eraseBackground()
{
    if (!m_eraseBackground || m_display == nullptr || m_window == 0) {
        return;
    }
    XSetWindowBackground(m_display, m_window, BlackPixel(m_display, DefaultScreen(m_display)));
    XClearWindow(m_display, m_window);
}

} // namespace corvala::saver
