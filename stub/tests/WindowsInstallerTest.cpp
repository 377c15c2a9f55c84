// The Windows installer as a user meets it: the cross-built program at the front
// of a self-installing file written here as the builder writes one, started
// under Wine on a private X server and answered with keys (XTest), with the
// outcome read from Wine's drive and registry. Set CORVALA_SCREENSHOTS to a
// folder to keep pictures of the dialog and its messages there.

#include "stub/SetupDialog.h"
#include "stub/tests/SelfInstallingFile.h"

#include "engine/render/PngWriter.h"
#include "tools/testing/CliRunner.h"
#include "tools/testing/PlayerProcess.h"
#include "tools/testing/X11Windows.h"
#include "tools/testing/XvfbServer.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

namespace corvala::stub {
namespace {

namespace fs = std::filesystem;
using saver::testing::PlayerProcess;

// What the installer is told to do with keys, and what must follow.
struct Keys {
    std::vector<KeySym> keys;
    // The message box that follows, closed with Return.
    bool message = false;
    // Keys for the question again, once the message is closed.
    std::vector<KeySym> after = {};
};

class WindowsInstallerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!fs::exists(CORVALA_WINDOWS_SETUP)) {
            return;
        }
        s_server = std::make_unique<corvala::testing::XvfbServer>("800x600x24");
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        // The prefix's Wine session may still run from the Windows tests, without
        // a display: this one must start on the private server.
        endWineSession();
    }
    static void TearDownTestSuite()
    {
        if (s_server) {
            endWineSession();
        }
        s_server.reset();
    }

    void SetUp() override
    {
        if (!fs::exists(CORVALA_WINDOWS_SETUP)) {
            GTEST_SKIP() << "no Windows installer at " CORVALA_WINDOWS_SETUP " (the Windows cross build did not run)";
        }
        ASSERT_FALSE(s_server->name().empty()) << "Xvfb did not start";
        m_display = XOpenDisplay(s_server->name().c_str());
        ASSERT_NE(m_display, nullptr);
        m_dir = fs::temp_directory_path() / ("wine-setup-test-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_stub = SelfInstallingFile::read(CORVALA_WINDOWS_SETUP);
        ASSERT_FALSE(m_stub.empty());
        // Without a window manager Wine draws the windows' frames itself, so a
        // screenshot shows the captions as a desktop would.
        ASSERT_EQ(wine({"reg", "add", "HKCU\\Software\\Wine\\X11 Driver", "/v", "Managed", "/d", "N", "/f"}), 0);
        // A saver chosen before, which only a ticked Yes may replace.
        ASSERT_EQ(
            wine({"reg", "add", "HKCU\\Control Panel\\Desktop", "/v", "SCRNSAVE.EXE", "/d", "C:\\earlier.scr", "/f"}),
            0);
        removeSavers();
    }
    void TearDown() override
    {
        if (m_display != nullptr) {
            XCloseDisplay(m_display);
        }
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }

    static fs::path prefix() { return CORVALA_WINE_PREFIX; }
    // Where the installer puts savers, for whichever user Wine runs as.
    static std::vector<fs::path> saverFolders()
    {
        std::vector<fs::path> found;
        std::error_code error;
        for (const auto& user : fs::directory_iterator(prefix() / "drive_c" / "users", error)) {
            found.push_back(user.path() / "AppData" / "Local" / "Corvala" / "Savers");
        }
        return found;
    }
    static void removeSavers()
    {
        for (const fs::path& folder : saverFolders()) {
            fs::remove_all(folder);
        }
    }
    static std::size_t installedSavers()
    {
        std::size_t count = 0;
        for (const fs::path& folder : saverFolders()) {
            std::error_code error;
            // A file in place of the folder holds no saver.
            for (auto it = fs::directory_iterator(folder, error); !error && it != fs::directory_iterator(); ++it) {
                ++count;
            }
        }
        return count;
    }

    static void endWineSession()
    {
        const std::string command = "WINEPREFIX='" + prefix().string() + "' wineserver -k 2>/dev/null";
        [[maybe_unused]] const int ignored = std::system(command.c_str());
    }

    // A Wine program run to its end in the prefix; its exit status.
    int wine(const std::vector<std::string>& args, std::string* output = nullptr)
    {
        std::vector<std::string> all = {prefix().string()};
        all.insert(all.end(), args.begin(), args.end());
        PlayerProcess program(CORVALA_WINE_RUN, all, {"DISPLAY=" + s_server->name()}, (m_dir / "wine.log").string());
        const auto status = program.waitExit(120000);
        if (output != nullptr) {
            *output = program.errors();
        }
        return status.value_or(-1);
    }

    // SCRNSAVE.EXE as `reg query` tells it, empty when there is none.
    std::string currentSaver()
    {
        std::string output;
        if (wine({"reg", "query", "HKCU\\Control Panel\\Desktop", "/v", "SCRNSAVE.EXE"}, &output) != 0) {
            return {};
        }
        const std::string type = "REG_SZ";
        const std::size_t at = output.find(type);
        if (at == std::string::npos) {
            return {};
        }
        std::string value = output.substr(output.find_first_not_of(' ', at + type.size()));
        return value.substr(0, value.find_first_of("\r\n"));
    }

    // The Linux path of a file Wine names C:\...
    static fs::path onDrive(const std::string& windowsPath)
    {
        std::string path = windowsPath.substr(3);
        for (char& c : path) {
            c = c == '\\' ? '/' : c;
        }
        return prefix() / "drive_c" / path;
    }

    std::string package(const std::string& name)
    {
        const std::string path = (m_dir / (name + ".exe")).string();
        EXPECT_TRUE(SelfInstallingFile::write(path, m_stub, "MZ the player", name));
        return path;
    }

    // The installer's windows on the screen, the dialog first.
    std::vector<Window> installerWindows()
    {
        return corvala::testing::viewableWindowsNamed(m_display, SetupDialog::caption());
    }

    // Waits until count installer windows are up, and gives the newest the keyboard.
    bool waitForWindows(std::size_t count)
    {
        for (int i = 0; i < 1500; ++i) {
            const std::vector<Window> windows = installerWindows();
            if (windows.size() == count) {
                if (count > 0) {
                    // Time to draw itself, as a person would see it.
                    std::this_thread::sleep_for(std::chrono::milliseconds(300));
                    XSetInputFocus(m_display, windows.back(), RevertToParent, CurrentTime);
                    XSync(m_display, False);
                }
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ADD_FAILURE() << "waited in vain for " << count << " installer windows";
        return false;
    }

    void press(KeySym symbol)
    {
        const KeyCode code = XKeysymToKeycode(m_display, symbol);
        XTestFakeKeyEvent(m_display, code, True, 0);
        XTestFakeKeyEvent(m_display, code, False, 0);
        XSync(m_display, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }

    void screenshot(const std::string& name)
    {
        const char* folder = std::getenv("CORVALA_SCREENSHOTS");
        if (folder == nullptr) {
            return;
        }
        PlayerProcess grab(CORVALA_GRAB, {(fs::path(folder) / (name + ".png")).string()},
                           {"DISPLAY=" + s_server->name()}, (m_dir / "grab.log").string());
        grab.waitExit(20000);
    }

    // Runs the installer of path, answers with keys, and gives its exit status.
    int install(const std::string& path, const Keys& keys, const std::string& shot = {})
    {
        PlayerProcess setup(CORVALA_WINE_RUN, {prefix().string(), path}, {"DISPLAY=" + s_server->name()},
                            (m_dir / "setup.log").string());
        if (!waitForWindows(1)) {
            return -1;
        }
        if (!shot.empty()) {
            screenshot(shot);
        }
        for (const KeySym key : keys.keys) {
            press(key);
        }
        if (keys.message) {
            if (!waitForWindows(2)) {
                return -1;
            }
            if (!shot.empty()) {
                screenshot(shot + "-message");
            }
            press(XK_Return);
        }
        if (!keys.after.empty()) {
            if (!waitForWindows(1)) {
                return -1;
            }
            for (const KeySym key : keys.after) {
                press(key);
            }
        }
        const auto status = setup.waitExit(60000);
        EXPECT_TRUE(status.has_value()) << "the installer still runs";
        return status.value_or(-1);
    }

    static std::unique_ptr<corvala::testing::XvfbServer> s_server;
    Display* m_display = nullptr;
    fs::path m_dir;
    std::string m_stub;
};

std::unique_ptr<corvala::testing::XvfbServer> WindowsInstallerTest::s_server;

TEST_F(WindowsInstallerTest, TickedYesInstallsTheSaverAndMakesItCurrent)
{
    const std::string path = package("Holiday 2004");
    // Space ticks the box, which has the focus; Return presses Yes.
    EXPECT_EQ(install(path, {{XK_space, XK_Return}, true}, "windows-installer"), 0);
    const std::string current = currentSaver();
    // The user's own folder, whichever user Wine runs as.
    EXPECT_TRUE(current.starts_with("C:\\users\\") &&
                current.ends_with("\\AppData\\Local\\Corvala\\Savers\\Holiday_2004.scr"))
        << current;
    EXPECT_TRUE(SelfInstallingFile::read(onDrive(current).string()) ==
                SelfInstallingFile::saverOf(SelfInstallingFile::read(path), m_stub.size()))
        << "the saver is not copied byte for byte to " << current;
    EXPECT_EQ(installedSavers(), 1u);
}

TEST_F(WindowsInstallerTest, OtherAnswersLeaveTheCurrentSaverAlone)
{
    struct Case {
        const char* what;
        Keys keys;
        bool installed;
        // A file where the saver folder should be: nothing can be copied.
        bool blocked = false;
        const char* shot = "";
    };
    const Case cases[] = {
        {"Escape says No", {{XK_Escape}}, false},
        {"Tab to No, Return", {{XK_Tab, XK_Tab, XK_Return}}, false},
        {"Tab to Yes, Space, without the tick", {{XK_Tab, XK_space}, true}, true},
        {"a failed copy keeps the question open until Escape",
         {{XK_space, XK_Return}, true, {XK_Escape}},
         false,
         true,
         "windows-installer-cannot-write"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        removeSavers();
        if (c.blocked) {
            for (const fs::path& folder : saverFolders()) {
                fs::create_directories(folder.parent_path());
                std::ofstream(folder) << "not a folder";
            }
        }
        EXPECT_EQ(install(package("Other"), c.keys, c.shot), 0);
        EXPECT_EQ(installedSavers(), c.installed ? 1u : 0u);
    }
    removeSavers();
    EXPECT_EQ(currentSaver(), "C:\\earlier.scr");
}

TEST_F(WindowsInstallerTest, DamagedFilesAreRefusedWithNothingWritten)
{
    const std::string good = SelfInstallingFile::read(package("Holiday"));
    const std::size_t trailerAt = good.size() - archive::cvmInstallTrailerSize;
    const auto withTrailer = [&](const std::string& name, std::uint64_t stubSize) {
        archive::ByteArchive ar;
        archive::CvmInstallTrailer{name, stubSize}.serialize(ar);
        return good.substr(0, trailerAt) + std::string(ar.buffer().begin(), ar.buffer().end());
    };
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"the installer alone", m_stub},
        {"cut short", good.substr(0, good.size() - 1)},
        {"stub size one byte long", withTrailer("Holiday", m_stub.size() + 1)},
        {"no name", withTrailer("", m_stub.size())},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = (m_dir / "damaged.exe").string();
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
        // Only the message, no question; closing it ends the installer.
        EXPECT_EQ(install(path, {{XK_Return}, false}, first ? "windows-installer-damaged" : ""), 1);
        first = false;
    }
    EXPECT_EQ(installedSavers(), 0u);
    EXPECT_EQ(currentSaver(), "C:\\earlier.scr");
}

// A picture of one colour with a white band, so the show is not one flat colour.
void writePicture(const fs::path& path, std::uint32_t rgb)
{
    render::PixelBuffer pixels;
    pixels.allocate(320, 240);
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            const std::uint32_t colour = y >= 100 && y < 140 ? 0xFFFFFF : rgb;
            std::uint8_t* pixel = pixels.rgba.data() + (static_cast<std::size_t>(y) * pixels.width + x) * 4;
            pixel[0] = static_cast<std::uint8_t>(colour >> 16);
            pixel[1] = static_cast<std::uint8_t>(colour >> 8);
            pixel[2] = static_cast<std::uint8_t>(colour);
            pixel[3] = 255;
        }
    }
    ASSERT_TRUE(render::writePng(path.string(), pixels));
}

// The share of the screen's pixels that are not black.
double litShare(Display* display)
{
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, root, &attributes);
    XImage* image = XGetImage(display, root, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return 0;
    }
    std::size_t lit = 0;
    for (int y = 0; y < attributes.height; y += 2) {
        for (int x = 0; x < attributes.width; x += 2) {
            lit += (XGetPixel(image, x, y) & 0xFFFFFF) != 0 ? 1 : 0;
        }
    }
    XDestroyImage(image);
    return static_cast<double>(lit) / (static_cast<double>(attributes.width / 2) * (attributes.height / 2));
}

// What a user on Windows gets from an export: corvala-cli writes the
// self-installing file with the real Windows player inside, the installer copies
// the saver and makes it current, and the copy plays full screen until a key.
TEST_F(WindowsInstallerTest, AnExportedSelfInstallerInstallsASaverThatPlays)
{
    if (!fs::exists(CORVALA_WINDOWS_PLAYER)) {
        GTEST_SKIP() << "no Windows player at " CORVALA_WINDOWS_PLAYER;
    }
    const std::uint32_t colours[] = {0xD02020, 0x2040D0, 0x20A040};
    std::vector<std::string> args = {"export"};
    for (std::size_t i = 0; i < std::size(colours); ++i) {
        const fs::path picture = m_dir / ("picture" + std::to_string(i) + ".png");
        writePicture(picture, colours[i]);
        args.push_back(picture.string());
    }
    const std::string path = (m_dir / "Garden.exe").string();
    args.insert(args.end(), {"--target", "windows", "--stage", "800x600", "--out", path});
    const cli::CliRun exported = cli::runCliIn("", args);
    ASSERT_EQ(exported.status, 0) << exported.err;

    removeSavers();
    EXPECT_EQ(install(path, {{XK_space, XK_Return}, true}), 0);
    const std::string current = currentSaver();
    ASSERT_TRUE(current.ends_with("\\Garden.scr")) << current;
    ASSERT_TRUE(fs::exists(onDrive(current)));

    PlayerProcess saver(CORVALA_WINE_RUN, {prefix().string(), onDrive(current).string(), "/s"},
                        {"DISPLAY=" + s_server->name()}, (m_dir / "saver.log").string());
    // Wine and a software GL take their time; the show slides its pictures in.
    double lit = 0;
    for (int i = 0; i < 120 && lit < 0.05; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        lit = litShare(m_display);
    }
    screenshot("windows-installed-saver");
    EXPECT_GE(lit, 0.05) << "the installed saver drew nothing";
    press(XK_a);
    const auto status = saver.waitExit(60000);
    EXPECT_EQ(status, std::optional<int>(0)) << "a key ends the show";
    removeSavers();
}

} // namespace
} // namespace corvala::stub
