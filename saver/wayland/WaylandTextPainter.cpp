#include "saver/wayland/WaylandTextPainter.h"

#include "engine/render/ScreenWindow.h"
#include "saver/TextPixels.h"
#include "saver/wayland/ShmBuffer.h"
#include "saver/wayland/WaylandProtocols.h"

#include <algorithm>
#include <cstdint>

namespace corvala::saver {

namespace {

bool isEmpty(const script::Rect& box)
{
    return box.left >= box.right || box.top >= box.bottom;
}

script::Rect unite(const script::Rect& a, const script::Rect& b)
{
    if (isEmpty(a)) {
        return b;
    }
    if (isEmpty(b)) {
        return a;
    }
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// A buffer of width x height XRGB8888 pixels with the lines drawn on black;
// textBox is where they lie. Null when the memory for it cannot be had.
wl_buffer* drawnBuffer(wl_shm* shm, int width, int height, const std::vector<std::string>& lines, unsigned long colour,
                       TextScreen::Alignment alignment, script::Rect& textBox)
{
    return makeShmBuffer(shm, width, height, [&](std::uint32_t* pixels) {
        const PixelArea area{pixels, width, height, width};
        textBox = drawTextPixels(area, lines, static_cast<std::uint32_t>(colour & 0xFFFFFF), alignment);
    });
}

} // namespace

WaylandTextPainter::WaylandTextPainter(wl_display* display, wl_shm* shm, wl_surface* surface,
                                       const render::ScreenWindow& window)
    : m_display(display), m_shm(shm), m_surface(surface), m_window(window)
{
}

WaylandTextPainter::~WaylandTextPainter()
{
    // The compositor keeps what it shows: the buffer's memory stays with it.
    if (m_buffer != nullptr) {
        wl_buffer_destroy(m_buffer);
    }
}

bool WaylandTextPainter::paint(const std::vector<std::string>& lines, unsigned long colour,
                               TextScreen::Alignment alignment)
{
    const script::Rect client = m_window.getClientRect();
    if (client.width() <= 0 || client.height() <= 0) {
        return false;
    }
    Screen next{lines, colour, alignment, client.width(), client.height()};
    if (m_shown == next) {
        return true;
    }
    script::Rect textBox;
    wl_buffer* buffer = drawnBuffer(m_shm, next.width, next.height, lines, colour, alignment, textBox);
    if (buffer == nullptr) {
        return false;
    }
    wl_surface_attach(m_surface, buffer, 0, 0);
    const bool whole = !m_shown || lines.empty() || m_shown->width != next.width || m_shown->height != next.height;
    const script::Rect damage = whole ? script::Rect{0, 0, next.width, next.height} : unite(m_shownText, textBox);
    if (!isEmpty(damage)) {
        wl_surface_damage(m_surface, damage.left, damage.top, damage.width(), damage.height());
    }
    wl_surface_commit(m_surface);
    WaylandLibrary::get().displayFlush(m_display);
    // The commit replaced the old buffer on the surface; the compositor lets go
    // of its memory by itself.
    if (m_buffer != nullptr) {
        wl_buffer_destroy(m_buffer);
    }
    m_buffer = buffer;
    m_shown = std::move(next);
    m_shownText = textBox;
    return true;
}

} // namespace corvala::saver
