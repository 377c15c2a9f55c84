#include "stub/TerminalSetup.h"

#include <gtest/gtest.h>

#include <sstream>

namespace corvala::stub {
namespace {

// The question on a terminal: each row gives what the user types and what
// follows. The copy fails as often as failures says before it succeeds.
TEST(TerminalSetupTest, AnswersFollowTheWindowsDefaults)
{
    struct Case {
        const char* input;
        int failures;
        SetupDialog::Result result;
        bool installed;
        bool makeCurrent;
        int attempts;
    };
    const Case cases[] = {
        {"\n\n", 0, SetupDialog::Result::Yes, true, false, 1},          // Enter twice: tick clear, Yes
        {"y\n\n", 0, SetupDialog::Result::Yes, true, true, 1},          // ticked, then Yes
        {"yes\nn\n", 0, SetupDialog::Result::No, false, false, 0},      // ticked, then No
        {"N\nY\n", 0, SetupDialog::Result::Yes, true, false, 1},        // either case
        {"maybe\ny\r\n\n", 0, SetupDialog::Result::Yes, true, true, 1}, // asked again; a CR is ignored
        {"", 0, SetupDialog::Result::No, false, false, 0},              // nobody to ask: nothing happens
        {"y\n", 0, SetupDialog::Result::No, false, false, 0},           // input ends before Yes
        {"y\ny\ny\n", 1, SetupDialog::Result::Yes, true, true, 2},      // a failed copy asks again
        {"y\ny\nn\n", 1, SetupDialog::Result::No, false, false, 1},     // ... and No after it stops
        {"y\ny\n", 1, SetupDialog::Result::No, false, false, 1},        // ... as does the input's end
    };
    for (const Case& c : cases) {
        std::istringstream in(c.input);
        std::ostringstream out;
        TerminalSetup terminal(in, out);
        int attempts = 0;
        std::vector<std::string> messages;
        SetupDialog dialog(
            "Holiday", "/home/u/savers",
            [&](std::string& failedPath) {
                failedPath = "/home/u/savers/Holiday.scr";
                return ++attempts > c.failures;
            },
            [&](MessageIcon icon, const std::string& text) { terminal.showMessage(icon, text); });
        EXPECT_EQ(terminal.run(dialog), c.result) << c.input;
        EXPECT_EQ(dialog.installed(), c.installed) << c.input;
        EXPECT_EQ(dialog.makeCurrent(), c.makeCurrent) << c.input;
        EXPECT_EQ(attempts, c.attempts) << c.input;
        const std::string shown = out.str();
        EXPECT_EQ(shown.rfind("Corvala! Screen Saver Installer\n\nInstall Holiday.scr ?\n"
                              "Installing will copy Holiday.scr to the screen saver folder (/home/u/savers).\n\n"
                              "Make this the current screen saver? [y/N] ",
                              0),
                  0u)
            << shown;
        EXPECT_EQ(shown.find("Warning: Unable to open file /home/u/savers/Holiday.scr for writing.\n") !=
                      std::string::npos,
                  c.failures > 0 && c.attempts > 0)
            << shown;
        EXPECT_EQ(shown.find("Holiday.scr installed successfully.\n") != std::string::npos, c.installed) << shown;
    }
}

} // namespace
} // namespace corvala::stub
