// GoogleTest before Xlib: the X headers define macros (None, Bool) that clash with it.
#include <gtest/gtest.h>

#include "engine/render/X11Connection.h"
#include "saver/XErrorTrap.h"
#include "tools/testing/XvfbServer.h"

#include <memory>

namespace corvala::saver {
namespace {

// Errors that reach the handler installed before any trap.
int g_fallbackErrors = 0;
int countFallbackError(Display*, XErrorEvent*)
{
    ++g_fallbackErrors;
    return 0;
}

// The id of a window that existed: every request on it now fails (BadWindow).
Window goneWindow(Display* display)
{
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XDestroyWindow(display, window);
    XSync(display, False);
    return window;
}

class XErrorTrapTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (corvala::testing::onPath("Xvfb")) {
            s_server = std::make_unique<corvala::testing::XvfbServer>();
        }
    }
    static void TearDownTestSuite() { s_server.reset(); }

    void SetUp() override
    {
        if (!s_server) {
            GTEST_SKIP() << "Xvfb is not installed: the X error tests need it (package xvfb)";
        }
        ASSERT_FALSE(s_server->name().empty()) << "Xvfb did not start";
        m_display = render::openX11Display(s_server->name().c_str());
        ASSERT_NE(m_display, nullptr);
        g_fallbackErrors = 0;
        m_before = XSetErrorHandler(countFallbackError);
        m_gone = goneWindow(m_display);
    }
    void TearDown() override
    {
        if (m_display != nullptr) {
            XSetErrorHandler(m_before);
            XCloseDisplay(m_display);
        }
    }

    // A request whose error comes back only later: the trap must wait for it.
    void failLater(Display* display, Window window) { XMapWindow(display, window); }

    static std::unique_ptr<corvala::testing::XvfbServer> s_server;
    Display* m_display = nullptr;
    XErrorHandler m_before = nullptr;
    Window m_gone = 0;
};

std::unique_ptr<corvala::testing::XvfbServer> XErrorTrapTest::s_server;

TEST_F(XErrorTrapTest, CatchesItsConnectionsErrorsAndPutsBackTheHandlerItFound)
{
    {
        XErrorTrap trap(m_display);
        EXPECT_FALSE(trap.caughtError());
        failLater(m_display, m_gone);
        EXPECT_TRUE(trap.caughtError());
    }
    EXPECT_EQ(g_fallbackErrors, 0);
    failLater(m_display, m_gone);
    XSync(m_display, False);
    EXPECT_EQ(g_fallbackErrors, 1) << "the handler from before the trap is back";
}

TEST_F(XErrorTrapTest, NestedTrapsCatchInTurnAndAnEarlierRequestIsNotTheInnerOnes)
{
    XErrorTrap outer(m_display);
    failLater(m_display, m_gone); // still unanswered when the inner trap is set
    {
        XErrorTrap inner(m_display);
        EXPECT_FALSE(inner.caughtError());
        failLater(m_display, m_gone);
        EXPECT_TRUE(inner.caughtError());
    }
    EXPECT_TRUE(outer.caughtError());
    EXPECT_EQ(g_fallbackErrors, 0);
}

TEST_F(XErrorTrapTest, AnotherConnectionsErrorsGoToTheHandlerFromBefore)
{
    Display* other = render::openX11Display(s_server->name().c_str());
    ASSERT_NE(other, nullptr);
    {
        XErrorTrap trap(m_display);
        failLater(other, goneWindow(other));
        XSync(other, False);
        EXPECT_EQ(g_fallbackErrors, 1);
        EXPECT_FALSE(trap.caughtError());
    }
    XCloseDisplay(other);
}

} // namespace
} // namespace corvala::saver
