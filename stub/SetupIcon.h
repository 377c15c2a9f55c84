#pragma once

#include <cstdint>
#include <vector>

namespace corvala::stub {

// Corvala's icon (a framed photograph with a play mark, as the desktop's icon
// shows it) drawn in code, so the installer carries no picture file and needs no
// picture library: the window manager gets it as _NET_WM_ICON, the dialog draws it
// beside its question.
class SetupIcon {
public:
    // size x size pixels, row by row, each 0xAARRGGBB (not premultiplied).
    static std::vector<std::uint32_t> pixels(int size);
};

} // namespace corvala::stub
