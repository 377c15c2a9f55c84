/*
 * Reports the window's client area as a rectangle at the origin, or an empty rectangle when the
 * query fails.
 */
#include "engine/render/wgl/Win32ScreenWindow.h"

namespace corvala::render {

script::Rect Win32ScreenWindow::getClientRect() const
{
    RECT client{};
    if (GetClientRect(m_window, &client) == FALSE) {
        return script::Rect{};
    }
    return script::Rect{0, 0, client.right - client.left, client.bottom - client.top};
}

} // namespace corvala::render
