#pragma once

namespace corvala::render {

// Process-wide start-up of the full picture library (libvips). The authoring
// application calls init at start-up and uninit at exit; the full picture classes
// refuse to work (invalid pictures, 0 x 0 sizes) while it is not started. The
// library cannot be started again after uninit.
class GdiPlusEnv {
public:
    GdiPlusEnv() = delete;
    // 0 on success (also when already started), non-zero otherwise.
    static int init();
    static void uninit();
    static bool isInitialized();
};

} // namespace corvala::render
