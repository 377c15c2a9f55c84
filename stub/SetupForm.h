#pragma once

#include "stub/SetupLayout.h"

#include "engine/render/X11Types.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace corvala::render {
class X11CoreFont;
}

namespace corvala::stub {

// A small window the installer draws itself with core X requests (filled shapes
// and the server's fonts), the way the player draws its text screens: the
// question dialog and the message boxes. It needs nothing but Xlib, so the
// installer runs wherever the player runs.
//
// The controls are laid out by SetupLayout. The tick and the buttons take the
// keyboard in turn (Tab, Shift+Tab); Space presses the one with the focus, Return
// the focused button or else the default one, Escape and the window's close box
// the cancelling one. A button acts when the mouse button is released over it, so
// a press can be taken back by moving away. Each window draws into a pixmap first,
// so it never shows half drawn.
class SetupForm {
public:
    enum class Kind { Dialog, Message };
    // Called with the id of a button pressed or of the tick changed; true ends run().
    using Press = std::function<bool(int id)>;

    // A message is placed over its owner and stays above it.
    SetupForm(Display* display, const render::X11CoreFont& font, FormLayout layout, const std::string& title, Kind kind,
              Window owner = 0);
    ~SetupForm();
    SetupForm(const SetupForm&) = delete;
    SetupForm& operator=(const SetupForm&) = delete;

    Window window() const { return m_window; }
    bool checked(int id) const;
    void setChecked(int id, bool checked);

    // Shows the window and handles its events until press says it is done; a
    // closed window or Escape press cancelId. Other installer windows are kept
    // drawn meanwhile but take no input.
    void run(const Press& press, int cancelId);
    // Gives the window the keyboard again, after a message box over it closed.
    void takeFocus();

private:
    void setProperties(const std::string& title, Kind kind, Window owner);
    void draw();
    void drawControl(unsigned long target, const FormControl& control, bool focused);
    void drawPicture(unsigned long target, const FormControl& control);
    unsigned long pixel(std::uint32_t rgb);
    // True when the press ends the run.
    bool activate(const FormControl& control);
    bool handle(XEvent& event);
    void moveFocus(int step);

    Display* m_display;
    const render::X11CoreFont& m_font;
    FormLayout m_layout;
    Window m_window = 0;
    GC m_gc = nullptr;
    std::map<int, bool> m_checked;
    std::map<std::uint32_t, unsigned long> m_pixels;
    std::size_t m_focus = 0;
    // The control the mouse button went down on, if any.
    const FormControl* m_pressed = nullptr;
    Press m_press;
    int m_cancelId = 0;
    Atom m_deleteWindow = 0;
};

} // namespace corvala::stub
