#pragma once

namespace corvala::render {

// Opens a connection to the X server that name (null: DISPLAY) names; an X11
// Display*, or null when there is none. A server that has just seen a connection close can refuse
// the next one made at once (Xvfb does, now and then), so a refused attempt is
// tried again a few times, a few milliseconds apart, before giving up.
void* openX11Display(const char* name = nullptr);

} // namespace corvala::render
