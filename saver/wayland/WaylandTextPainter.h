#pragma once

#include "engine/script/Rect.h"
#include "saver/TextScreen.h"

#include <optional>
#include <string>
#include <vector>

struct wl_buffer;
struct wl_display;
struct wl_shm;
struct wl_surface;

namespace corvala::render {
class ScreenWindow;
}

namespace corvala::saver {

// The text screens on the show's Wayland surface. Each screen is drawn with the
// built-in fixed font into a fresh shared-memory buffer (black as made, so only
// the glyphs are written) and committed to the surface in one go.
//
// The camera's EGL surface lives on the same wl_surface, but EGL attaches its
// own buffers only when the camera presents a frame, and the camera presents
// none before the show is built: until then, what the compositor shows is the
// last buffer committed here. The camera's first frame then replaces it whole.
//
// The compositor keeps a committed buffer on screen by itself, so a screen the
// same as the last one (an error redrawn on every tick) is not sent again, and
// a changed one damages only where the old and the new lines lie. A black
// screen damages the whole surface: it follows what others drew there (the
// library's black, or the camera's last frame).
class WaylandTextPainter final : public TextScreen::Painter {
public:
    // Draws on surface, sized as window says; none of them is owned, and all
    // outlive the painter.
    WaylandTextPainter(wl_display* display, wl_shm* shm, wl_surface* surface, const render::ScreenWindow& window);
    ~WaylandTextPainter() override;
    WaylandTextPainter(const WaylandTextPainter&) = delete;
    WaylandTextPainter& operator=(const WaylandTextPainter&) = delete;

    bool paint(const std::vector<std::string>& lines, unsigned long colour, TextScreen::Alignment alignment) override;

private:
    struct Screen {
        std::vector<std::string> lines;
        unsigned long colour = 0;
        TextScreen::Alignment alignment = TextScreen::TopLeft;
        int width = 0;
        int height = 0;
        bool operator==(const Screen&) const = default;
    };

    wl_display* m_display;
    wl_shm* m_shm;
    wl_surface* m_surface;
    const render::ScreenWindow& m_window;
    wl_buffer* m_buffer = nullptr; // the one last committed
    std::optional<Screen> m_shown;
    script::Rect m_shownText; // where its lines lie
};

} // namespace corvala::saver
