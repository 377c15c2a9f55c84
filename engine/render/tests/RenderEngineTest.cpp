/*
 * Tests how RenderEngine starts up against a display described by FixedModeSource. The fixture
 * uninitialises the engine, installs its own source and initialises again. TearDown puts back the
 * shared test source through initRenderEngineForTests, so later tests see the default 1024 x 768
 * desktop. The tests cover filtering of the mode list, matching the desktop mode, a missing
 * desktop, repeated initialisation, and bits per pixel along with DisplaySettings.
 */
#include "engine/render/RenderEngine.h"
#include "engine/render/DisplaySettings.h"
#include "engine/render/tests/RenderTestSupport.h"

#include <gtest/gtest.h>

namespace corvala::render {
namespace {

using testing::FixedModeSource;

// Runs the engine's start-up against a display the test describes, and leaves
// the shared test display installed again afterwards.
class RenderEngineTest : public ::testing::Test {
protected:
    void start()
    {
        // Uninitialising first is needed. A second initialize on a live engine keeps its existing
        // state, as InitializeTwiceKeepsTheInterface shows, so the new source would never be read.
        RenderEngine::uninitialize();
        RenderEngine::setDisplayModeSource(&m_source);
        ASSERT_TRUE(RenderEngine::initialize());
    }
    void TearDown() override
    {
        RenderEngine::uninitialize();
        testing::initRenderEngineForTests();
    }
    // Rebuilds the engine's mode list through its public accessors, in index order, so it can be
    // compared with a whole vector.
    std::vector<script::D3DDISPLAYMODE> modeList() const
    {
        std::vector<script::D3DDISPLAYMODE> list;
        for (int i = 0; i < RenderEngine::getNumVideoModes(); ++i) {
            list.push_back(RenderEngine::getVideoMode(i));
        }
        return list;
    }

    FixedModeSource m_source;
};

TEST_F(RenderEngineTest, ModeListKeepsUsableModesOncePerSizeAndFormat)
{
    // From the expected list: the first entry per size and format is kept, sizes below 800 x 600
    // are dropped, and the D3DFMT_R8G8B8 mode and format 25 are absent. Survivors keep the
    // source's order, so two formats at one size are both kept.
    m_source.modes = {
        {1024, 768, 60, script::D3DFMT_X8R8G8B8},
        {1024, 768, 75, script::D3DFMT_X8R8G8B8}, // second refresh rate: dropped
        {640, 480, 60, script::D3DFMT_X8R8G8B8},
        {800, 599, 60, script::D3DFMT_X8R8G8B8}, // too small
        {1280, 1024, 60, script::D3DFMT_R8G8B8},
        {1280, 1024, 60, 25}, // formats not offered
        {800, 600, 56, script::D3DFMT_R5G6B5},
        {1024, 768, 60, script::D3DFMT_R5G6B5},
        {1920, 1080, 60, script::D3DFMT_X8R8G8B8},
        {1920, 1080, 50, script::D3DFMT_A8R8G8B8},
    };
    start();
    const std::vector<script::D3DDISPLAYMODE> expected = {
        {1024, 768, 60, script::D3DFMT_X8R8G8B8},  {800, 600, 56, script::D3DFMT_R5G6B5},
        {1024, 768, 60, script::D3DFMT_R5G6B5},    {1920, 1080, 60, script::D3DFMT_X8R8G8B8},
        {1920, 1080, 50, script::D3DFMT_A8R8G8B8},
    };
    EXPECT_EQ(modeList(), expected);
    EXPECT_NE(RenderEngine::getDirect3DInterface(), EGL_NO_DISPLAY);
    EXPECT_TRUE(RenderEngine::isAlphaSupported());
    EXPECT_TRUE(RenderEngine::isVideoModeWindowedCompatible());
    EXPECT_TRUE(RenderEngine::isWindowedHwAccelerated());
    // An index outside the list gives a value-initialised mode instead of failing.
    EXPECT_EQ(RenderEngine::getVideoMode(99), script::D3DDISPLAYMODE{}) << "an index outside the list gives no mode";
}

TEST_F(RenderEngineTest, MatchingTheDesktopMode)
{
    m_source.modes = {{800, 600, 60, script::D3DFMT_X8R8G8B8},
                      {1024, 768, 60, script::D3DFMT_R5G6B5},
                      {1024, 768, 60, script::D3DFMT_X8R8G8B8},
                      {1280, 1024, 60, script::D3DFMT_X8R8G8B8}};
    start();
    script::D3DDISPLAYMODE mode;
    // The desktop is changed after start(). The fallback result below shows that matching asks the
    // source at call time rather than using a value read during initialisation.
    m_source.desktop = {1024, 768, 60, script::D3DFMT_X8R8G8B8};
    ASSERT_TRUE(RenderEngine::matchCurrentVideoMode(mode));
    EXPECT_EQ(mode, (script::D3DDISPLAYMODE{1024, 768, 60, script::D3DFMT_X8R8G8B8}));
    // The 16-bit match looks for the desktop's size in D3DFMT_R5G6B5.
    ASSERT_TRUE(RenderEngine::matchCurrentVideoMode16(mode));
    EXPECT_EQ(mode, (script::D3DDISPLAYMODE{1024, 768, 60, script::D3DFMT_R5G6B5})) << "the desktop size at 16 bits";

    // When the desktop is not in the list, both matches fall back to the list's last entry, even
    // though that entry is 32-bit.
    m_source.desktop = {640, 480, 60, script::D3DFMT_X8R8G8B8}; // not in the list: the last entry
    ASSERT_TRUE(RenderEngine::matchCurrentVideoMode(mode));
    EXPECT_EQ(mode, (script::D3DDISPLAYMODE{1280, 1024, 60, script::D3DFMT_X8R8G8B8}));
    ASSERT_TRUE(RenderEngine::matchCurrentVideoMode16(mode));
    EXPECT_EQ(mode, (script::D3DDISPLAYMODE{1280, 1024, 60, script::D3DFMT_X8R8G8B8}));
}

TEST_F(RenderEngineTest, NoDesktopAndNoModes)
{
    // modes is left empty here, so both the desktop and the mode list are missing.
    m_source.hasDesktop = false;
    start();
    EXPECT_EQ(RenderEngine::getNumVideoModes(), 0);
    EXPECT_FALSE(RenderEngine::isVideoModeWindowedCompatible());
    EXPECT_FALSE(RenderEngine::isWindowedHwAccelerated());
    // These sentinel values show whether a failed match wrote to mode.
    script::D3DDISPLAYMODE mode{1, 2, 3, 4};
    EXPECT_FALSE(RenderEngine::matchCurrentVideoMode(mode));
    EXPECT_FALSE(RenderEngine::matchCurrentVideoMode16(mode));
    EXPECT_EQ(mode, (script::D3DDISPLAYMODE{1, 2, 3, 4})) << "a failed match leaves the mode untouched";
    EXPECT_EQ(DisplaySettings::getWidth(), 0);
    EXPECT_EQ(DisplaySettings::getBitsPerPixel(), 0);
}

TEST_F(RenderEngineTest, InitializeTwiceKeepsTheInterface)
{
    start();
    // The display is captured to check that a second initialize returns the same one.
    EGLDisplay first = RenderEngine::getDirect3DInterface();
    EXPECT_TRUE(RenderEngine::initialize());
    EXPECT_EQ(RenderEngine::getDirect3DInterface(), first);
    // This flag can be cleared by hand after a start-up that reported the mode as compatible.
    RenderEngine::setIncompatibleWindowedVideoMode();
    EXPECT_FALSE(RenderEngine::isVideoModeWindowedCompatible());
    // uninitialize clears both the display and the mode list.
    EXPECT_TRUE(RenderEngine::uninitialize());
    EXPECT_EQ(RenderEngine::getDirect3DInterface(), EGL_NO_DISPLAY);
    EXPECT_EQ(RenderEngine::getNumVideoModes(), 0);
}

TEST_F(RenderEngineTest, BitsPerPixelAndDisplaySettings)
{
    // D3DFMT_R8G8B8 counts as 32 bits. Any format not named as 32-bit, D3DFMT_UNKNOWN included,
    // counts as 16.
    const std::pair<std::uint32_t, int> cases[] = {
        {script::D3DFMT_R8G8B8, 32}, {script::D3DFMT_A8R8G8B8, 32}, {script::D3DFMT_X8R8G8B8, 32},
        {script::D3DFMT_R5G6B5, 16}, {script::D3DFMT_X1R5G5B5, 16}, {script::D3DFMT_UNKNOWN, 16},
    };
    // getBitsPerPixel is static and works before start().
    for (const auto& [format, bits] : cases) {
        EXPECT_EQ(RenderEngine::getBitsPerPixel(format), bits) << "format " << format;
    }
    // DisplaySettings takes the desktop's size and depth at start-up, even though the mode list is
    // empty.
    m_source.desktop = {1600, 900, 60, script::D3DFMT_R5G6B5};
    start();
    EXPECT_EQ(DisplaySettings::getWidth(), 1600);
    EXPECT_EQ(DisplaySettings::getHeight(), 900);
    EXPECT_EQ(DisplaySettings::getBitsPerPixel(), 16);
}

} // namespace
} // namespace corvala::render
