/*
 * Maps symbolic positions to the pixel coordinates of a picture's centre, in an explicit area or
 * in a stage's viewport, and interpolates between two positions. The stage overloads measure the
 * area with areaOf and delegate to the integer overloads, so all geometry lives in one switch.
 */
#include "engine/script/CentroidPosition.h"

#include "engine/script/Rect.h"
#include "engine/script/Stage.h"
#include "engine/script/Truncate.h"

namespace corvala::script {

// Example: area 800x600, margin 10, picture 100x50 gives TopLeft (60, 35) and BottomRight (740,
// 565).
void CentroidPosition::determineXYPosition(CentroidPositionType type, int areaW, int areaH, int m, int w, int h, int& x,
                                           int& y)
{
    const int hw = w / 2;
    const int hh = h / 2;
    const int cx = areaW / 2;
    const int cy = areaH / 2;
    switch (type) {
    case Center:
        x = cx;
        y = cy;
        break;
    case TopCenter:
        x = cx;
        y = m + hh;
        break;
    case BottomCenter:
        x = cx;
        y = areaH - m - hh;
        break;
    case LeftCenter:
        x = m + hw;
        y = cy;
        break;
    case RightCenter:
        x = areaW - m - hw;
        y = cy;
        break;
    case TopLeft:
        x = m + hw;
        y = m + hh;
        break;
    case TopRight:
        x = areaW - m - hw;
        y = m + hh;
        break;
    case BottomLeft:
        x = m + hw;
        y = areaH - m - hh;
        break;
    case BottomRight:
        x = areaW - m - hw;
        y = areaH - m - hh;
        break;
    // Off-screen positions ignore the margin: OffTop with h = 50 puts the centre at y = -25, so
    // the picture's bottom edge lies on the area's top edge.
    case OffTop:
        x = cx;
        y = -hh;
        break;
    case OffBottom:
        x = cx;
        y = areaH + hh;
        break;
    case OffLeft:
        x = -hw;
        y = cy;
        break;
    case OffRight:
        x = areaW + hw;
        y = cy;
        break;
    // Above and Below keep the picture inside horizontally against the corner's edge, Beside keeps
    // it inside vertically, Diagonal places it outside on both axes.
    case OffTopLeftAbove:
        x = hw;
        y = -hh;
        break;
    case OffTopLeftBeside:
        x = -hw;
        y = hh;
        break;
    case OffTopLeftDiagonal:
        x = -hw;
        y = -hh;
        break;
    case OffBottomLeftBelow:
        x = hw;
        y = areaH + hh;
        break;
    case OffBottomLeftBeside:
        x = -hw;
        y = areaH - hh;
        break;
    case OffBottomLeftDiagonal:
        x = -hw;
        y = areaH + hh;
        break;
    case OffTopRightAbove:
        x = areaW - hw;
        y = -hh;
        break;
    case OffTopRightBeside:
        x = areaW + hw;
        y = hh;
        break;
    case OffTopRightDiagonal:
        x = areaW + hw;
        y = -hh;
        break;
    case OffBottomRightBelow:
        x = areaW - hw;
        y = areaH + hh;
        break;
    case OffBottomRightBeside:
        x = areaW + hw;
        y = areaH - hh;
        break;
    case OffBottomRightDiagonal:
        x = areaW + hw;
        y = areaH + hh;
        break;
    // A type outside 0..24 puts the centre at the origin.
    default:
        x = 0;
        y = 0;
        break;
    }
}

namespace {

// A null stage leaves every field 0, so positions are computed in a 0x0 area with no margin.
struct StageArea {
    int w = 0;
    int h = 0;
    int margin = 0;
};

// The stage overloads measure the viewport in pixels and use the left margin.
StageArea areaOf(const Stage* stage)
{
    StageArea area;
    if (stage == nullptr) {
        return area;
    }
    Rect vp;
    stage->getViewportAsPixels(vp);
    int top = 0, right = 0, bottom = 0;
    // Only the left margin is kept; top, right and bottom are read and discarded.
    stage->getMargins(area.margin, top, right, bottom);
    area.w = vp.width();
    area.h = vp.height();
    return area;
}

} // namespace

void CentroidPosition::determineXYPosition(CentroidPositionType type, Stage* stage, int w, int h, Position& pos)
{
    const StageArea area = areaOf(stage);
    int x = 0, y = 0;
    determineXYPosition(type, area.w, area.h, area.margin, w, h, x, y);
    pos = Position(x, y);
}

void CentroidPosition::interpolateLocation(CentroidPositionType from, CentroidPositionType to, float t, int areaW,
                                           int areaH, int margin, int w, int h, int& x, int& y)
{
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    determineXYPosition(from, areaW, areaH, margin, w, h, x0, y0);
    determineXYPosition(to, areaW, areaH, margin, w, h, x1, y1);
    // Widened to double before multiplying so large coordinates keep precision; t outside 0..1
    // extrapolates past either end.
    const double td = t;
    // Example: from x0 = 60 to x1 = 740 at t = 0.5 gives 680 * 0.5 + 60 = 400; a result of -12.5
    // truncates to -12.
    x = truncToInt((static_cast<double>(x1) - x0) * td + x0);
    y = truncToInt(td * (static_cast<double>(y1) - y0) + y0);
}

void CentroidPosition::interpolateLocation(CentroidPositionType from, CentroidPositionType to, float t, Stage* stage,
                                           int w, int h, Position& pos)
{
    const StageArea area = areaOf(stage);
    int x = 0, y = 0;
    interpolateLocation(from, to, t, area.w, area.h, area.margin, w, h, x, y);
    pos = Position(x, y);
}

} // namespace corvala::script
