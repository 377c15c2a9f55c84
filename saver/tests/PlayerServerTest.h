#pragma once

// The fixture of the tests that run a player on an X server of their own: one
// private Xvfb for the suite, and a connection to it for each test. Skipped
// where Xvfb is not installed.

#include "engine/render/X11Connection.h"
#include "saver/tests/WindowPixels.h"
#include "tools/testing/XvfbServer.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <array>
#include <cstdint>
#include <vector>

namespace corvala::saver::testing {

// The colours of the tests' pictures, and what the screen shows of them.
inline const std::array<std::uint8_t, 3> red{210, 40, 40};
inline const std::array<std::uint8_t, 3> blue{40, 60, 210};

inline bool showsAPicture(const std::vector<Rgb>& pixels)
{
    return share(pixels, [](const Rgb& p) { return near(p, 210, 40, 40, 30) || near(p, 40, 60, 210, 30); }) > 0.05;
}

// A message of the player's, drawn in red.
inline bool showsRedText(const std::vector<Rgb>& pixels)
{
    return share(pixels, [](const Rgb& p) { return p.r > 200 && p.g < 60 && p.b < 60; }) > 0.0001;
}

class PlayerServerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (corvala::testing::onPath("Xvfb")) {
            s_server = new corvala::testing::XvfbServer("800x600x24");
        }
    }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }

    // A test that adds its own set-up goes on only when this did not skip or fail.
    void SetUp() override
    {
        if (s_server == nullptr) {
            GTEST_SKIP() << "Xvfb is not installed: the player tests need it (package xvfb)";
        }
        ASSERT_FALSE(s_server->name().empty()) << "Xvfb did not start";
        m_display = render::openX11Display(s_server->name().c_str());
        ASSERT_NE(m_display, nullptr);
    }
    void TearDown() override
    {
        if (m_display != nullptr) {
            XCloseDisplay(m_display);
        }
    }

    inline static corvala::testing::XvfbServer* s_server = nullptr;
    Display* m_display = nullptr;
};

} // namespace corvala::saver::testing
