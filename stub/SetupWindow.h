#pragma once

#include "engine/render/X11CoreFont.h"
#include "stub/SetupDialog.h"

namespace corvala::stub {

class SetupForm;

// The installer's question and its messages as windows on the X display, drawn
// with what the player already needs (Xlib and the server's fonts).
class SetupWindow {
public:
    explicit SetupWindow(Display* display) : m_display(display), m_font(display) {}

    // Shows the question until it is answered; a failed copy leaves it open.
    SetupDialog::Result run(SetupDialog& dialog);
    // A message box over the question (or on its own before it), closed with OK.
    void showMessage(MessageIcon icon, const std::string& text);

private:
    Display* m_display;
    render::X11CoreFont m_font;
    SetupForm* m_dialog = nullptr;
};

} // namespace corvala::stub
