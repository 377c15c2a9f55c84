#pragma once

#include "engine/script/Rect.h"

#include <QRect>

#include <array>

namespace corvala::gui {

class PercentageBar;

// The viewport controls around the preview's stage picture, and the rule that
// turns a drag of one of their boundaries into a new viewport. Viewport edges are
// in hundredths of a percent of the stage (0 to 10000).

// Where the two bars sit around the stage's destination rectangle, and how far
// each sticks out beyond it at either end, in viewport units.
struct ViewportBarLayout {
    QRect horizontal; // 10 pixels high, ending 5 above the picture
    QRect vertical;   // 10 pixels wide, ending 5 left of the picture
    double horizontalOverhang = 0.0;
    double verticalOverhang = 0.0;
};
ViewportBarLayout viewportBarLayout(const QRect& destination);

// A bar's three segments for one axis of the viewport: before it (with the
// overhang), the viewport itself, after it (with the overhang), each truncated.
std::array<int, 3> viewportBarSegments(int nearEdge, int farEdge, double overhang);

// A stored viewport held within 0..10000 with an extent of at least 1000 along
// each axis; any project file may hold one that breaks this, and the drag rule
// below would then give edges outside the stage.
script::Rect clampedViewport(const script::Rect& viewport);

enum class BarAxis { Horizontal, Vertical };

// The viewport after the user moved a boundary of the bar along axis: boundary 0
// moves the near edge (left or top), boundary 1 the far one (right or bottom); the
// viewport never grows narrower than 10 % nor leaves the stage.
script::Rect viewportAfterDrag(const script::Rect& stored, BarAxis axis, int boundary, const PercentageBar& bar,
                               double overhang);

} // namespace corvala::gui
