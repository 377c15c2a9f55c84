#pragma once

namespace corvala::render {

// Opens a connection to the X server that name (null: DISPLAY) names; an X11
// Display*, or null when there is none. A server whose last client has just left
// starts over and refuses connections for up to a second meanwhile (Xvfb does),
// so a refused attempt is tried again, with growing pauses, for about 1.3 s.
void* openX11Display(const char* name = nullptr);

} // namespace corvala::render
