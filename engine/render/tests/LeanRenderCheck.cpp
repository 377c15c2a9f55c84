// The player's build of the engine (CorvalaEngineLean) draws a frame with no
// display, and carries neither libvips nor Qt: after drawing, no such library may
// be mapped into the process.

#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderEngine.h"
#include "engine/script/Stage.h"

#include <cstdio>
#include <fstream>
#include <string>

int main()
{
    using namespace corvala;
    if (!render::RenderEngine::initialize()) {
        std::puts("no EGL display");
        return 1;
    }
    script::Stage stage;
    stage.setStageDimension(64, 48);
    stage.setBckgrndColor(0x0000FF);
    render::OffscreenRenderer renderer(stage, 64, 48);
    render::PixelBuffer frame;
    if (!renderer.start() || !renderer.renderFrame(frame) || frame.rgba.size() != 64u * 48u * 4u ||
        frame.rgba[0] != 255 || frame.rgba[2] != 0) {
        std::puts("the lean engine did not draw the frame");
        return 1;
    }
    renderer.stop();
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        if (line.find("libvips") != std::string::npos || line.find("libQt") != std::string::npos) {
            std::printf("the lean engine loaded %s\n", line.c_str());
            return 1;
        }
    }
    std::puts("lean engine: frame drawn, no libvips or Qt");
    return 0;
}
