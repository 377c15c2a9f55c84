#pragma once

// The fixture of the tests that run a player on an X server of their own: one
// private Xvfb for the suite, and a connection to it for each test. Skipped
// where Xvfb is not installed.

#include "engine/render/X11Connection.h"
#include "tools/testing/XvfbServer.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

namespace corvala::saver::testing {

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
