#include "engine/render/X11ScreenWindow.h"

#include <X11/Xlib.h>

namespace corvala::render {

script::Rect X11ScreenWindow::getClientRect() const
{
    XWindowAttributes attributes{};
    if (m_display == nullptr || m_window == 0 ||
        XGetWindowAttributes(static_cast<Display*>(m_display), m_window, &attributes) == 0) {
        return script::Rect{};
    }
    return script::Rect{0, 0, attributes.width, attributes.height};
}

} // namespace corvala::render
