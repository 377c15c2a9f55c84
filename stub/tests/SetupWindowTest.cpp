// The installer as a user meets it: a real self-installing file started as its
// own process on a private X server, answered with synthetic mouse clicks and
// keys (XTest), or on its terminal when there is no display. HOME and
// XDG_DATA_HOME point into the test's folder.

#include "engine/render/X11CoreFont.h"
#include "stub/SetupDialog.h"
#include "stub/SetupLayout.h"
#include "stub/XScreenSaverConfig.h"

#include "StubFixture.h"
#include "tools/testing/PlayerProcess.h"
#include "tools/testing/X11Windows.h"
#include "tools/testing/XvfbServer.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <memory>
#include <thread>
#include <unistd.h>

namespace corvala::stub {
namespace {

namespace fs = std::filesystem;
using saver::testing::PlayerProcess;

// Fixture that adds, to StubFixture's own folder and environment per test, one Xvfb server at
// 800x600x24 shared by every test of the suite, and a client connection per test for finding the
// installer's windows and sending it XTest input.
class SetupWindowTest : public StubFixture {
protected:
    static void SetUpTestSuite()
    {
        StubFixture::SetUpTestSuite();
        s_server = std::make_unique<corvala::testing::XvfbServer>("800x600x24");
        // A window of the installer's may go between listing it and asking its name.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }
    static void TearDownTestSuite()
    {
        // Torn down in reverse of set-up: the server goes before the base suite's teardown.
        s_server.reset();
        StubFixture::TearDownTestSuite();
    }

    void SetUp() override
    {
        StubFixture::SetUp();
        // An empty name means Xvfb did not start, so this reports that before XOpenDisplay fails
        // for an unclear reason.
        ASSERT_FALSE(s_server->name().empty()) << "Xvfb did not start";
        m_display = XOpenDisplay(s_server->name().c_str());
        ASSERT_NE(m_display, nullptr);
    }
    void TearDown() override
    {
        // SetUp's ASSERTs can return before the display opens, so it is closed only when open; the
        // base teardown then deletes the test's folder.
        if (m_display != nullptr) {
            XCloseDisplay(m_display);
        }
        StubFixture::TearDown();
    }

    // The installer's windows on the screen, the dialog first (windows stack in
    // the order they were made).
    std::vector<Window> installerWindows()
    {
        // The question and its message box share this caption, so the number of windows found
        // tells which of them are up.
        return corvala::testing::viewableWindowsNamed(m_display, SetupDialog::caption());
    }

    // Waits until count installer windows are up and the newest has the keyboard.
    Window waitForWindows(std::size_t count)
    {
        // Polls up to 500 times, 20 ms apart, so about ten seconds before giving up.
        for (int i = 0; i < 500; ++i) {
            const std::vector<Window> windows = installerWindows();
            Window focus = 0;
            int revert = 0;
            XGetInputFocus(m_display, &focus, &revert);
            // XTest keys go to the window with the focus, so a newest window without the focus yet
            // is not ready for keys; with a count of 0 there is no window to hold the focus and
            // only the count is checked.
            if (windows.size() == count && (count == 0 || focus == windows.back())) {
                return count == 0 ? 0 : windows.back();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // ADD_FAILURE does not leave the test, so callers check for the 0 it returns.
        ADD_FAILURE() << "waited in vain for " << count << " installer windows";
        return 0;
    }

    void key(KeySym symbol)
    {
        // The keysym is mapped to a keycode on the server's keymap; XSync has the server handle
        // press and release before the next step.
        const KeyCode code = XKeysymToKeycode(m_display, symbol);
        XTestFakeKeyEvent(m_display, code, True, 0);
        XTestFakeKeyEvent(m_display, code, False, 0);
        XSync(m_display, False);
    }

    void click(Window window, const FormControl& control)
    {
        int x = 0;
        int y = 0;
        Window child = 0;
        // Layout coordinates are relative to the window, so the control's centre is translated to
        // root coordinates: a control at x 10, width 80, in a window at root x 100 is clicked at x
        // 150.
        XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), control.x + control.width / 2,
                              control.y + control.height / 2, &x, &y, &child);
        // The pointer is moved first because the button events land where the pointer is.
        XTestFakeMotionEvent(m_display, DefaultScreen(m_display), x, y, 0);
        XTestFakeButtonEvent(m_display, Button1, True, 0);
        XTestFakeButtonEvent(m_display, Button1, False, 0);
        XSync(m_display, False);
    }

    static std::unique_ptr<corvala::testing::XvfbServer> s_server;
    Display* m_display = nullptr;
};

std::unique_ptr<corvala::testing::XvfbServer> SetupWindowTest::s_server;

TEST_F(SetupWindowTest, AnswersByMouseAndKeys)
{
    const std::string exe = exportShow("Holiday.run");
    const std::string scr = exportShow("Holiday.scr");
    // The settings file the tick registers the saver in, and the path the installer copies the
    // saver to.
    const std::string settings = (m_dir / "home" / ".xscreensaver").string();
    const std::string installed = saverFolder() + "/Holiday.scr";

    // One step of the user's: a click on a control of the question, a key, or
    // Return on the message box that opens.
    struct Step {
        enum Kind { Click, Key, CloseMessage } kind;
        // Holds a control id for Click or a KeySym for Key, cast back where it is used;
        // CloseMessage uses neither.
        long what = 0;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        bool folderBlocked;
        bool expectInstalled;
        bool expectRegistered;
    };
    const Case cases[] = {
        {"the No button", {{Step::Click, SetupLayout::No}}, false, false, false},
        {"Escape says No", {{Step::Key, XK_Escape}}, false, false, false},
        {"Return presses Yes", {{Step::Key, XK_Return}, {Step::CloseMessage}}, false, true, false},
        {"a click on the tick, then on Yes",
         {{Step::Click, SetupLayout::MakeCurrent}, {Step::Click, SetupLayout::Yes}, {Step::CloseMessage}},
         false,
         true,
         true},
        {"Space ticks the box with the focus, Return says Yes",
         {{Step::Key, XK_space}, {Step::Key, XK_Return}, {Step::CloseMessage}},
         false,
         true,
         true},
        {"a failed copy keeps the question open until No",
         {{Step::Key, XK_Return}, {Step::CloseMessage}, {Step::Click, SetupLayout::No}},
         true,
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty home, so one case's copy or settings cannot show up in
        // the next.
        fs::remove_all(m_dir / "home");
        fs::create_directories(m_dir / "home");
        if (c.folderBlocked) {
            // A file where the saver folder should be: nothing can be copied into it.
            fs::create_directories(m_dir / "home" / "data" / "Corvala");
            writeAll(saverFolder(), "not a folder");
        }
        // An X11 session set up for XScreenSaver: the tick registers the saver there.
        writeAll(settings, "# set up\n");
        // Empty WAYLAND_DISPLAY and XDG_SESSION_TYPE leave the private X display as the only one
        // the installer sees; its error output goes to setup.log.
        PlayerProcess setup(exe, {}, {"DISPLAY=" + s_server->name(), "WAYLAND_DISPLAY=", "XDG_SESSION_TYPE="},
                            (m_dir / "setup.log").string());
        const Window dialog = waitForWindows(1);
        ASSERT_NE(dialog, 0u) << setup.errors();
        render::X11CoreFont font(m_display);
        // The test lays the question out itself with the same font and texts to learn where its
        // controls are, so these strings must match the installer's.
        const FormLayout layout =
            SetupLayout::dialog(font, "Install Holiday.scr ?", SetupDialog::makeCurrentText(),
                                "Installing will copy Holiday.scr to the screen saver folder (" + saverFolder() + ").");
        for (const Step& step : c.steps) {
            switch (step.kind) {
            case Step::Click:
                click(dialog, *layout.find(static_cast<int>(step.what)));
                break;
            case Step::Key:
                key(static_cast<KeySym>(step.what));
                break;
            case Step::CloseMessage:
                // A CloseMessage step expects the message box as a second window, with the
                // keyboard.
                ASSERT_NE(waitForWindows(2), 0u);
                key(XK_Return);
                // Back to the question, or nothing when the question was answered.
                waitForWindows(c.expectInstalled ? 0 : 1);
                break;
            }
        }
        // Up to ten seconds; no value means the process is still running.
        const auto status = setup.waitExit(10000);
        ASSERT_TRUE(status.has_value()) << "the installer still runs";
        EXPECT_EQ(*status, 0) << setup.errors();
        EXPECT_EQ(fs::exists(installed), c.expectInstalled);
        if (c.expectInstalled) {
            EXPECT_EQ(readAll(installed), readAll(scr));
        }
        // Registered means the settings list at least one program; when expected, exactly one,
        // running the installed saver and selected as number 0.
        EXPECT_EQ(!XScreenSaverConfig::programs(readAll(settings)).empty(), c.expectRegistered);
        if (c.expectRegistered) {
            const auto programs = XScreenSaverConfig::programs(readAll(settings));
            ASSERT_EQ(programs.size(), 1u);
            EXPECT_EQ(programs[0].command, *XScreenSaverConfig::saverCommand(installed));
            EXPECT_EQ(XScreenSaverConfig::setting(readAll(settings), "selected"), "0");
        }
    }
}

// The window manager gets the program's icon at three sizes, the process and
// host the window belongs to, and the question window keeps its laid-out size.
TEST_F(SetupWindowTest, DialogCarriesItsIconProcessAndSize)
{
    const std::string exe = exportShow("Holiday.exe");
    PlayerProcess setup(exe, {}, {"DISPLAY=" + s_server->name()}, (m_dir / "setup.log").string());
    const Window dialog = waitForWindows(1);
    ASSERT_NE(dialog, 0u) << setup.errors();

    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // _NET_WM_ICON holds, for each icon, its width and height followed by its pixels; up to 1 <<
    // 16 items are read.
    ASSERT_EQ(XGetWindowProperty(m_display, dialog, XInternAtom(m_display, "_NET_WM_ICON", False), 0, 1 << 16, False,
                                 XA_CARDINAL, &type, &format, &count, &after, &data),
              Success);
    ASSERT_NE(data, nullptr);
    // Xlib hands back 32-bit properties as an array of long, hence unsigned long.
    const auto* icon = reinterpret_cast<const unsigned long*>(data);
    // Three icons of 16, 32 and 48 pixels square: 6 + 256 + 1024 + 2304 = 3590 items, the 16x16
    // first.
    EXPECT_EQ(count, 3u * 2 + 16 * 16 + 32 * 32 + 48 * 48);
    // Guards the reads of icon[0] and icon[1] even when the count check above failed.
    ASSERT_GE(count, 2u);
    EXPECT_EQ(icon[0], 16u);
    EXPECT_EQ(icon[1], 16u);
    XFree(data);

    data = nullptr;
    ASSERT_EQ(XGetWindowProperty(m_display, dialog, XInternAtom(m_display, "_NET_WM_PID", False), 0, 1, False,
                                 XA_CARDINAL, &type, &format, &count, &after, &data),
              Success);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(count, 1u);
    // _NET_WM_PID must be the installer's own process, not a launcher's.
    EXPECT_EQ(*reinterpret_cast<const unsigned long*>(data), static_cast<unsigned long>(setup.pid()));
    XFree(data);
    XTextProperty machine{};
    ASSERT_NE(XGetWMClientMachine(m_display, dialog, &machine), 0);
    char host[256] = {};
    // One byte is left out of the buffer so the name stays terminated even if it fills the rest.
    ASSERT_EQ(::gethostname(host, sizeof host - 1), 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(machine.value), machine.nitems), host);
    XFree(machine.value);

    render::X11CoreFont font(m_display);
    const FormLayout layout =
        SetupLayout::dialog(font, "Install Holiday.scr ?", SetupDialog::makeCurrentText(),
                            "Installing will copy Holiday.scr to the screen saver folder (" + saverFolder() + ").");
    XWindowAttributes attributes;
    ASSERT_NE(XGetWindowAttributes(m_display, dialog, &attributes), 0);
    // The window keeps exactly the size the layout computed.
    EXPECT_EQ(attributes.width, layout.width);
    EXPECT_EQ(attributes.height, layout.height);
    // Escape answers No, after which the installer exits with 0.
    key(XK_Escape);
    EXPECT_EQ(setup.waitExit(10000), 0);
}

// Without a display the same questions come on the terminal.
TEST_F(SetupWindowTest, AsksOnTheTerminalWithoutADisplay)
{
    const std::string exe = exportShow("Holiday.exe");
    const std::string input = (m_dir / "answers.txt").string();
    // "y" ticks the make-current box, and the empty line takes the default Yes.
    writeAll(input, "y\n\n");
    const std::string log = (m_dir / "setup.log").string();
    writeAll((m_dir / "home" / ".xscreensaver").string(), "");
    // The shell execs the installer with its input read from the answers file ($0 is the
    // installer, $1 the file); the empty DISPLAY, WAYLAND_DISPLAY and XDG_SESSION_TYPE leave it no
    // display, so it asks on the terminal.
    PlayerProcess setup("/bin/sh", {"-c", "exec \"$0\" < \"$1\"", exe, input},
                        {"DISPLAY=", "WAYLAND_DISPLAY=", "XDG_SESSION_TYPE="}, log);
    EXPECT_EQ(setup.waitExit(10000), 0) << setup.errors();
    // The prompts and messages are read from the process's error output.
    const std::string shown = setup.errors();
    EXPECT_NE(shown.find("Install Holiday.scr ? [Y/n] "), std::string::npos) << shown;
    EXPECT_NE(shown.find("Holiday.scr installed successfully."), std::string::npos) << shown;
    EXPECT_TRUE(fs::exists(saverFolder() + "/Holiday.scr"));
    // Making the saver current also sets XScreenSaver's mode to "one".
    EXPECT_EQ(XScreenSaverConfig::setting(readAll((m_dir / "home" / ".xscreensaver").string()), "mode"), "one");
}

} // namespace
} // namespace corvala::stub
