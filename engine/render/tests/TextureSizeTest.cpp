/*
 * Tests TextureSettings: qualityLimit picks a texture side limit from the quality level and
 * desktop width. computeTextureSize turns a requested picture size into a texture size under
 * TextureLimits, either as powers of two or at any size.
 */
#include "engine/render/TextureSettings.h"

#include <gtest/gtest.h>

namespace corvala::render {
namespace {

// Limits double with wider desktops: 800 and 1024 give 256, 512 and 1024; 1600 and 1920 double
// that; 3840 doubles again. An unknown width of 0 gives 1024 at every quality.
TEST(TextureSizeTest, QualityLimitsFollowTheDesktopWidth)
{
    struct Case {
        int desktopWidth;
        int fair, good, best;
    };
    const Case cases[] = {
        {1024, 256, 512, 1024}, {1600, 512, 1024, 2048},  {1920, 512, 1024, 2048},
        {800, 256, 512, 1024},  {3840, 1024, 2048, 4096}, {0, 1024, 1024, 1024}, // unknown desktop
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextureSettings::qualityLimit(0, c.desktopWidth), c.fair) << c.desktopWidth;
        EXPECT_EQ(TextureSettings::qualityLimit(1, c.desktopWidth), c.good) << c.desktopWidth;
        EXPECT_EQ(TextureSettings::qualityLimit(2, c.desktopWidth), c.best) << c.desktopWidth;
    }
}

TEST(TextureSizeTest, TextureSizeIsAPowerOfTwoWithinTheLimits)
{
    struct Case {
        const char* what;
        int rw, rh;
        TextureLimits limits;
        int tw, th;
    };
    // Positional fields: maximum width and height, a square-only flag, desktop width and quality.
    const TextureLimits best1024{16384, 16384, false, 1024, 2};
    const TextureLimits fair1024{16384, 16384, false, 1024, 0};
    // 800 x 533 rounds up to 1024 x 1024 at best quality, while fair on a 1024 desktop caps both
    // sides at 256. A zero side still gives 1, and a huge request clamps to the limit.
    const Case cases[] = {
        // A 3000 x 2000 photo fitted into 800 x 600 is requested at 800 x 533.
        {"photo at best", 800, 533, best1024, 1024, 1024},
        {"photo at fair", 800, 533, fair1024, 256, 256},
        {"small device", 800, 533, TextureLimits{512, 256, false, 1024, 2}, 512, 256},
        {"square only", 1024, 512, TextureLimits{16384, 16384, true, 1024, 2}, 512, 512},
        {"tiny", 1, 0, best1024, 1, 1},
        {"exact power of two", 256, 128, best1024, 256, 128},
        {"huge request", 1 << 30, 70000, best1024, 1024, 1024},
    };
    for (const Case& c : cases) {
        int tw = 0, th = 0;
        TextureSettings::computeTextureSize(c.rw, c.rh, c.limits, tw, th);
        EXPECT_EQ(tw, c.tw) << c.what;
        EXPECT_EQ(th, c.th) << c.what;
    }
}

// Any-size textures scale down to fit the quality limit, keeping the aspect. A device cap of 1000
// turns 1280 x 960 into 1000 x 750; a tall 300 x 3000 fitted to 1024 gives 102.4, truncated to
// 102. A huge request keeps its short side at 1, and a maximum of 0 gives 0 x 0.
TEST(TextureSizeTest, AnySizeTexturesKeepTheRequestedSizeWithinTheCaps)
{
    struct Case {
        const char* what;
        int rw, rh;
        TextureLimits limits;
        int tw, th;
    };
    auto limits = [](int maxSide, int desktopWidth, ImageQualityType quality) {
        return TextureLimits{maxSide, maxSide, false, desktopWidth, quality, TextureShape::AnySize};
    };
    const Case cases[] = {
        // A 1280 x 960 picture on a 1920-wide desktop.
        {"fair", 1280, 960, limits(16384, 1920, 0), 512, 384},
        {"good", 1280, 960, limits(16384, 1920, 1), 1024, 768},
        {"best", 1280, 960, limits(16384, 1920, 2), 1280, 960},
        {"device cap", 1280, 960, limits(1000, 1920, 2), 1000, 750},
        {"tall", 300, 3000, limits(16384, 1024, 2), 102, 1024},
        {"tiny", 1, 0, limits(16384, 1024, 2), 1, 1},
        {"huge request keeps a side of one", 1 << 30, 70000, limits(16384, 1024, 2), 1024, 1},
        {"no device", 800, 600, limits(0, 1024, 2), 0, 0},
    };
    for (const Case& c : cases) {
        // Starting at -1 shows that the function really writes the 0 x 0 result.
        int tw = -1, th = -1;
        TextureSettings::computeTextureSize(c.rw, c.rh, c.limits, tw, th);
        EXPECT_EQ(tw, c.tw) << c.what;
        EXPECT_EQ(th, c.th) << c.what;
    }
}

} // namespace
} // namespace corvala::render
