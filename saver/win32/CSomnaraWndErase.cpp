/*
 * Fills the window's client area with the stock black brush, but only when erasing is on and a
 * window exists.
 */
#include "saver/CSomnaraWnd.h"

#include "engine/render/wgl/Win32ScreenWindow.h"

#include <windows.h>

namespace corvala::saver {

void CSomnaraWnd::eraseBackground()
{
    if (!m_eraseBackground || m_window == 0) {
        return;
    }
    // m_window holds the handle's number; toHandle turns it back into an HWND for GDI.
    HWND window = render::Win32ScreenWindow::toHandle(m_window);
    RECT client{};
    GetClientRect(window, &client);
    HDC dc = GetDC(window);
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(window, dc);
}

} // namespace corvala::saver
