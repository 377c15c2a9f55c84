/*
 * Places the viewport bars around the preview picture and reads their segments back into viewport
 * edges. viewportBarSegments pads the first and last segments with the overhang. viewportAfterDrag
 * first passes the stored viewport through clampedSpan, which keeps each axis inside 0..10000 and
 * at least 1000 wide. It then lets draggedSpan take the moved boundary back from the
 * PercentageBar, subtracting that overhang again.
 */
#include "app/gui/rules/ViewportRules.h"

#include "app/gui/rules/PercentageBar.h"

#include <algorithm>
#include <utility>

namespace corvala::gui {
namespace {

constexpr int fullExtent = 10000;
constexpr int minimumExtent = 1000;

std::pair<int, int> clampedSpan(int nearEdge, int farEdge)
{
    nearEdge = std::clamp(nearEdge, 0, fullExtent);
    farEdge = std::clamp(farEdge, 0, fullExtent);
    if (farEdge < nearEdge) {
        std::swap(nearEdge, farEdge);
    }
    // A span that is too short grows toward the far side unless that would leave the stage. For
    // example, 9500..9800 becomes 9000..10000.
    if (farEdge - nearEdge < minimumExtent) {
        farEdge = std::min(nearEdge + minimumExtent, fullExtent);
        nearEdge = farEdge - minimumExtent;
    }
    return {nearEdge, farEdge};
}

std::pair<int, int> draggedSpan(int nearEdge, int farEdge, int boundary, const PercentageBar& bar, double overhang)
{
    if (boundary == 0) {
        // The first segment is the near edge plus the overhang, so the overhang is taken off
        // again, truncated and floored at 0.
        nearEdge = std::max(static_cast<int>(bar.getSegmentValue(0) - overhang), 0);
        // A near edge dragged within 1000 of the far edge is pushed back, and the far edge stays.
        // For example, far 3000 with a dragged near of 2500 gives near 2000.
        if (farEdge - nearEdge < minimumExtent) {
            nearEdge = farEdge - minimumExtent;
        }
    } else if (boundary == 1) {
        const int extent = bar.getSegmentValue(1);
        // The middle segment is the extent, kept at least 1000 and capped at the stage's end. For
        // example, near 9000 with extent 1500 gives far 10000.
        farEdge = nearEdge + extent > fullExtent ? fullExtent : nearEdge + std::max(extent, minimumExtent);
    }
    return {nearEdge, farEdge};
}

} // namespace

ViewportBarLayout viewportBarLayout(const QRect& destination)
{
    const int w = destination.width();
    const int h = destination.height();
    const int left = destination.left();
    const int top = destination.top();
    const int right = left + w;
    const int bottom = top + h;
    // The bar sticks out e pixels past the picture at each end. The overhang is those 5 pixels in
    // viewport units: w 990 gives e = 4 and an overhang of 50.
    const int e = 5 * w / (w + 10);
    const int eVertical = 5 * h / (h + 10);
    ViewportBarLayout layout;
    layout.horizontal = QRect(QPoint(left - e, top - 15), QPoint(right + e - 1, top - 6));
    layout.vertical = QRect(QPoint(left - 15, top - eVertical), QPoint(left - 6, bottom + eVertical - 1));
    layout.horizontalOverhang = 50000.0 / (w + 10);
    layout.verticalOverhang = 50000.0 / (h + 10);
    return layout;
}

std::array<int, 3> viewportBarSegments(int nearEdge, int farEdge, double overhang)
{
    return {static_cast<int>(nearEdge + overhang), farEdge - nearEdge,
            static_cast<int>(fullExtent - farEdge + overhang)};
}

script::Rect clampedViewport(const script::Rect& viewport)
{
    const auto [left, right] = clampedSpan(viewport.left, viewport.right);
    const auto [top, bottom] = clampedSpan(viewport.top, viewport.bottom);
    return {left, top, right, bottom};
}

script::Rect viewportAfterDrag(const script::Rect& stored, BarAxis axis, int boundary, const PercentageBar& bar,
                               double overhang)
{
    script::Rect v = clampedViewport(stored);
    if (axis == BarAxis::Horizontal) {
        std::tie(v.left, v.right) = draggedSpan(v.left, v.right, boundary, bar, overhang);
    } else {
        std::tie(v.top, v.bottom) = draggedSpan(v.top, v.bottom, boundary, bar, overhang);
    }
    return v;
}

} // namespace corvala::gui
