/*
 * Draws a fixed-size X11 dialog or message box from a FormLayout and runs its modal event loop.
 * run maps the window and feeds each of its events to handle, which moves focus, tracks the mouse
 * press and calls activate; activate passes the control id to the Press callback, and a true
 * return ends the loop. All drawing goes through draw, which paints every control into an
 * off-screen pixmap and copies it over. A process-wide list of live forms lets a nested loop keep
 * redrawing the window beneath it, and pixel caches one pixel value per colour.
 */
#include "stub/SetupForm.h"

#include "engine/render/X11CoreFont.h"
#include "stub/SetupIcon.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace corvala::stub {

namespace {

// Colours are written as 0xRRGGBB and turned into the display's pixel values by SetupForm::pixel.
constexpr std::uint32_t Face = 0xF0F0F0;
constexpr std::uint32_t Text = 0x000000;
constexpr std::uint32_t ButtonFace = 0xE1E1E1;
constexpr std::uint32_t ButtonDown = 0xCCE4F7;
constexpr std::uint32_t Border = 0xADADAD;
constexpr std::uint32_t WindowBorder = 0x646464;
constexpr std::uint32_t DefaultBorder = 0x0078D7;
constexpr std::uint32_t BoxBorder = 0x333333;
constexpr std::uint32_t White = 0xFFFFFF;

// Every installer window, so that one running its events keeps the others drawn.
std::vector<SetupForm*>& forms()
{
    // Holds raw pointers only; each form adds itself in its constructor and removes itself in its
    // destructor.
    static std::vector<SetupForm*> all;
    return all;
}

bool focusable(const FormControl& control)
{
    // Labels and pictures never take focus or clicks.
    return control.kind == FormControl::Kind::Check || control.kind == FormControl::Kind::Button;
}

// A pixel value of a true-colour visual, from its channel masks.
unsigned long truePixel(const Visual* visual, std::uint32_t rgb)
{
    const auto channel = [](unsigned long mask, std::uint32_t value) {
        if (mask == 0) {
            return 0UL;
        }
        int shift = 0;
        // Finds the mask's lowest set bit; a zero mask is handled above, so the loop ends.
        while (((mask >> shift) & 1UL) == 0) {
            ++shift;
        }
        const unsigned long top = mask >> shift;
        // Scales 0..255 to the channel's own range with rounding: a 5-bit red mask 0xF800 gives
        // shift 11 and top 31, so 128 becomes (128*31+127)/255 = 16, placed as 16 << 11.
        return ((static_cast<unsigned long>(value) * top + 127) / 255) << shift;
    };
    return channel(visual->red_mask, (rgb >> 16) & 0xFF) | channel(visual->green_mask, (rgb >> 8) & 0xFF) |
           channel(visual->blue_mask, rgb & 0xFF);
}

} // namespace

SetupForm::SetupForm(Display* display, const render::X11CoreFont& font, FormLayout layout, const std::string& title,
                     Kind kind, Window owner)
    : m_display(display), m_font(font), m_layout(std::move(layout))
{
    const int screen = DefaultScreen(m_display);
    // Centred on the screen first; this position stays when there is no owner or its geometry
    // cannot be read.
    int x = (DisplayWidth(m_display, screen) - m_layout.width) / 2;
    int y = (DisplayHeight(m_display, screen) - m_layout.height) / 2;
    if (owner != 0) {
        XWindowAttributes attributes;
        Window child = 0;
        if (XGetWindowAttributes(m_display, owner, &attributes) != 0 &&
            XTranslateCoordinates(m_display, owner, RootWindow(m_display, screen), 0, 0, &x, &y, &child) != 0) {
            // Centres over the owner: an owner 400 wide and a layout 300 wide give the owner's x
            // plus 50.
            x += (attributes.width - m_layout.width) / 2;
            y += (attributes.height - m_layout.height) / 2;
        }
    }
    // A thin border of the window's own: without a window manager (which drops it
    // for its frame) a message box would not stand out from the dialog under it.
    XSetWindowAttributes attributes{};
    attributes.background_pixel = pixel(Face);
    attributes.border_pixel = pixel(WindowBorder);
    attributes.event_mask = ExposureMask | KeyPressMask | ButtonPressMask | ButtonReleaseMask | StructureNotifyMask;
    // Negative positions, which come from a layout larger than the screen or the owner, are
    // clamped to 0.
    m_window =
        XCreateWindow(m_display, RootWindow(m_display, screen), std::max(0, x), std::max(0, y),
                      static_cast<unsigned>(m_layout.width), static_cast<unsigned>(m_layout.height), 1, CopyFromParent,
                      InputOutput, CopyFromParent, CWBackPixel | CWBorderPixel | CWEventMask, &attributes);
    m_gc = XCreateGC(m_display, m_window, 0, nullptr);
    setProperties(title, kind, owner);
    for (const FormControl& c : m_layout.controls) {
        if (c.kind == FormControl::Kind::Check) {
            // Every check box starts unticked; setChecked may change that before run.
            m_checked[c.id] = false;
        }
    }
    const auto first = std::find_if(m_layout.controls.begin(), m_layout.controls.end(), focusable);
    // With no focusable control this equals the control count, which the bounds checks in handle
    // and the i == m_focus test in draw treat as no focus.
    m_focus = static_cast<std::size_t>(first - m_layout.controls.begin());
    // Registered last, once the window exists, so that run in another form can redraw it.
    forms().push_back(this);
}

SetupForm::~SetupForm()
{
    // Leaves the registry first, so no other form's loop draws through a freed GC or window.
    forms().erase(std::remove(forms().begin(), forms().end(), this), forms().end());
    XFreeGC(m_display, m_gc);
    XDestroyWindow(m_display, m_window);
    // Flushed so the window disappears at once, even if no further requests follow.
    XFlush(m_display);
}

void SetupForm::setProperties(const std::string& title, Kind kind, Window owner)
{
    // XStoreName sets the legacy WM_NAME; _NET_WM_NAME carries the same title as UTF-8 for window
    // managers that read it.
    XStoreName(m_display, m_window, title.c_str());
    const Atom utf8 = XInternAtom(m_display, "UTF8_STRING", False);
    XChangeProperty(m_display, m_window, XInternAtom(m_display, "_NET_WM_NAME", False), utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
    XClassHint classHint{};
    std::string name = "corvala-setup";
    std::string className = "Corvala-setup";
    classHint.res_name = name.data();
    classHint.res_class = className.data();
    XSetClassHint(m_display, m_window, &classHint);

    // The host and the process, so a window manager can tie the window to its
    // program (to end a hung one, or group it) and tools can find it by process.
    char host[256] = {};
    // Passing one byte less than the zeroed buffer keeps the name terminated even if gethostname
    // truncates it.
    if (::gethostname(host, sizeof host - 1) == 0 && host[0] != '\0') {
        XTextProperty machine{};
        char* hostName = host;
        if (XStringListToTextProperty(&hostName, 1, &machine) != 0) {
            XSetWMClientMachine(m_display, m_window, &machine);
            XFree(machine.value);
        }
    }
    const unsigned long pid = static_cast<unsigned long>(::getpid());
    // Xlib takes format-32 data as an array of long, hence unsigned long rather than a 32-bit
    // type.
    XChangeProperty(m_display, m_window, XInternAtom(m_display, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);

    // A fixed size: the layout fits its texts and nothing grows.
    XSizeHints* size = XAllocSizeHints();
    // Equal minimum and maximum sizes tell the window manager not to offer resizing.
    size->flags = PPosition | PMinSize | PMaxSize;
    size->min_width = size->max_width = m_layout.width;
    size->min_height = size->max_height = m_layout.height;
    XSetWMNormalHints(m_display, m_window, size);
    XFree(size);
    XWMHints* hints = XAllocWMHints();
    hints->flags = InputHint | StateHint;
    hints->input = True;
    hints->initial_state = NormalState;
    XSetWMHints(m_display, m_window, hints);
    XFree(hints);

    m_deleteWindow = XInternAtom(m_display, "WM_DELETE_WINDOW", False);
    // Taking part in WM_DELETE_WINDOW makes the close button arrive as a ClientMessage, which
    // handle turns into a press of the cancel control.
    XSetWMProtocols(m_display, m_window, &m_deleteWindow, 1);
    const Atom type = XInternAtom(m_display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    XChangeProperty(m_display, m_window, XInternAtom(m_display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&type), 1);
    if (owner != 0) {
        // Ties a message box to the dialog under it, so the window manager keeps it above that
        // dialog.
        XSetTransientForHint(m_display, m_window, owner);
    }
    if (kind == Kind::Dialog) {
        // _NET_WM_ICON: width, height, then the pixels, each a "long" however wide.
        std::vector<unsigned long> icon;
        // Three sizes go into one property: 2 + 16*16, 2 + 32*32 and 2 + 48*48 values, 3590 longs
        // in all.
        for (const int side : {16, 32, 48}) {
            icon.push_back(static_cast<unsigned long>(side));
            icon.push_back(static_cast<unsigned long>(side));
            for (const std::uint32_t p : SetupIcon::pixels(side)) {
                icon.push_back(p);
            }
        }
        XChangeProperty(m_display, m_window, XInternAtom(m_display, "_NET_WM_ICON", False), XA_CARDINAL, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(icon.data()),
                        static_cast<int>(icon.size()));
    }
}

bool SetupForm::checked(int id) const
{
    const auto found = m_checked.find(id);
    // An id that is not a check box reads as unticked.
    return found != m_checked.end() && found->second;
}

void SetupForm::setChecked(int id, bool checked)
{
    m_checked[id] = checked;
}

unsigned long SetupForm::pixel(std::uint32_t rgb)
{
    // Cached per colour, so each colour costs at most one XAllocColor for the life of the form.
    if (const auto found = m_pixels.find(rgb); found != m_pixels.end()) {
        return found->second;
    }
    const int screen = DefaultScreen(m_display);
    Visual* visual = DefaultVisual(m_display, screen);
    unsigned long value = 0;
    // On a true-colour visual the pixel is computed from the masks, with no round trip to the
    // server.
    if (visual->c_class == TrueColor) {
        value = truePixel(visual, rgb);
    } else {
        XColor colour{};
        // Multiplying by 257 widens 8 bits to the 16 an XColor uses, e.g. 0xFF becomes 0xFFFF.
        colour.red = static_cast<unsigned short>(((rgb >> 16) & 0xFF) * 257);
        colour.green = static_cast<unsigned short>(((rgb >> 8) & 0xFF) * 257);
        colour.blue = static_cast<unsigned short>((rgb & 0xFF) * 257);
        colour.flags = DoRed | DoGreen | DoBlue;
        // When allocation fails, the colour falls back to black or white by brightness: a channel
        // sum under 384 counts as dark, so Face, with a sum of 720, becomes white.
        const bool dark = ((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF) < 3 * 128;
        value = XAllocColor(m_display, DefaultColormap(m_display, screen), &colour) != 0 ? colour.pixel
                : dark                                                                   ? BlackPixel(m_display, screen)
                       : WhitePixel(m_display, screen);
    }
    // Fallback values are cached too, so a failed allocation is not retried.
    m_pixels[rgb] = value;
    return value;
}

void SetupForm::draw()
{
    const auto width = static_cast<unsigned>(m_layout.width);
    const auto height = static_cast<unsigned>(m_layout.height);
    // Drawing into a pixmap the size of the window and copying it in one request keeps the window
    // from showing half-drawn frames.
    const Pixmap target = XCreatePixmap(m_display, m_window, width, height,
                                        static_cast<unsigned>(DefaultDepth(m_display, DefaultScreen(m_display))));
    XSetForeground(m_display, m_gc, pixel(Face));
    XFillRectangle(m_display, target, m_gc, 0, 0, width, height);
    for (std::size_t i = 0; i < m_layout.controls.size(); ++i) {
        // Controls are drawn in layout order, so a later one paints over an earlier one it
        // overlaps.
        drawControl(target, m_layout.controls[i], i == m_focus);
    }
    XCopyArea(m_display, target, m_window, m_gc, 0, 0, width, height, 0, 0);
    XFreePixmap(m_display, target);
    XFlush(m_display);
}

void SetupForm::drawControl(unsigned long target, const FormControl& c, bool focused)
{
    using Kind = FormControl::Kind;
    const int line = m_font.height();
    // Paints the whole rectangle in the border colour, then the fill inset by thickness on every
    // side.
    const auto box = [&](int x, int y, int w, int h, std::uint32_t fill, std::uint32_t border, int thickness) {
        XSetForeground(m_display, m_gc, pixel(border));
        XFillRectangle(m_display, target, m_gc, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h));
        XSetForeground(m_display, m_gc, pixel(fill));
        XFillRectangle(m_display, target, m_gc, x + thickness, y + thickness, static_cast<unsigned>(w - 2 * thickness),
                       static_cast<unsigned>(h - 2 * thickness));
    };
    const auto focusRing = [&](int x, int y, int w, int h) {
        XSetForeground(m_display, m_gc, pixel(Text));
        // Dashes of one pixel on and one off; the GC is set back to solid lines afterwards because
        // all drawing shares it.
        XSetLineAttributes(m_display, m_gc, 1, LineOnOffDash, CapButt, JoinMiter);
        const char dashes[] = {1, 1};
        XSetDashes(m_display, m_gc, 0, dashes, 2);
        XDrawRectangle(m_display, target, m_gc, x, y, static_cast<unsigned>(w - 1), static_cast<unsigned>(h - 1));
        XSetLineAttributes(m_display, m_gc, 1, LineSolid, CapButt, JoinMiter);
    };
    switch (c.kind) {
    case Kind::Picture:
        drawPicture(target, c);
        return;
    case Kind::Label:
        XSetForeground(m_display, m_gc, pixel(Text));
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            // Each line's baseline is its top plus the font ascent, and lines are spaced by the
            // font height.
            m_font.draw(target, m_gc, c.x, c.y + static_cast<int>(i) * line + m_font.ascent(), c.lines[i]);
        }
        return;
    case Kind::Check: {
        const int size = SetupLayout::CheckBoxSize;
        const int boxY = c.y + (c.height - size) / 2;
        // A pressed check box shows the button face instead of white until the mouse is released.
        box(c.x, boxY, size, size, m_pressed == &c ? ButtonFace : White, BoxBorder, 1);
        if (checked(c.id)) {
            // A tick of two strokes, three pixels thick.
            XSetForeground(m_display, m_gc, pixel(Text));
            for (int t = 0; t < 3; ++t) {
                // Each pass draws both strokes one pixel lower, which gives the three-pixel
                // thickness.
                XDrawLine(m_display, target, m_gc, c.x + 3, boxY + 5 + t, c.x + 5, boxY + 7 + t);
                XDrawLine(m_display, target, m_gc, c.x + 5, boxY + 7 + t, c.x + 9, boxY + 3 + t);
            }
        }
        const int textX = c.x + size + 6;
        const int textY = c.y + (c.height - line) / 2;
        XSetForeground(m_display, m_gc, pixel(Text));
        m_font.draw(target, m_gc, textX, textY + m_font.ascent(), c.lines.empty() ? std::string() : c.lines[0]);
        if (focused) {
            // The ring surrounds only the text, from just left of it to the control's right edge.
            focusRing(textX - 2, textY - 1, c.x + c.width - textX + 4, line + 2);
        }
        return;
    }
    case Kind::Button: {
        const bool down = m_pressed == &c;
        // The default button keeps its strong border even when another control has focus.
        const bool strong = c.isDefault || focused;
        box(c.x, c.y, c.width, c.height, down ? ButtonDown : ButtonFace, strong ? DefaultBorder : Border,
            strong ? 2 : 1);
        const std::string label = c.lines.empty() ? std::string() : c.lines[0];
        // Centres the label, e.g. a width of 75 and a label width of 25 give x = c.x + 25; a
        // pressed button shifts its label one pixel right and down.
        const int x = c.x + (c.width - m_font.width(label)) / 2 + (down ? 1 : 0);
        const int y = c.y + (c.height - line) / 2 + m_font.ascent() + (down ? 1 : 0);
        XSetForeground(m_display, m_gc, pixel(Text));
        m_font.draw(target, m_gc, x, y, label);
        if (focused) {
            focusRing(c.x + 4, c.y + 4, c.width - 8, c.height - 8);
        }
        return;
    }
    }
}

void SetupForm::drawPicture(unsigned long target, const FormControl& c)
{
    using Picture = FormControl::Picture;
    if (c.picture == Picture::Warning) {
        XPoint triangle[] = {{static_cast<short>(c.x + c.width / 2), static_cast<short>(c.y + 1)},
                             {static_cast<short>(c.x + c.width - 1), static_cast<short>(c.y + c.height - 3)},
                             {static_cast<short>(c.x), static_cast<short>(c.y + c.height - 3)}};
        XSetForeground(m_display, m_gc, pixel(0xF2B600));
        XFillPolygon(m_display, target, m_gc, triangle, 3, Convex, CoordModeOrigin);
        XSetForeground(m_display, m_gc, pixel(Text));
        XFillRectangle(m_display, target, m_gc, c.x + c.width / 2 - 2, c.y + 10, 4, 11);
        XFillRectangle(m_display, target, m_gc, c.x + c.width / 2 - 2, c.y + 23, 4, 4);
        return;
    }
    if (c.picture == Picture::Information) {
        XSetForeground(m_display, m_gc, pixel(0x1E6FD9));
        // Angles are in 64ths of a degree, so 360 * 64 fills the whole ellipse.
        XFillArc(m_display, target, m_gc, c.x, c.y, static_cast<unsigned>(c.width), static_cast<unsigned>(c.height), 0,
                 360 * 64);
        XSetForeground(m_display, m_gc, pixel(White));
        XFillRectangle(m_display, target, m_gc, c.x + c.width / 2 - 2, c.y + 7, 4, 4);
        XFillRectangle(m_display, target, m_gc, c.x + c.width / 2 - 2, c.y + 13, 4, 12);
        return;
    }
    // The program's own icon, blended onto the window's face pixel by pixel.
    const std::vector<std::uint32_t> icon = SetupIcon::pixels(c.width);
    // The icon is fetched at the control's width and read row by row with that width as the
    // stride; the top byte of each pixel is its alpha.
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            const std::uint32_t p = icon[static_cast<std::size_t>(y * c.width + x)];
            const std::uint32_t alpha = p >> 24;
            // Fully transparent pixels are skipped, leaving the face that is already painted
            // there.
            if (alpha == 0) {
                continue;
            }
            std::uint32_t rgb = 0;
            for (const int shift : {16, 8, 0}) {
                const std::uint32_t over = (p >> shift) & 0xFF;
                const std::uint32_t under = (Face >> shift) & 0xFF;
                // Blends with rounding: alpha 128 with an icon channel of 0 over a face channel of
                // 240 gives (240 * 127 + 127) / 255 = 120.
                rgb |= ((over * alpha + under * (255 - alpha) + 127) / 255) << shift;
            }
            XSetForeground(m_display, m_gc, pixel(rgb));
            XDrawPoint(m_display, target, m_gc, c.x + x, c.y + y);
        }
    }
}

bool SetupForm::activate(const FormControl& c)
{
    // The tick flips and is drawn before the callback runs, so the callback already sees the new
    // state through checked.
    if (c.kind == FormControl::Kind::Check) {
        m_checked[c.id] = !checked(c.id);
        draw();
    }
    // A true return from the callback ends the run loop.
    return m_press(c.id);
}

void SetupForm::moveFocus(int step)
{
    const auto count = static_cast<int>(m_layout.controls.size());
    int index = static_cast<int>(m_focus);
    for (int i = 0; i < count; ++i) {
        // Adding count keeps the index non-negative for a step of -1, e.g. from 0 to 3 with 4
        // controls.
        index = (index + step + count) % count;
        // Each control is tried at most once; when none is focusable, the focus stays where it
        // was.
        if (focusable(m_layout.controls[static_cast<std::size_t>(index)])) {
            m_focus = static_cast<std::size_t>(index);
            draw();
            return;
        }
    }
}

bool SetupForm::handle(XEvent& event)
{
    switch (event.type) {
    case Expose:
        // Only the last Expose of a series redraws, since draw repaints everything anyway.
        if (event.xexpose.count == 0) {
            draw();
        }
        return false;
    case MapNotify:
        // Without a window manager nobody else gives the new window the keyboard.
        XSetInputFocus(m_display, m_window, RevertToParent, CurrentTime);
        return false;
    case ClientMessage:
        // The window manager's close request acts as a press of the cancel control; with no such
        // control it is ignored.
        if (static_cast<Atom>(event.xclient.data.l[0]) == m_deleteWindow) {
            if (const FormControl* cancel = m_layout.find(m_cancelId)) {
                return activate(*cancel);
            }
        }
        return false;
    case KeyPress: {
        // Index 0 gives the unshifted keysym, so Shift is read from the state; Shift+Tab commonly
        // arrives as ISO_Left_Tab instead.
        const KeySym key = XLookupKeysym(&event.xkey, 0);
        const bool shift = (event.xkey.state & ShiftMask) != 0;
        if (key == XK_Tab || key == XK_ISO_Left_Tab) {
            moveFocus(shift || key == XK_ISO_Left_Tab ? -1 : 1);
            return false;
        }
        // Space activates the focused control, which toggles a check box or presses a button.
        if (key == XK_space && m_focus < m_layout.controls.size()) {
            return activate(m_layout.controls[m_focus]);
        }
        if (key == XK_Return || key == XK_KP_Enter) {
            // Enter presses the focused button; on a check box, or with no focus, it falls back to
            // the first default control.
            if (m_focus < m_layout.controls.size() && m_layout.controls[m_focus].kind == FormControl::Kind::Button) {
                return activate(m_layout.controls[m_focus]);
            }
            for (const FormControl& c : m_layout.controls) {
                if (c.isDefault) {
                    return activate(c);
                }
            }
            return false;
        }
        if (key == XK_Escape) {
            if (const FormControl* cancel = m_layout.find(m_cancelId)) {
                return activate(*cancel);
            }
        }
        return false;
    }
    case ButtonPress:
        if (event.xbutton.button != Button1) {
            return false;
        }
        for (std::size_t i = 0; i < m_layout.controls.size(); ++i) {
            const FormControl& c = m_layout.controls[i];
            // With overlapping controls, the last one hit in layout order becomes the pressed one.
            if (focusable(c) && c.contains(event.xbutton.x, event.xbutton.y)) {
                m_pressed = &c;
                m_focus = i;
                draw();
            }
        }
        return false;
    case ButtonRelease: {
        // A release without a matching press, such as one that began outside every control, is
        // ignored.
        if (event.xbutton.button != Button1 || m_pressed == nullptr) {
            return false;
        }
        const FormControl* pressed = m_pressed;
        // Cleared and redrawn before activating, so the pressed look is gone even when activate
        // ends the loop.
        m_pressed = nullptr;
        draw();
        // Activates only when the button is released inside the pressed control, so dragging off
        // it cancels the press.
        return pressed->contains(event.xbutton.x, event.xbutton.y) && activate(*pressed);
    }
    default:
        return false;
    }
}

void SetupForm::takeFocus()
{
    XWindowAttributes attributes;
    // XSetInputFocus on a window that is not viewable is an X error, so focus is given only once
    // the window is mapped and visible.
    if (XGetWindowAttributes(m_display, m_window, &attributes) != 0 && attributes.map_state == IsViewable) {
        XSetInputFocus(m_display, m_window, RevertToParent, CurrentTime);
        XFlush(m_display);
    }
}

void SetupForm::run(const Press& press, int cancelId)
{
    // Set before mapping, because handle reaches m_press through activate on the first key or
    // click.
    m_press = press;
    m_cancelId = cancelId;
    XMapRaised(m_display, m_window);
    XFlush(m_display);
    for (bool done = false; !done;) {
        XEvent event;
        // Blocks until the next event for any window on this display.
        XNextEvent(m_display, &event);
        if (event.xany.window == m_window) {
            done = handle(event);
            continue;
        }
        // Another installer window (the dialog under a message box) is only redrawn.
        for (SetupForm* form : forms()) {
            // Events for other installer windows other than Expose are dropped, so a window under
            // a message box cannot be clicked until the box closes.
            if (form != this && form->m_window == event.xany.window && event.type == Expose &&
                event.xexpose.count == 0) {
                form->draw();
            }
        }
    }
    // The window is only unmapped here; the destructor destroys it.
    XUnmapWindow(m_display, m_window);
    XFlush(m_display);
}

} // namespace corvala::stub
