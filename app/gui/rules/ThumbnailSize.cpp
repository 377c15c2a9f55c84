/*
 * Scales a picture's size so its longer side equals s.
 */
#include "app/gui/rules/ThumbnailSize.h"

#include <algorithm>

namespace corvala::gui {

QSize thumbnailSize(int width, int height, int s)
{
    if (width <= 0 || height <= 0 || s <= 0) {
        return {};
    }
    const double aspect = static_cast<double>(width) / static_cast<double>(height);
    if (aspect <= 1.0) {
        // A 300 x 400 picture at 100 has aspect 0.75 and gives 75 x 100.
        return {std::max(1, static_cast<int>(s * aspect)), s};
    }
    return {s, std::max(1, static_cast<int>(s / aspect))};
}

} // namespace corvala::gui
