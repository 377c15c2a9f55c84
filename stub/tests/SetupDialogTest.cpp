#include "stub/SetupDialog.h"
#include "stub/SetupProgram.h"
#include "stub/XScreenSaverConfig.h"

#include "StubFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <memory>

namespace corvala::stub {
namespace {

namespace fs = std::filesystem;

struct Message {
    QMessageBox::Icon icon;
    QString text;
};

class SetupDialogTest : public StubFixture {
protected:
    static void SetUpTestSuite()
    {
        StubFixture::SetUpTestSuite();
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        static int argc = 1;
        static char name[] = "stub_tests";
        static char* argv[] = {name, nullptr};
        if (QApplication::instance() == nullptr) {
            s_app = std::make_unique<QApplication>(argc, argv);
        }
    }
    // Before the end of the process: Qt cannot be torn down among static objects.
    static void TearDownTestSuite()
    {
        s_app.reset();
        StubFixture::TearDownTestSuite();
    }

    SetupDialog::Notify recorder()
    {
        return [this](QMessageBox::Icon icon, const QString& text) { m_messages.push_back({icon, text}); };
    }
    static void press(SetupDialog& dialog, const char* button) { dialog.findChild<QPushButton*>(button)->click(); }

    static std::unique_ptr<QApplication> s_app;
    std::vector<Message> m_messages;
};

std::unique_ptr<QApplication> SetupDialogTest::s_app;

TEST_F(SetupDialogTest, ShowsTheTextsAndStaysOpenWhenTheCopyFails)
{
    int attempts = 0;
    SetupDialog dialog(
        "Holiday", "/home/u/savers",
        [&](QString& failedPath) {
            failedPath = "/home/u/savers/Holiday.scr";
            return ++attempts > 1;
        },
        recorder());
    EXPECT_EQ(dialog.windowTitle(), "Corvala! Screen Saver Installer");
    EXPECT_EQ(dialog.findChild<QLabel*>("question")->text(), "Install Holiday.scr ?");
    EXPECT_EQ(dialog.findChild<QLabel*>("where")->text(),
              "Installing will copy Holiday.scr to the screen saver folder (/home/u/savers).");
    auto* makeCurrent = dialog.findChild<QCheckBox*>("makeCurrent");
    EXPECT_EQ(makeCurrent->text(), "Make this the current screen saver");
    EXPECT_FALSE(makeCurrent->isChecked());
    EXPECT_TRUE(dialog.findChild<QPushButton*>("yes")->isDefault());
    EXPECT_FALSE(dialog.windowIcon().isNull());

    dialog.show();
    makeCurrent->setChecked(true);
    press(dialog, "yes");
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].icon, QMessageBox::Warning);
    EXPECT_EQ(m_messages[0].text, "Unable to open file /home/u/savers/Holiday.scr for writing.");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.installed());

    press(dialog, "yes");
    ASSERT_EQ(m_messages.size(), 2u);
    EXPECT_EQ(m_messages[1].icon, QMessageBox::Information);
    EXPECT_EQ(m_messages[1].text, "Holiday.scr installed successfully.");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.installed());
    EXPECT_TRUE(dialog.makeCurrent());
}

// A saver's name comes from its file: markup in it is shown as the text it is.
TEST_F(SetupDialogTest, NamesAreShownAsPlainText)
{
    SetupDialog dialog(
        "<b>Holiday</b>", "/s", [](QString&) { return true; }, recorder());
    for (const char* label : {"question", "where"}) {
        EXPECT_EQ(dialog.findChild<QLabel*>(label)->textFormat(), Qt::PlainText) << label;
    }
    EXPECT_EQ(dialog.findChild<QLabel*>("question")->text(), "Install <b>Holiday</b>.scr ?");
}

// The whole installer on a real self-installing file, the user's answers given
// by pressing the dialog's buttons.
TEST_F(SetupDialogTest, WholeInstallerFollowsTheAnswers)
{
    const std::string exe = exportShow("Holiday.exe", app::BuilderTypes::SelfInstalling);
    const std::string scr = exportShow("Holiday.scr", app::BuilderTypes::ScreenSaver);
    const std::string settings = (m_dir / "home" / ".xscreensaver").string();
    const std::string installed = saverFolder() + "/Holiday.scr";
    struct Case {
        const char* what;
        const char* button;
        bool tick;
        bool expectInstalled;
        bool expectRegistered;
    };
    const Case cases[] = {
        {"No touches nothing", "no", true, false, false},
        {"Yes without the tick only copies", "yes", false, true, false},
        {"Yes with the tick also makes it current", "yes", true, true, true},
    };
    for (const Case& c : cases) {
        fs::remove_all(m_dir / "home");
        fs::create_directories(m_dir / "home");
        m_messages.clear();
        const int status = SetupProgram::run(exe, recorder(), [&](SetupDialog& dialog) {
            dialog.findChild<QCheckBox*>("makeCurrent")->setChecked(c.tick);
            press(dialog, c.button);
            return dialog.result();
        });
        EXPECT_EQ(status, 0) << c.what;
        if (c.expectInstalled) {
            EXPECT_EQ(readAll(installed), readAll(scr)) << c.what;
            ASSERT_EQ(m_messages.size(), 1u) << c.what;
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
    }

    m_messages.clear();
    bool driven = false;
    EXPECT_EQ(SetupProgram::run(scr, recorder(),
                                [&](SetupDialog&) {
                                    driven = true;
                                    return 0;
                                }),
              1);
    EXPECT_FALSE(driven);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].text, "Unable to open installer file.");

    // A saver folder that XScreenSaver's settings could not name is refused before
    // the dialog, so nothing is copied that could then not be registered.
    m_messages.clear();
    fs::remove_all(m_dir / "home");
    ::setenv("XDG_DATA_HOME", (m_dir / "home" / "da\nta\x1b").c_str(), 1);
    EXPECT_EQ(SetupProgram::run(exe, recorder(),
                                [&](SetupDialog&) {
                                    driven = true;
                                    return 0;
                                }),
              1);
    EXPECT_FALSE(driven);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(
        m_messages[0].text.toStdString().rfind("Unable to install " + m_dir.string() + "/home/da\\x0ata\\x1b/", 0), 0u)
        << m_messages[0].text.toStdString();
    EXPECT_FALSE(fs::exists(m_dir / "home"));
}

} // namespace
} // namespace corvala::stub
