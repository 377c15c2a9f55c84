#pragma once

#include <QSize>

namespace corvala::gui {

// The size of a picture's thumbnail at thumbnail size s: the longer side is s,
// the other keeps the picture's aspect (truncated), and no side is below 1 pixel
// however extreme the aspect (1 x 1000 at 100 would otherwise be 0 wide). Empty
// for a picture without a size.
QSize thumbnailSize(int width, int height, int s);

} // namespace corvala::gui
