#pragma once

namespace corvala::render {

// The primary display's current mode as the window system reports it (through
// the render engine's mode source); 0 for each value when there is no display.
class DisplaySettings {
public:
    DisplaySettings() = delete;
    static int getWidth();
    static int getHeight();
    static int getBitsPerPixel();
};

} // namespace corvala::render
