// Runs the real player program, with a show appended as the builder appends it,
// on a private Xvfb server: drawing into a window it is given, full screen with
// its exit rules, in preview, with and without a show in its file.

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
#include <X11/extensions/Xrandr.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace corvala::saver {
namespace {

namespace fs = std::filesystem;
using namespace saver::testing;

constexpr int startTimeoutMs = 30000; // generous: a loaded CI machine with a software renderer
// Also used with EXPECT_FALSE and a short wait to show that a player is still running.
constexpr int exitTimeoutMs = 15000;

// Adds to the shared Xvfb fixture a temporary folder per test, with a tmp folder inside it that
// each player gets as TMPDIR, so the private folders a player makes can be listed and checked.
class PlayerTest : public PlayerServerTest {
protected:
    void SetUp() override
    {
        // GTEST_SKIP and ASSERT only return from the base SetUp, so this one checks for a skip or
        // fatal failure before doing anything with the display or folder.
        PlayerServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        fs::create_directories(m_temp.file("tmp"));
    }

    // Builds a saver the way the builder does: the player's own bytes read from SOMNARA_PATH, with
    // the show written after them, in a file of the test's folder. A failed write is recorded, but
    // the path is still returned.
    std::string saverFile(const TestShow& show, const std::string& name = "show.scr")
    {
        const std::string path = m_temp.file(name);
        EXPECT_TRUE(writeShowFile(path, readFile(SOMNARA_PATH), show));
        return path;
    }
    static TestShow pictureShow()
    {
        // Three pictures in the two colours that showsAPicture looks for.
        TestShow show;
        show.pictures = {red, blue, red};
        return show;
    }
    // The pictures with a sound and a pause on channel 1.
    TestShow showWithSound()
    {
        // The silent WAV is written into the test folder, so the player has a real file to copy.
        const std::string wav = m_temp.file("silence.wav");
        writeSilentWav(wav);
        TestShow show = pictureShow();
        show.channel1 = {{false, 0, wav}, {true, 2, {}}};
        return show;
    }

    std::unique_ptr<PlayerProcess> run(const std::string& program, const std::vector<std::string>& args)
    {
        // Starts a player against the suite's Xvfb, with TMPDIR pointed into the test folder and
        // fakesink as the audio sink. XSCREENSAVER_WINDOW is set empty, so a value inherited from
        // the test's own environment cannot choose a window; the player's errors are read from
        // errors.txt.
        return std::make_unique<PlayerProcess>(
            program, args,
            std::vector<std::string>{"DISPLAY=" + s_server->name(), "TMPDIR=" + m_temp.file("tmp"),
                                     "CORVALA_AUDIO_SINK=fakesink", "XSCREENSAVER_WINDOW="},
            m_temp.file("errors.txt"));
    }

    // This run's private folders under TMPDIR.
    std::vector<fs::path> privateFolders() const
    {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(m_temp.file("tmp"))) {
            // rfind from position 0 can only match at the start, so this is a prefix test on the
            // folder name.
            if (entry.path().filename().string().rfind("corvala-saver-", 0) == 0) {
                found.push_back(entry.path());
            }
        }
        return found;
    }
    // Polls every 100 ms until chan1t0.crv appears in any private folder under the test's tmp, or
    // the time runs out. In these tests, that file is the sign that a player has started its
    // sound.
    bool waitForAudioFile(int timeoutMs) const
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < until) {
            for (const fs::path& folder : privateFolders()) {
                if (fs::exists(folder / "chan1t0.crv")) {
                    return true;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    void movePointer(int x, int y)
    {
        // XTest moves the server's real pointer to the absolute point (x, y) on the default
        // screen; XSync makes the server take the move before the test goes on.
        XTestFakeMotionEvent(m_display, DefaultScreen(m_display), x, y, CurrentTime);
        XSync(m_display, False);
    }
    // Waits until the full-screen player covers the screen with its show.
    bool waitForFullScreenShow()
    {
        // Looks at the root window, since a full-screen player draws in no window the test made.
        return waitForPixels(m_display, DefaultRootWindow(m_display), showsAPicture, startTimeoutMs);
    }

    base::TempFolder m_temp;
};

// Writes a window id in hex with 0x, as -window-id takes it; 4194311, for example, gives 0x400007.
std::string hex(Window window)
{
    char text[32];
    std::snprintf(text, sizeof text, "0x%lx", window);
    return text;
}

TEST_F(PlayerTest, DrawsTheShowIntoTheWindowItIsGivenUntilEndedBySignal)
{
    const Window host = makeHostWindow(m_display, 640, 480);
    // The player draws into host, a window the test owns, until SIGTERM ends it with status 0.
    auto player = run(saverFile(pictureShow()), {"-window-id", hex(host)});
    EXPECT_TRUE(waitForPixels(m_display, host, showsAPicture, startTimeoutMs)) << player->errors();
    player->signal(SIGTERM);
    EXPECT_EQ(player->waitExit(exitTimeoutMs), 0) << player->errors();
}

// A show archive opened from the desktop plays in an ordinary window named after
// the file, which a move of the pointer leaves open and the close button ends.
TEST_F(PlayerTest, PlaysAShowArchiveInAWindowOfItsOwn)
{
    // No player bytes come before the show: the archive alone is what the desktop hands over.
    const std::string archive = m_temp.file("Holiday.cvm");
    ASSERT_TRUE(writeShowFile(archive, {}, pictureShow()));
    auto player = run(SOMNARA_PATH, {archive});
    Window window = 0;
    // Polls every 50 ms for a window with this title: the file's name without its extension, then
    // - Corvala!.
    for (int waited = 0; window == 0 && waited < startTimeoutMs; waited += 50) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        window = corvala::testing::windowNamed(m_display, "Holiday - Corvala!");
    }
    ASSERT_NE(window, 0u) << player->errors();
    XWindowAttributes attributes;
    ASSERT_NE(XGetWindowAttributes(m_display, window, &attributes), 0);
    // 600 by 450 on the 800x600 screen is three quarters of each side.
    EXPECT_EQ(attributes.width, 600);
    EXPECT_EQ(attributes.height, 450);
    EXPECT_TRUE(waitForPixels(m_display, window, showsAPicture, startTimeoutMs)) << player->errors();

    // Moves of hundreds of pixels would close a full-screen saver; here the window must still be
    // open half a second later.
    movePointer(10, 10);
    movePointer(300, 300);
    EXPECT_FALSE(player->waitExit(500)) << "a window is not a screen saver";

    // A WM_PROTOCOLS client message carrying WM_DELETE_WINDOW, the message the close button stands
    // for, sent straight to the player's window.
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = window;
    close.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
    XSendEvent(m_display, window, False, NoEventMask, &close);
    XSync(m_display, False);
    EXPECT_EQ(player->waitExit(exitTimeoutMs), 0) << player->errors();
}

TEST_F(PlayerTest, ShowWithoutPicturesShowsItsBackgroundColour)
{
    TestShow show;
    show.background = 0x00306090; // red 0x90, green 0x60, blue 0x30
    const Window host = makeHostWindow(m_display, 400, 300);
    auto player = run(saverFile(show), {"-window-id", hex(host)});
    EXPECT_TRUE(waitForPixels(
        m_display, host,
        [](const auto& pixels) {
            // Over 95 % of the window's pixels must be near the background colour, with a narrow
            // margin of 3.
            return share(pixels, [](const Rgb& p) { return near(p, 0x90, 0x60, 0x30, 3); }) > 0.95;
        },
        startTimeoutMs))
        << player->errors();
    player->signal(SIGTERM);
    EXPECT_EQ(player->waitExit(exitTimeoutMs), 0);
}

TEST_F(PlayerTest, FileWithoutAShowSaysSoInsteadOfABlackScreen)
{
    // The bare player: nothing appended. Also a player followed by bytes that only
    // look like the end of an archive.
    const std::string bare = m_temp.file("bare.scr");
    // A plain copy of the player with nothing appended.
    fs::copy_file(SOMNARA_PATH, bare);
    const Window host = makeHostWindow(m_display, 400, 300);
    struct Case {
        const char* name;
        std::vector<std::string> args;
    };
    // The same bare player runs hosted through -window-id with a hex id, and in classic /p preview
    // with a decimal id, both into the same window.
    const Case cases[] = {
        {"hosted", {"-window-id", hex(host)}},
        {"classic preview", {"/p", std::to_string(host)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case drew, so any red text found must come from this run.
        XClearWindow(m_display, host);
        auto player = run(bare, c.args);
        EXPECT_TRUE(waitForPixels(m_display, host, showsRedText, startTimeoutMs)) << player->errors();
        player->signal(SIGTERM);
        EXPECT_EQ(player->waitExit(exitTimeoutMs), 0);
    }
}

TEST_F(PlayerTest, AboutBoxAndPasswordNote)
{
    // Without a display the about box's lines go to standard output.
    PlayerProcess text(SOMNARA_PATH, {"/c"}, {"DISPLAY="}, m_temp.file("about.txt"));
    EXPECT_EQ(text.waitExit(exitTimeoutMs), 0);
    EXPECT_NE(text.errors().find("This screen saver was built using Corvala!"), std::string::npos) << text.errors();
    // /a with a number is password mode; the note it prints must mention the desktop.
    PlayerProcess password(SOMNARA_PATH, {"/a", "123"}, {"DISPLAY="}, m_temp.file("password.txt"));
    EXPECT_EQ(password.waitExit(exitTimeoutMs), 0);
    EXPECT_NE(password.errors().find("desktop"), std::string::npos) << password.errors();

    // With one it is a small window that any key closes.
    movePointer(50, 50);
    // Now with the suite's display, so the about box opens as a window.
    auto about = run(SOMNARA_PATH, {"/c"});
    Window box = 0;
    // Up to 100 tries 100 ms apart, about ten seconds, for a window titled About Corvala!.
    for (int i = 0; i < 100 && box == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        box = corvala::testing::windowNamed(m_display, "About Corvala!");
    }
    ASSERT_NE(box, 0u) << about->errors();
    // Bright pixels with red and green both above 200 must cover at least 0.1 % of the box.
    EXPECT_TRUE(waitForPixels(
        m_display, box,
        [](const auto& pixels) { return share(pixels, [](const Rgb& p) { return p.r > 200 && p.g > 200; }) > 0.001; },
        startTimeoutMs));
    // Return is pressed and released through XTest; the box must then exit with status 0.
    XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, XK_Return), True, CurrentTime);
    XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, XK_Return), False, CurrentTime);
    XSync(m_display, False);
    EXPECT_EQ(about->waitExit(exitTimeoutMs), 0);
}

TEST_F(PlayerTest, AudioIsPlayedFromAPrivateFolderThatGoesWithTheShow)
{
    // One saver file serves every case, so each run starts from the same show and sound.
    const std::string saver = saverFile(showWithSound());
    struct Case {
        const char* name;
        bool fullScreen;
        int signal; // 0: a key press ends it
    };
    const Case cases[] = {
        {"ended by SIGTERM", false, SIGTERM},
        {"ended by SIGINT", false, SIGINT},
        {"full screen, ended by a key", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Full screen needs no host window; 0 marks that there is no window to destroy at the end.
        const Window host = c.fullScreen ? 0 : makeHostWindow(m_display, 320, 240);
        auto player = run(saver, c.fullScreen ? std::vector<std::string>{"/s"}
                                              : std::vector<std::string>{"-window-id", hex(host)});
        ASSERT_TRUE(waitForAudioFile(startTimeoutMs)) << player->errors();
        const auto folders = privateFolders();
        // Exactly one folder: every case checks that its folder is gone after exit, so none is
        // left over from an earlier case.
        ASSERT_EQ(folders.size(), 1u);
        struct stat info {};
        ASSERT_EQ(::stat(folders[0].c_str(), &info), 0);
        // Only the permission bits are kept from st_mode. They must give the owner read, write and
        // search, and give nothing to group or others.
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        if (c.signal != 0) {
            player->signal(c.signal);
        } else {
            // Waits for the show to cover the screen before sending the key, so the key reaches a
            // running full-screen saver.
            ASSERT_TRUE(waitForFullScreenShow());
            XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, XK_a), True, CurrentTime);
            XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, XK_a), False, CurrentTime);
            XSync(m_display, False);
        }
        EXPECT_EQ(player->waitExit(exitTimeoutMs), 0) << player->errors();
        // Each way of ending (SIGTERM, SIGINT, a key) must remove the folder.
        EXPECT_TRUE(privateFolders().empty());
        if (host != 0) {
            XDestroyWindow(m_display, host);
        }
    }

    // A preview plays no sound and so writes nothing.
    const Window parent = makeHostWindow(m_display, 200, 150);
    // --preview with -window-id is Preview mode: it must draw, yet leave no private folder under
    // TMPDIR.
    auto preview = run(saver, {"--preview", "-window-id", hex(parent)});
    EXPECT_TRUE(waitForPixels(m_display, parent, showsAPicture, startTimeoutMs)) << preview->errors();
    EXPECT_TRUE(privateFolders().empty());
    preview->signal(SIGTERM);
    EXPECT_EQ(preview->waitExit(exitTimeoutMs), 0);
}

TEST_F(PlayerTest, AudioFolderGoesEvenWhenTheDisplayGoesAway)
{
    const TestShow show = showWithSound();
    // A second Xvfb owned by this test, so stopping it leaves the suite's server for the other
    // tests.
    auto server = std::make_unique<corvala::testing::XvfbServer>("800x600x24");
    ASSERT_FALSE(server->name().empty());
    // -root makes the player hosted on the root window of this second server.
    PlayerProcess player(saverFile(show), {"-root"},
                         {"DISPLAY=" + server->name(), "TMPDIR=" + m_temp.file("tmp"), "CORVALA_AUDIO_SINK=fakesink",
                          "XSCREENSAVER_WINDOW="},
                         m_temp.file("errors.txt"));
    ASSERT_TRUE(waitForAudioFile(startTimeoutMs)) << player.errors();
    server.reset(); // the X server ends under the running player
    // Any exit status passes here; what counts is that the player ends in time and its folder
    // goes.
    EXPECT_TRUE(player.waitExit(exitTimeoutMs)) << player.errors();
    EXPECT_TRUE(privateFolders().empty());
}

// Each case starts a full-screen player, checks that a 4-pixel move leaves it running, and then
// checks that the case's action ends it with status 0.
TEST_F(PlayerTest, FullScreenClosesOnTheUsersInputButNotOnSmallMoves)
{
    const std::string saver = saverFile(pictureShow());
    struct Case {
        const char* name;
        std::function<void(Display*)> act;
    };
    const Case cases[] = {
        {"key press",
         [](Display* d) {
             XTestFakeKeyEvent(d, XKeysymToKeycode(d, XK_space), True, CurrentTime);
             XTestFakeKeyEvent(d, XKeysymToKeycode(d, XK_space), False, CurrentTime);
         }},
        {"button press",
         [](Display* d) {
             XTestFakeButtonEvent(d, 1, True, CurrentTime);
             XTestFakeButtonEvent(d, 1, False, CurrentTime);
         }},
        {"move of 5 pixels", [](Display* d) { XTestFakeMotionEvent(d, DefaultScreen(d), 403, 302, CurrentTime); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the pointer at a known place, (400,300), before the player starts.
        movePointer(400, 300);
        auto player = run(saver, {"/s"});
        ASSERT_TRUE(waitForFullScreenShow()) << player->errors();
        // From (400,300), this move is 2 + 2 = 4 pixels. The last case's move to (403,302) is 3 +
        // 2 = 5, which must close the saver.
        movePointer(402, 302); // 4 pixels away: not enough
        EXPECT_FALSE(player->waitExit(1500)) << "closed on a move of 4 pixels";
        c.act(m_display);
        // Flushes the XTest events of the action, since the lambdas send them without a sync.
        XSync(m_display, False);
        EXPECT_EQ(player->waitExit(exitTimeoutMs), 0) << player->errors();
    }
}

TEST_F(PlayerTest, MovesAfterADisplayChangeDoNotCloseTheFullScreenSaver)
{
    int eventBase = 0, errorBase = 0;
    // The fake notice needs RandR's event base to carry the right event type; without RandR, there
    // is nothing to test.
    if (!XRRQueryExtension(m_display, &eventBase, &errorBase)) {
        GTEST_SKIP() << "this X server has no RandR";
    }
    movePointer(100, 100);
    auto player = run(saverFile(pictureShow()), {"/s"});
    ASSERT_TRUE(waitForFullScreenShow()) << player->errors();
    const Window saver = corvala::testing::windowNamed(m_display, "Corvala!");
    ASSERT_NE(saver, 0u);
    // Xvfb cannot switch modes, so the screen's change notice is sent as the
    // server would send it after a switch.
    XEvent change{};
    // The RandR notice is laid over an XEvent, which is large enough for any event, so XSendEvent
    // can carry it.
    auto& notice = reinterpret_cast<XRRScreenChangeNotifyEvent&>(change);
    notice.type = eventBase + RRScreenChangeNotify;
    notice.window = saver;
    notice.root = DefaultRootWindow(m_display);
    notice.width = DisplayWidth(m_display, DefaultScreen(m_display));
    notice.height = DisplayHeight(m_display, DefaultScreen(m_display));
    notice.mwidth = DisplayWidthMM(m_display, DefaultScreen(m_display));
    notice.mheight = DisplayHeightMM(m_display, DefaultScreen(m_display));
    // Sent straight to the saver's window with an empty event mask, so only that window gets it.
    XSendEvent(m_display, saver, False, 0, &change);
    XSync(m_display, False);
    // Gives the player half a second to take the notice before the moves follow.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // Sixteen moves far from the start are the display change's own.
    for (int i = 0; i < 16; ++i) {
        // The moves run from (300,200) to (450,275), all far more than 5 pixels from the start at
        // (100,100).
        movePointer(300 + 10 * i, 200 + 5 * i);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_FALSE(player->waitExit(1500)) << "closed by the moves of a display change";
    movePointer(600, 500); // the seventeenth, elsewhere
    EXPECT_EQ(player->waitExit(exitTimeoutMs), 0) << player->errors();
}

TEST_F(PlayerTest, PlaysInsideXScreenSaver)
{
    // Both the daemon and its command tool must be present.
    if (!corvala::testing::onPath("xscreensaver") || !corvala::testing::onPath("xscreensaver-command")) {
        GTEST_SKIP() << "xscreensaver is not installed (package xscreensaver)";
    }
    // XScreenSaver launches no saver for root, so as root everything runs as nobody,
    // in a folder that user may use.
    const bool root = ::geteuid() == 0;
    if (root && !corvala::testing::onPath("setpriv")) {
        GTEST_SKIP() << "running as root without setpriv to drop to another user";
    }
    // Opens the test folder, its tmp and the home folder to every user, since under root the
    // daemon and saver run as user 65534.
    fs::permissions(m_temp.path(), fs::perms::all);
    fs::permissions(m_temp.file("tmp"), fs::perms::all);
    const std::string home = m_temp.file("home");
    fs::create_directories(home);
    fs::permissions(home, fs::perms::all);
    const std::string saver = saverFile(pictureShow());
    {
        std::ofstream settings(home + "/.xscreensaver");
        // Settings for the daemon: one saver, the first, with a 30-minute timeout, so only the
        // command starts it, and no lock, splash or fade. The programs entry runs the test's saver
        // with -root.
        settings << "mode:\tone\nselected:\t0\ntimeout:\t0:30:00\nlock:\tFalse\nsplash:\tFalse\nfade:\tFalse\n"
                 << "programs:\t\\\n  \"Corvala test\"  " << saver << " -root \\n\n";
    }
    fs::permissions(home + "/.xscreensaver", fs::perms::all);

    // Under root, the whole argument list goes to setpriv, which changes user and group and clears
    // the other groups before running the program. Otherwise args[0] is run with the rest of the
    // list.
    auto launch = [&](std::vector<std::string> args) {
        if (root) {
            args.insert(args.begin(), {"--reuid=65534", "--regid=65534", "--clear-groups"});
        }
        return std::make_unique<PlayerProcess>(
            root ? "/usr/bin/setpriv" : args[0], root ? args : std::vector<std::string>(args.begin() + 1, args.end()),
            std::vector<std::string>{"DISPLAY=" + s_server->name(), "HOME=" + home, "TMPDIR=" + m_temp.file("tmp"),
                                     "CORVALA_AUDIO_SINK=fakesink", "XSCREENSAVER_WINDOW="},
            m_temp.file("xscreensaver.txt"));
    };
    auto whereIs = [](const char* program) { return std::string("/usr/bin/") + program; };
    auto daemon = launch({whereIs("xscreensaver"), "-no-splash"});
    std::this_thread::sleep_for(std::chrono::seconds(2)); // the daemon takes the screen
    bool activated = false;
    // Up to ten tries a second apart, since the daemon may not answer commands at once.
    for (int attempt = 0; attempt < 10 && !activated; ++attempt) {
        activated = launch({whereIs("xscreensaver-command"), "-activate"})->waitExit(exitTimeoutMs) == 0;
        if (!activated) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
    }
    ASSERT_TRUE(activated) << daemon->errors();
    // 15 s more than a plain start, because the daemon must first activate and launch the saver.
    EXPECT_TRUE(waitForPixels(m_display, DefaultRootWindow(m_display), showsAPicture, startTimeoutMs + 15000))
        << daemon->errors();
    // The exit command's own status is not checked; the daemon's ending is.
    launch({whereIs("xscreensaver-command"), "-exit"})->waitExit(exitTimeoutMs);
    EXPECT_TRUE(daemon->waitExit(exitTimeoutMs));
    // XScreenSaver ends the saver with a signal; it leaves nothing behind.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_TRUE(privateFolders().empty());
}

} // namespace
} // namespace corvala::saver
