#pragma once

#include "engine/render/X11Types.h"

namespace corvala::render {

// Opens a connection to the X server that name (null: DISPLAY) names; null when
// there is none. The caller closes it with XCloseDisplay. A server whose last client has just left
// starts over and refuses connections for up to a second meanwhile (Xvfb does),
// so a refused attempt is tried again, with growing pauses, for about 1.3 s.
Display* openX11Display(const char* name = nullptr);

} // namespace corvala::render
