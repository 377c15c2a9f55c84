/*
 * Tests SetupDialog's texts and its Yes and No handling through a copy callback and a recorder of
 * messages, as well as the wording of WatchModeText. The whole installer is also run through
 * SetupProgram::run on an exported self-installing file, with a lambda pressing the dialog's
 * buttons in place of a window. That run uses a private Xvfb server as the session whose idle time
 * is told, and points XDG_RUNTIME_DIR at a folder of the test's own. Both variables are restored
 * afterwards. Later runs check the files that are refused before the dialog ever opens.
 */
#include "stub/SetupDialog.h"
#include "archive/CvmRecords.h"
#include "stub/SetupProgram.h"
#include "stub/WatchModeText.h"
#include "stub/XScreenSaverConfig.h"

#include "StubFixture.h"
#include "base/WatcherLock.h"
#include "tools/testing/XvfbServer.h"

namespace corvala::stub {
namespace {

namespace fs = std::filesystem;

struct Message {
    MessageIcon icon;
    std::string text;
};

class SetupDialogTest : public StubFixture {
protected:
    // Each notification is appended to m_messages in call order, so tests can check both the count
    // and the order.
    Notify recorder()
    {
        return [this](MessageIcon icon, const std::string& text) { m_messages.push_back({icon, text}); };
    }

    std::vector<Message> m_messages;
};

TEST_F(SetupDialogTest, ShowsTheTextsAndStaysOpenWhenTheCopyFails)
{
    int attempts = 0;
    // The copy fails on the first call (it names the failed path and returns false) and succeeds
    // from the second on, so one dialog sees both outcomes.
    SetupDialog dialog(
        "Holiday", "/home/u/savers",
        [&](std::string& failedPath) {
            failedPath = "/home/u/savers/Holiday.scr";
            return ++attempts > 1;
        },
        recorder());
    EXPECT_STREQ(SetupDialog::caption(), "Corvala! Screen Saver Installer");
    EXPECT_EQ(dialog.question(), "Install Holiday.scr ?");
    EXPECT_EQ(dialog.where(), "Installing will copy Holiday.scr to the screen saver folder (/home/u/savers).");
    EXPECT_STREQ(SetupDialog::makeCurrentText(), "Make this the current screen saver");
    EXPECT_EQ(dialog.tick(), SetupDialog::Tick::Clear);

    dialog.setTick(SetupDialog::Tick::Ticked);
    dialog.pressYes();
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(m_messages[0].text, "Unable to open file /home/u/savers/Holiday.scr for writing.");
    // After a failed copy the dialog stays Open and not installed, so the user can press Yes
    // again.
    EXPECT_EQ(dialog.result(), SetupDialog::Result::Open);
    EXPECT_FALSE(dialog.installed());

    dialog.pressYes();
    ASSERT_EQ(m_messages.size(), 2u);
    EXPECT_EQ(m_messages[1].icon, MessageIcon::Information);
    EXPECT_EQ(m_messages[1].text, "Holiday.scr installed successfully.");
    EXPECT_EQ(dialog.result(), SetupDialog::Result::Yes);
    EXPECT_TRUE(dialog.installed());
    // makeCurrent is true because the tick was set before Yes was pressed.
    EXPECT_TRUE(dialog.makeCurrent());
    // Answered once: a late No changes nothing.
    dialog.pressNo();
    EXPECT_EQ(dialog.result(), SetupDialog::Result::Yes);
}

// A saver's name comes from its file: markup in it is shown as the text it is
// (the window draws the texts as they stand, with no markup of its own).
TEST_F(SetupDialogTest, NamesAreShownAsPlainText)
{
    SetupDialog dialog(
        "<b>Holiday</b>", "/s", [](std::string&) { return true; }, recorder());
    EXPECT_EQ(dialog.question(), "Install <b>Holiday</b>.scr ?");
    EXPECT_EQ(dialog.where(), "Installing will copy <b>Holiday</b>.scr to the screen saver folder (/s).");
}

TEST(WatchModeTextTest, SaysWhenAndHowToStop)
{
    // 300 seconds is told as 5 minutes.
    EXPECT_EQ(WatchModeText::installed("Holiday", 300, "/h/.config/autostart/corvala-saver.desktop"),
              "Corvala will show Holiday after 5 minutes without use, from now on and after every login. To change "
              "the delay, install it again from Corvala; to stop it, use \"Stop showing Corvala screen savers\" in "
              "Corvala's Options, or delete /h/.config/autostart/corvala-saver.desktop and log in again.");
    // Whole minutes are told in minutes, in the singular for 1 and still in minutes for 7200. 45
    // seconds stays in seconds.
    for (const auto& [seconds, said] : {std::pair{60, "after 1 minute "}, std::pair{45, "after 45 seconds "},
                                        std::pair{1, "after 1 second "}, std::pair{7200, "after 120 minutes "}}) {
        EXPECT_NE(WatchModeText::installed("H", seconds, "/e").find(said), std::string::npos) << seconds;
    }
}

// The whole installer on a real self-installing file, the user's answers given
// by pressing the dialog's buttons.
TEST_F(SetupDialogTest, WholeInstallerFollowsTheAnswers)
{
    const std::string exe = exportShow("Holiday.exe");
    const std::string scr = exportShow("Holiday.scr");
    const std::string settings = (m_dir / "home" / ".xscreensaver").string();
    const std::string installed = saverFolder() + "/Holiday.scr";
    const std::string autostart = (m_dir / "home" / ".config" / "autostart" / "corvala-saver.desktop").string();
    using Way = InstallRoute::Way;
    struct Case {
        const char* what;
        const char* button;
        bool tick;
        Way way;
        bool expectInstalled;
        bool expectRegistered;
        bool expectWatching;
        bool idleTold = true; // the session tells how long it has been idle
    };
    // Columns: the button pressed, the tick, the way, and whether the saver is copied, registered
    // with XScreenSaver, or watched through an autostart entry. The last case clears idleTold.
    const Case cases[] = {
        {"No touches nothing", "no", true, Way::XScreenSaver, false, false, false},
        {"Yes without the tick only copies", "yes", false, Way::XScreenSaver, true, false, false},
        {"Yes with the tick also makes it current", "yes", true, Way::XScreenSaver, true, true, false},
        {"without XScreenSaver the tick starts watch mode", "yes", true, Way::WatchMode, true, false, true},
        {"No in watch mode touches nothing", "no", true, Way::WatchMode, false, false, false},
        {"where nothing tells the idle time no watcher is set up", "yes", true, Way::WatchMode, true, false, false,
         false},
    };
    // The session the watcher watches is a private X server's; its lock (which
    // ends it after each case) lies in a runtime folder of the test's own.
    corvala::testing::XvfbServer server("320x240x24");
    ASSERT_FALSE(server.name().empty()) << "Xvfb did not start";
    // Saved so that both variables can be restored once the table has run.
    const std::string display = std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "";
    const std::string runtime = std::getenv("XDG_RUNTIME_DIR") != nullptr ? std::getenv("XDG_RUNTIME_DIR") : "";
    fs::create_directories(m_dir / "run");
    ::setenv("XDG_RUNTIME_DIR", (m_dir / "run").c_str(), 1);
    ::unsetenv("WAYLAND_DISPLAY");
    for (const Case& c : cases) {
        // Without DISPLAY no session tells the idle time, so no watcher is set up. run returns 1
        // and sends a second message.
        if (c.idleTold) {
            ::setenv("DISPLAY", server.name().c_str(), 1);
        } else {
            ::unsetenv("DISPLAY");
        }
        // A fresh home for each case, so files left by an earlier case are not counted.
        fs::remove_all(m_dir / "home");
        fs::create_directories(m_dir / "home");
        m_messages.clear();
        const int status = SetupProgram::run(
            exe, recorder(),
            [&](SetupDialog& dialog) {
                dialog.setTick(c.tick ? SetupDialog::Tick::Ticked : SetupDialog::Tick::Clear);
                if (std::string(c.button) == "yes") {
                    dialog.pressYes();
                } else {
                    dialog.pressNo();
                }
                return dialog.result();
            },
            c.way);
        // Ends any watcher the case started, through the lock in the test's own runtime folder.
        base::WatcherLock::endHolder(base::WatcherLock::defaultPath());
        EXPECT_EQ(status, c.idleTold ? 0 : 1) << c.what;
        EXPECT_EQ(fs::exists(autostart), c.expectWatching) << c.what;
        if (c.expectInstalled) {
            EXPECT_EQ(readAll(installed), readAll(scr)) << c.what;
            // Two messages come when watch mode started or could not be set up; otherwise there is
            // only the success message.
            ASSERT_EQ(m_messages.size(), c.expectWatching || !c.idleTold ? 2u : 1u) << c.what;
            EXPECT_EQ(m_messages[0].text, "Holiday.scr installed successfully.");
        } else {
            EXPECT_TRUE(m_messages.empty()) << c.what;
            EXPECT_FALSE(fs::exists(m_dir / "home" / "data")) << c.what;
        }
        EXPECT_EQ(fs::exists(settings), c.expectRegistered) << c.what;
        if (c.expectRegistered) {
            const auto programs = XScreenSaverConfig::programs(readAll(settings));
            ASSERT_EQ(programs.size(), 1u);
            EXPECT_EQ(programs[0].command, *XScreenSaverConfig::saverCommand(installed));
            EXPECT_EQ(XScreenSaverConfig::setting(readAll(settings), "mode"), "one");
        }
        if (c.expectWatching) {
            // The autostart entry runs the installed path in watch mode after 300 seconds.
            EXPECT_NE(readAll(autostart).find("\nExec=" + installed + " --watch --idle 300\n"), std::string::npos);
            EXPECT_EQ(m_messages[1].text, WatchModeText::installed("Holiday", 300, autostart));
        }
        if (!c.idleTold) {
            EXPECT_EQ(m_messages[1].text, WatchModeText::cannotWatch("Holiday", installed));
        }
    }
    // Restores DISPLAY and XDG_RUNTIME_DIR as they were before the table, or unsets them.
    if (!display.empty()) {
        ::setenv("DISPLAY", display.c_str(), 1);
    } else {
        ::unsetenv("DISPLAY");
    }
    if (!runtime.empty()) {
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    } else {
        ::unsetenv("XDG_RUNTIME_DIR");
    }

    m_messages.clear();
    bool driven = false;
    // A plain .scr file has no install trailer, so run refuses it before the dialog and returns 1.
    EXPECT_EQ(SetupProgram::run(
                  scr, recorder(),
                  [&](SetupDialog&) {
                      driven = true;
                      return SetupDialog::Result::No;
                  },
                  InstallRoute::Way::XScreenSaver),
              1);
    EXPECT_FALSE(driven);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].text, "Unable to open installer file.");

    // A show of a newer format is told by its versions, not as a damaged file.
    m_messages.clear();
    std::string newer = readAll(exe);
    // Puts 2 in the byte that the file's own comment calls the show's format version, found by
    // stepping back over both trailers from the end. This is above the highest version the
    // installer reads, which is 1.
    newer[newer.size() - archive::cvmInstallTrailerSize - archive::cvmTrailerSize] = 2; // the show's format version
    const std::string newerPath = (m_dir / "newer.exe").string();
    writeAll(newerPath, newer);
    EXPECT_EQ(SetupProgram::run(
                  newerPath, recorder(),
                  [&](SetupDialog&) {
                      driven = true;
                      return SetupDialog::Result::Yes;
                  },
                  InstallRoute::Way::XScreenSaver),
              1);
    EXPECT_FALSE(driven);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].text, "This screen saver's show is of format version 2, made by Corvala " CORVALA_VERSION
                                  "; this installer reads format versions up to 1.");

    // A saver folder that XScreenSaver's settings could not name is refused before
    // the dialog, so nothing is copied that could then not be registered.
    m_messages.clear();
    fs::remove_all(m_dir / "home");
    ::setenv("XDG_DATA_HOME", (m_dir / "home" / "da\nta\x1b").c_str(), 1);
    EXPECT_EQ(SetupProgram::run(
                  exe, recorder(),
                  [&](SetupDialog&) {
                      driven = true;
                      return SetupDialog::Result::No;
                  },
                  InstallRoute::Way::XScreenSaver),
              1);
    EXPECT_FALSE(driven);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].text.rfind("Unable to install " + m_dir.string() + "/home/da\\x0ata\\x1b/", 0), 0u)
        << m_messages[0].text;
    // The refusal came before anything was made, so home does not exist again.
    EXPECT_FALSE(fs::exists(m_dir / "home"));
}

} // namespace
} // namespace corvala::stub
