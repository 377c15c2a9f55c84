// Runs the Windows player under Wine on a private Xvfb server, with a show
// appended as the builder appends it: full screen with its exit rules, its about
// box, a file whose show is damaged, and the private folder of its sound files.
// (Wine 8 shows nothing of a child window whose parent belongs to another
// process, so the preview inside another program's window cannot be seen here.)

// GoogleTest before Xlib: the X headers define macros (None, Bool) that clash with it.
#include <gtest/gtest.h>

#include "base/TempFolder.h"
#include "engine/render/X11Connection.h"
#include "saver/tests/PlayerServerTest.h"
#include "saver/tests/ShowFileWriter.h"
#include "saver/tests/WindowPixels.h"
#include "tools/testing/PlayerProcess.h"
#include "tools/testing/X11Windows.h"
#include "tools/testing/XvfbServer.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <filesystem>
#include <set>

namespace corvala::saver {
namespace {

namespace fs = std::filesystem;
using namespace saver::testing;

// Generous: Wine starts its services on a new display, and GL is drawn by software.
constexpr int startTimeoutMs = 60000;
constexpr int exitTimeoutMs = 20000;

Window waitForWindow(Display* display, const std::string& title, int timeoutMs)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < until) {
        if (Window found = corvala::testing::windowNamed(display, title)) {
            return found;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return 0;
}

class WindowsPlayerTest : public PlayerServerTest {
protected:
    std::string saverFile(const TestShow& show)
    {
        const std::string path = m_temp.file("show.scr");
        EXPECT_TRUE(writeShowFile(path, readFile(CORVALA_WINDOWS_PLAYER), show));
        return path;
    }
    static TestShow pictureShow()
    {
        TestShow show;
        show.pictures = {red, blue, red};
        return show;
    }

    std::unique_ptr<PlayerProcess> wine(const std::vector<std::string>& args)
    {
        std::vector<std::string> all{CORVALA_WINE_PREFIX};
        all.insert(all.end(), args.begin(), args.end());
        return std::make_unique<PlayerProcess>(
            CORVALA_WINE_RUN, all, std::vector<std::string>{"DISPLAY=" + s_server->name()}, m_temp.file("errors.txt"));
    }
    std::string errors() const
    {
        std::ifstream in(m_temp.file("errors.txt"));
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The players' private folders in the Wine prefix's temporary folder.
    static std::set<fs::path> privateFolders()
    {
        std::set<fs::path> found;
        const fs::path users = fs::path(CORVALA_WINE_PREFIX) / "drive_c" / "users";
        std::error_code error;
        for (const auto& user : fs::directory_iterator(users, error)) {
            // Where Wine keeps %TEMP% has changed between its versions.
            for (const fs::path& temp : {user.path() / "Temp", user.path() / "AppData" / "Local" / "Temp"}) {
                for (const auto& entry : fs::directory_iterator(temp, error)) {
                    if (entry.path().filename().string().rfind("corvala-saver-", 0) == 0) {
                        found.insert(entry.path());
                    }
                }
            }
        }
        return found;
    }

    void movePointer(int x, int y)
    {
        XTestFakeMotionEvent(m_display, DefaultScreen(m_display), x, y, CurrentTime);
        XSync(m_display, False);
    }
    void pressKey(KeySym key)
    {
        XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, key), True, CurrentTime);
        XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, key), False, CurrentTime);
        XSync(m_display, False);
    }

    base::TempFolder m_temp;
};

// Full screen with a sound on channel 1: the show covers the screen, its sound
// file waits in a private folder while it plays, a small move leaves it running,
// a large one ends it cleanly and the folder goes with it.
TEST_F(WindowsPlayerTest, FullScreenPlaysUntilThePointerMovesAndLeavesNoFolder)
{
    const std::string wav = m_temp.file("silence.wav");
    writeSilentWav(wav);
    TestShow show = pictureShow();
    show.channel1 = {{false, 0, wav}};
    const std::set<fs::path> before = privateFolders();
    movePointer(400, 300);
    auto player = wine({saverFile(show), "/s"});
    ASSERT_TRUE(waitForPixels(m_display, DefaultRootWindow(m_display), showsAPicture, startTimeoutMs)) << errors();
    EXPECT_GT(privateFolders().size(), before.size()) << "the sound's private folder";
    movePointer(402, 301);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_TRUE(player->running()) << "a move of two pixels ends nothing";
    movePointer(600, 450);
    const std::optional<int> status = player->waitExit(exitTimeoutMs);
    ASSERT_TRUE(status.has_value()) << "the show did not end";
    EXPECT_EQ(*status, 0) << errors();
    EXPECT_EQ(privateFolders(), before);
}

// A file whose show cannot be read says so in red, as on Linux, and a key ends it.
TEST_F(WindowsPlayerTest, DamagedShowSaysSoAndEndsCleanly)
{
    const std::string path = saverFile(pictureShow());
    fs::resize_file(path, fs::file_size(path) - 200);
    movePointer(400, 300);
    auto player = wine({path, "/s"});
    ASSERT_TRUE(waitForPixels(m_display, DefaultRootWindow(m_display), showsRedText, startTimeoutMs)) << errors();
    pressKey(XK_space);
    const std::optional<int> status = player->waitExit(exitTimeoutMs);
    ASSERT_TRUE(status.has_value()) << "the message did not close";
    EXPECT_EQ(*status, 0) << errors();
}

// /c (and no option at all) is the about box, closed by its button.
TEST_F(WindowsPlayerTest, ConfigureShowsTheAboutBox)
{
    auto player = wine({saverFile(pictureShow()), "/c"});
    const Window box = waitForWindow(m_display, "About Corvala!", startTimeoutMs);
    ASSERT_NE(box, 0u) << errors();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    pressKey(XK_Return);
    const std::optional<int> status = player->waitExit(exitTimeoutMs);
    ASSERT_TRUE(status.has_value()) << "the box did not close";
    EXPECT_EQ(*status, 0);
}

} // namespace
} // namespace corvala::saver
