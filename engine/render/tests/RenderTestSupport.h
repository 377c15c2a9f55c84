#pragma once

#include "engine/render/DisplayModeSource.h"
#include "engine/render/PixelBuffer.h"
#include "engine/script/ImageActor.h"
#include "engine/script/ScriptThread.h"
#include "engine/script/Stage.h"
#include "engine/script/ThreadRuntimeEnv.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace corvala::render::testing {

using Rgb = std::array<std::uint8_t, 3>;
using Rgba = std::array<std::uint8_t, 4>;

// A display whose modes the test decides.
class FixedModeSource final : public DisplayModeSource {
public:
    bool getCurrentMode(script::D3DDISPLAYMODE& mode) override
    {
        if (!hasDesktop) {
            return false;
        }
        mode = desktop;
        return true;
    }
    std::vector<script::D3DDISPLAYMODE> enumerateModes() override { return modes; }

    bool hasDesktop = true;
    script::D3DDISPLAYMODE desktop{1024, 768, 60, script::D3DFMT_X8R8G8B8};
    std::vector<script::D3DDISPLAYMODE> modes;
};

// Installs a 1024 x 768 desktop (no real display is asked) and initialises the
// render engine on Mesa's surfaceless EGL platform. Safe to call repeatedly.
void initRenderEngineForTests();
FixedModeSource& testModeSource();

// Small pictures made on the spot. exifOrientation 0 writes no EXIF block.
std::vector<std::uint8_t> makeJpeg(int w, int h, const std::function<Rgb(int, int)>& color, int exifOrientation = 0);
std::vector<std::uint8_t> makePng(int w, int h, const std::function<Rgba(int, int)>& color);
std::vector<std::uint8_t> solidJpeg(int w, int h, Rgb color);
std::vector<std::uint8_t> solidPng(int w, int h, Rgba color);

// A private folder removed with everything in it at the end of the test.
class TempDir {
public:
    TempDir();
    ~TempDir();
    std::string file(const std::string& name) const { return (m_path / name).string(); }
    std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes) const;

private:
    std::filesystem::path m_path;
};

// A stage and its actors; the actors' pictures live in memory or in files.
class StageSet {
public:
    StageSet(int w, int h);
    ~StageSet();
    script::Stage stage;
    script::ImageActor& addActor(const std::vector<std::uint8_t>& picture);
    script::ImageActor& addFileActor(const std::string& path);

private:
    script::ThreadRuntimeEnv m_env;
    std::vector<std::unique_ptr<std::vector<std::uint8_t>>> m_pictures;
    std::vector<std::unique_ptr<script::ImageActor>> m_actors;
};

Rgba pixelAt(const PixelBuffer& pixels, int x, int y);
// Each channel within tolerance of the expected colour.
bool near(const Rgba& actual, const Rgba& expected, int tolerance = 2);
std::string describe(const Rgba& color);

} // namespace corvala::render::testing
