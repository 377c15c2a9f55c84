#pragma once

namespace corvala::script {

// The 25 symbolic positions of a picture: 0..8 inside the margins, 9..24 just off
// the edge of the area. The numbers are stored in project files and show archives.
enum CentroidPositionType : int {
    Center = 0,
    TopCenter = 1,
    BottomCenter = 2,
    LeftCenter = 3,
    RightCenter = 4,
    TopLeft = 5,
    TopRight = 6,
    BottomLeft = 7,
    BottomRight = 8,
    OffTop = 9,
    OffBottom = 10,
    OffLeft = 11,
    OffRight = 12,
    OffTopLeftAbove = 13,
    OffTopLeftBeside = 14,
    OffTopLeftDiagonal = 15,
    OffBottomLeftBelow = 16,
    OffBottomLeftBeside = 17,
    OffBottomLeftDiagonal = 18,
    OffTopRightAbove = 19,
    OffTopRightBeside = 20,
    OffTopRightDiagonal = 21,
    OffBottomRightBelow = 22,
    OffBottomRightBeside = 23,
    OffBottomRightDiagonal = 24,
};

} // namespace corvala::script
