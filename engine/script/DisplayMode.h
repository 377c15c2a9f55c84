#pragma once

namespace corvala::script {

// A display mode: size in pixels, refresh rate in hertz (0 for the default) and a
// pixel format code. The format codes are stored data in show parameters and
// archives: 22 for 24/32-bit visuals (X8R8G8B8), 23 for 16-bit ones (R5G6B5).
struct DisplayMode {
    static constexpr unsigned FormatX8R8G8B8 = 22;
    static constexpr unsigned FormatR5G6B5 = 23;

    unsigned width = 0;
    unsigned height = 0;
    unsigned refreshRate = 0;
    unsigned format = 0;

    bool operator==(const DisplayMode&) const = default;
};

} // namespace corvala::script
