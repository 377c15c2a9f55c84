/*
 * Checks how the program's start ends under different environments. Each StartupEnv bundles four
 * functions the program calls while starting. The first test feeds four failing combinations and
 * expects a distinct exit code, one error box with a given text and link, no main window and no
 * settings file. The other tests start with passingEnv and a private data folder: no argument
 * opens a visible window on an untitled project, and a project that cannot be opened ends start-up
 * with exit code 1.
 */
#include "app/gui/widgets/CorvalaProgram.h"
#include "app/gui/widgets/MainWindow.h"
#include "app/gui/widgets/tests/GuiFixture.h"
#include "app/project/RegistryStore.h"

#include <QGuiApplication>
#include <QScreen>

namespace corvala::gui::testing {
namespace {

class Startup : public GuiFixture {};

// A non-null pointer returned by the second function of most environments here; only the first
// case returns null, which is all that separates it from the second case, and its exit code 2 from
// 3.
void* const SomeInterface = reinterpret_cast<void*>(0x1);

TEST_F(Startup, AFailedCheckShowsItsBoxAndEndsWithoutAWindowOrSettings)
{
    // Each case changes passingEnv in one or two places: the first two make the first function
    // false, the third makes the third function return 0, and the fourth returns 3 and 1 from the
    // last two.
    const struct {
        StartupEnv env;
        int exitCode;
        const char* text;
        const char* link;
    } cases[] = {
        {{[] { return false; }, [] { return nullptr; }, [] { return 1; }, [] { return 0; }},
         2,
         "Unable to initialize DirectX.\nCorvala! requires DirectX version 8.0 or higher.\nTo get the latest "
         "version of DirectX goto:",
         "https://docs.mesa3d.org/egl.html"},
        {{[] { return false; }, [] { return SomeInterface; }, [] { return 1; }, [] { return 0; }},
         3,
         "DirectX initialization failed.",
         ""},
        {{[] { return true; }, [] { return SomeInterface; }, [] { return 0; }, [] { return 0; }},
         4,
         "Corvala! requires Direct3D hardware acceleration, which is currently\nunavailable on this computer. See "
         "Corvala! FAQ for more possible\nsolutions.",
         "Click to access online FAQ"},
        {{[] { return true; }, [] { return SomeInterface; }, [] { return 3; }, [] { return 1; }},
         5,
         "Gdiplus initialization failed.",
         ""},
    };
    for (const auto& c : cases) {
        // Settings and the registry file are cleared before every case, so the check that no file
        // exists concerns this start alone and not the one before.
        app::AppSettings::destroy();
        std::filesystem::remove(app::RegistryStore::fileName());
        RecordingPrompts prompts;
        CorvalaProgram program(prompts, m_desktop, c.env);
        EXPECT_EQ(program.start({"corvala"}), c.exitCode) << c.text;
        ASSERT_EQ(prompts.boxes.size(), 1u) << c.text;
        EXPECT_EQ(prompts.boxes[0].title, "Corvala! Error");
        EXPECT_EQ(prompts.boxes[0].text, c.text);
        EXPECT_EQ(prompts.boxes[0].linkText, c.link);
        EXPECT_EQ(program.window(), nullptr);
        EXPECT_FALSE(std::filesystem::exists(app::RegistryStore::fileName())) << c.text;
    }
}

StartupEnv passingEnv()
{
    return {[] { return true; }, [] { return SomeInterface; }, [] { return 1; }, [] { return 0; }};
}

// The styles folder is the user's data folder: a test keeps it in its own.
class StartupWithWindow : public Startup {
protected:
    void SetUp() override
    {
        Startup::SetUp();
        ::setenv("XDG_DATA_HOME", m_files.file("data").c_str(), 1);
    }
};

TEST_F(StartupWithWindow, NoArgumentOpensANewProjectInAWindowCoveringTheScreenWithTips)
{
    CorvalaProgram program(m_prompts, m_desktop, passingEnv());
    ASSERT_EQ(program.start({"corvala"}), 0);
    MainWindow* window = program.window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    processEvents();
    EXPECT_EQ(window->windowTitle(), "Untitled - Corvala!");
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The window sits one hundredth of the screen in from its top-left corner: on a 1920 x 1080
    // screen at the origin, left is 19 and top is 10 by integer division.
    EXPECT_EQ(window->geometry().left(), screen.left() + screen.width() / 100);
    EXPECT_EQ(window->geometry().top(), screen.top() + screen.height() / 100);
    EXPECT_NE(window->findChild<QWidget*>("id296"), nullptr); // startTip is on at first
    EXPECT_TRUE(m_prompts.boxes.empty());
}

TEST_F(StartupWithWindow, AProjectThatCannotBeOpenedEndsStartUp)
{
    CorvalaProgram program(m_prompts, m_desktop, passingEnv());
    // The path names a file never created, so opening it fails and start returns 1 without leaving
    // a window.
    EXPECT_EQ(program.start({"corvala", QString::fromStdString(m_files.file("missing.cpj"))}), 1);
    EXPECT_EQ(program.window(), nullptr);
    ASSERT_EQ(m_prompts.boxes.size(), 1u);
    EXPECT_TRUE(m_prompts.boxes[0].text.startsWith("Unable to open")) << m_prompts.boxes[0].text.toStdString();
}

} // namespace
} // namespace corvala::gui::testing
