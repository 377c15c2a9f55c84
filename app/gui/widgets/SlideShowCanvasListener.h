#pragma once

namespace corvala::gui {

// Told when a show window has closed (its show ended, or the user pressed
// Escape or closed the window) and has let go of the stage.
class SlideShowCanvasListener {
public:
    virtual ~SlideShowCanvasListener() = default;
    virtual void showWindowClosed() = 0;
};

} // namespace corvala::gui
