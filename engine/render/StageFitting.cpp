/*
 * Computes where and at what scale a stage is drawn inside a window, and builds line vertices for
 * a rectangle outline. fitStage shrinks the stage into the area inside the border, keeping the
 * aspect ratio if asked, and centres it. It then maps the stage viewport and its margins into
 * back-buffer pixels with the resulting scale. It writes straight into the caller's fit, so on an
 * early stop earlier fields stay.
 */
#include "engine/render/StageFitting.h"

#include "engine/script/Truncate.h"

#include <cstdint>

namespace corvala::render {

using script::Rect;
using script::truncToInt;

bool fitStage(const StageFitInput& in, StageFit& fit)
{
    fit.viewportEmpty = false;
    const Rect& c = in.client;
    // With a border of 10, a client 39 pixels high stops here because 39 < 40.
    if (c.height() < 4 * in.border || c.width() < 4 * in.border) {
        fit.viewportEmpty = true;
        fit.backBufferRect = c;
        return false;
    }
    const int w = in.stageWidth;
    const int h = in.stageHeight;
    if (w <= 0 || h <= 0) { // nothing to scale by: drawing stays off
        fit.viewportEmpty = true;
        return false;
    }
    const int aw = c.width() - 2 * in.border;
    const int ah = c.height() - 2 * in.border;

    // The stage is only ever shrunk into the window, never enlarged.
    Rect r{0, 0, w, h};
    // Example: a 1024x768 stage in an 800x600 area becomes 800x600, because aw > ah gives right =
    // 600*1024/768 = 800. A 640x480 stage skips this block and keeps its size.
    if (w >= aw || h >= ah) {
        r = Rect{0, 0, aw, ah};
        if (in.keepAspectRatio) {
            if (aw > ah) {
                // The product is taken in 64 bits so large sizes cannot overflow int before the
                // division.
                r.right = static_cast<int>(static_cast<std::int64_t>(ah) * w / h);
            } else {
                r.bottom = static_cast<int>(static_cast<std::int64_t>(aw) * h / w);
            }
        }
    }
    // The aspect step can overshoot the other axis, and f pulls both sides back. A 2000x500 stage
    // in 800x600 first gets right 2400; f = 800/2400 then truncates it to 800x200.
    float f = 1.0f;
    if (r.right > aw) {
        f = static_cast<float>(aw) / static_cast<float>(r.right);
    } else if (r.bottom > ah) {
        f = static_cast<float>(ah) / static_cast<float>(r.bottom);
    }
    r.right = truncToInt(static_cast<float>(r.right) * f);
    r.bottom = truncToInt(static_cast<float>(r.bottom) * f);

    // Odd leftovers round down: with 3 spare pixels the picture sits 1 pixel from the area's left
    // side and 2 from its right.
    const int dx = c.left + in.border + (aw - r.right) / 2;
    const int dy = c.top + in.border + (ah - r.bottom) / 2;
    fit.destRect = Rect{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
    fit.backBufferRect = r;
    if (fit.destRect.width() <= 0 || fit.destRect.height() <= 0) {
        fit.viewportEmpty = true;
    }

    if (in.scaleToViewport) {
        // Example: an 800-wide destRect for a 1024-wide stage gives scaleX 0.78125.
        fit.scaleX = static_cast<float>(fit.destRect.width()) / static_cast<float>(w);
        fit.scaleY = static_cast<float>(fit.destRect.height()) / static_cast<float>(h);
    } else {
        fit.scaleX = fit.scaleY = 1.0f;
    }

    const Rect& vp = in.stageViewport;
    Rect show;
    show.left = truncToInt(static_cast<float>(vp.left) * fit.scaleX);
    show.top = truncToInt(static_cast<float>(vp.top) * fit.scaleY);
    // The right and bottom edges are the scaled origin plus the scaled size, each truncated once.
    show.right = truncToInt(static_cast<float>(vp.width()) * fit.scaleX + static_cast<float>(show.left));
    show.bottom = truncToInt(static_cast<float>(vp.height()) * fit.scaleY + static_cast<float>(show.top));
    fit.showViewport = show;

    // Margins are stage pixels; they scale with the viewport they sit in.
    Rect m = show;
    // A viewport 1000 wide shown 500 wide moves the edge in by 50 for a left margin of 100. On an
    // axis where the viewport has no size, m keeps show's edges and no division happens.
    if (vp.width() > 0) {
        m.left = show.left + truncToInt(static_cast<float>(in.marginLeft) / static_cast<float>(vp.width()) *
                                        static_cast<float>(show.width()));
        m.right = show.right - truncToInt(static_cast<float>(in.marginRight) / static_cast<float>(vp.width()) *
                                          static_cast<float>(show.width()));
    }
    if (vp.height() > 0) {
        m.top = show.top + truncToInt(static_cast<float>(in.marginTop) / static_cast<float>(vp.height()) *
                                      static_cast<float>(show.height()));
        m.bottom = show.bottom - truncToInt(static_cast<float>(in.marginBottom) / static_cast<float>(vp.height()) *
                                            static_cast<float>(show.height()));
    }
    fit.marginRect = m;
    return true;
}

std::array<ScreenVertex, 8> makeOutline(const Rect& rect)
{
    const float l = static_cast<float>(rect.left);
    const float t = static_cast<float>(rect.top);
    const float r = static_cast<float>(rect.right);
    const float b = static_cast<float>(rect.bottom);
    // Consecutive pairs form separate line segments that close a loop, so each corner appears
    // twice.
    const float points[8][2] = {{l, b}, {l, t}, {l, t}, {r, t}, {r, t}, {r, b}, {r, b}, {l, b}};
    std::array<ScreenVertex, 8> outline;
    for (int i = 0; i < 8; ++i) {
        ScreenVertex& v = outline[static_cast<std::size_t>(i)];
        v.x = points[i][0];
        v.y = points[i][1];
        v.z = 0.0f;
        v.rhw = 1.0f;
        v.diffuse = 0xFFFFFFFF;
        const float uv = i % 2 == 0 ? -0.5f : 1.0f;
        v.u = uv;
        v.v = uv;
    }
    return outline;
}

} // namespace corvala::render
