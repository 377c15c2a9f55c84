#pragma once

#include "engine/script/CentroidPositionType.h"
#include "engine/script/Position.h"

namespace corvala::script {

class Stage;

// Where the centre of a w x h picture goes for each symbolic position in an area
// of areaW x areaH pixels with a margin. On-screen positions keep the picture
// inside the margin; off-screen ones put it just beyond the edge, touching it.
// Every halving truncates toward zero.
class CentroidPosition {
public:
    static void determineXYPosition(CentroidPositionType type, int areaW, int areaH, int margin, int w, int h, int& x,
                                    int& y);
    // The stage's viewport in pixels is the area, its left margin the margin.
    static void determineXYPosition(CentroidPositionType type, Stage* stage, int w, int h, Position& pos);

    // The point at fraction t (not clamped) of the way from one position to
    // another, computed in double precision and truncated toward zero.
    static void interpolateLocation(CentroidPositionType from, CentroidPositionType to, float t, int areaW, int areaH,
                                    int margin, int w, int h, int& x, int& y);
    static void interpolateLocation(CentroidPositionType from, CentroidPositionType to, float t, Stage* stage, int w,
                                    int h, Position& pos);

    static bool isOnScreen(CentroidPositionType type) { return type >= Center && type <= BottomRight; }
};

} // namespace corvala::script
