#include "app/gui/rules/CommandTable.h"
#include "app/gui/widgets/MainWindow.h"
#include "app/gui/widgets/PreviewPane.h"
#include "app/gui/widgets/ShowSurface.h"
#include "app/gui/widgets/SlideShowView.h"
#include "app/gui/widgets/tests/GuiFixture.h"
#include "app/project/AppSettings.h"
#include "engine/render/DisplayModeSource.h"
#include "engine/render/RenderEngine.h"
#include "engine/render/full/GdiD3DScreenCamera.h"
#include "engine/render/full/GdiPlusEnv.h"
#include "tools/testing/PinGlDriver.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>

#include <functional>

namespace corvala::gui::testing {
namespace {

using State = SlideShowView::ShowState;

// A 1024 x 768 desktop, offered as the only mode; the desktop's format decides
// whether a camera can draw into a window.
class TestModes final : public render::DisplayModeSource {
public:
    bool getCurrentMode(script::D3DDISPLAYMODE& mode) override
    {
        mode = desktop;
        return true;
    }
    std::vector<script::D3DDISPLAYMODE> enumerateModes() override { return {desktop}; }

    script::D3DDISPLAYMODE desktop{1024, 768, 60, script::D3DFMT_X8R8G8B8};
};

// The main window on Qt's offscreen platform with the render engine on Mesa's
// surfaceless EGL: the cameras draw offscreen and the surfaces show the pixels
// read back, so these tests see what a user would.
class ShowPlaybackTest : public GuiFixture {
protected:
    static void SetUpTestSuite()
    {
        GuiFixture::SetUpTestSuite();
        ASSERT_EQ(render::GdiPlusEnv::init(), 0); // the program's picture loader, as at start-up
        startEngine(script::D3DFMT_X8R8G8B8);
    }
    static void TearDownTestSuite()
    {
        render::RenderEngine::uninitialize();
        render::RenderEngine::setDisplayModeSource(nullptr);
        GuiFixture::TearDownTestSuite();
    }
    static void startEngine(std::uint32_t desktopFormat)
    {
        render::RenderEngine::uninitialize();
        s_modes.desktop.Format = desktopFormat;
        render::RenderEngine::setDisplayModeSource(&s_modes);
        render::RenderEngine::initialize();
        corvala::testing::pinLoadedGlDrivers();
    }

    void SetUp() override
    {
        GuiFixture::SetUp();
        m_doc.OnNewDocument(); // the stage laid out for the test's modes
        openWindow();
    }

    void openWindow() { openMainWindow(QSize(1000, 700)); }

    // Solid pictures of 64 x 48, red, green, blue and so on.
    void addPictures(int count)
    {
        const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
        for (int i = 0; i < count; ++i) {
            const std::string path = m_files.file("pic" + std::to_string(i) + ".png");
            QImage picture(64, 48, QImage::Format_RGB32);
            picture.fill(colours[i % 4]);
            ASSERT_TRUE(picture.save(QString::fromStdString(path)));
            bool added = false;
            m_doc.addImage(path, added);
        }
        processEvents();
    }

    // Runs the event loop until the condition holds, for at most timeoutMs.
    bool waitFor(const std::function<bool()>& condition, int timeoutMs = 5000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!condition() && clock.elapsed() < timeoutMs) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return condition();
    }

    SlideShowView& view() { return m_window->showView(); }
    QAction* action(int id) { return m_window->action(id); }
    ShowSurface& paneSurface() { return m_window->findChild<PreviewPane*>("showView")->surface(); }
    static QColor middleOf(const QImage& image) { return image.pixelColor(image.width() / 2, image.height() / 2); }

    static inline TestModes s_modes;
};

TEST_F(ShowPlaybackTest, PlayStopAndTheRunsAreEnabledByTheDisplayThePicturesAndThePane)
{
    // Play, Stop, Run In Window, Run Full Screen, Export Show.
    const auto enabled = [this] {
        return std::array<bool, 5>{action(cmd::Play)->isEnabled(), action(cmd::Stop)->isEnabled(),
                                   action(cmd::RunInWindow)->isEnabled(), action(cmd::RunFullScreen)->isEnabled(),
                                   action(cmd::ExportShow)->isEnabled()};
    };
    EXPECT_EQ(enabled(), (std::array{false, false, false, false, false})) << "no pictures";
    addPictures(2);
    EXPECT_EQ(enabled(), (std::array{true, false, true, true, true})) << "idle";
    action(cmd::Play)->trigger();
    EXPECT_EQ(view().state(), State::Previewing);
    EXPECT_EQ(enabled(), (std::array{false, true, true, true, true})) << "previewing";
    action(cmd::Stop)->trigger();
    EXPECT_EQ(view().state(), State::Idle);
    EXPECT_EQ(enabled(), (std::array{true, false, true, true, true})) << "stopped";

    // A desktop no camera can draw a window on: only a full-screen run is left,
    // and the pane says why instead of showing a camera's picture.
    m_window.reset();
    startEngine(script::D3DFMT_R3G3B2);
    openWindow();
    EXPECT_EQ(enabled(), (std::array{false, false, false, true, true}));
    EXPECT_FALSE(paneSurface().isVisible());
    startEngine(script::D3DFMT_X8R8G8B8);
}

TEST_F(ShowPlaybackTest, PlayDrawsTheShowInThePaneAndStopBringsTheIdleFrameBack)
{
    m_doc.setBackgroundColor(0x00FF00); // green, stored as 0x00BBGGRR
    addPictures(1);
    ASSERT_TRUE(waitFor([this] { return !paneSurface().shownImage().isNull(); }));
    EXPECT_EQ(middleOf(paneSurface().shownImage()), QColor(Qt::green)) << "the idle frame: the stage's colour";

    action(cmd::Play)->trigger();
    EXPECT_FALSE(m_doc.showNeedsRebuilding()) << "Play compiled the show";
    // The red picture comes on stage somewhere over the green.
    const auto showsPicture = [this] {
        const QImage image = paneSurface().shownImage();
        for (int y = 0; y < image.height(); y += 4) {
            for (int x = 0; x < image.width(); x += 4) {
                if (image.pixelColor(x, y) == QColor(Qt::red)) {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_TRUE(waitFor(showsPicture, 8000));
    action(cmd::Stop)->trigger();
    EXPECT_EQ(middleOf(paneSurface().shownImage()), QColor(Qt::green));
    EXPECT_FALSE(showsPicture());
}

TEST_F(ShowPlaybackTest, AnyChangeOfTheProjectStopsThePreviewAtOnce)
{
    addPictures(2);
    action(cmd::Play)->trigger();
    ASSERT_EQ(view().state(), State::Previewing);
    m_doc.setBackgroundColor(0x123456);
    EXPECT_EQ(view().state(), State::Idle) << "stopped before the event loop ran again";
    EXPECT_TRUE(action(cmd::Play)->isEnabled());
    EXPECT_TRUE(m_doc.showNeedsRebuilding()) << "the next Play compiles again";

    // The viewport drag goes through the project too.
    action(cmd::Play)->trigger();
    ASSERT_EQ(view().state(), State::Previewing);
    m_doc.setViewportAsPct(script::Rect{1000, 1000, 9000, 9000});
    EXPECT_EQ(view().state(), State::Idle);
}

TEST_F(ShowPlaybackTest, AShowThatDoesNotRepeatEndsIntoIdle)
{
    m_doc.setRepeatShow(false);
    m_doc.setTransInDelay(0.0f);
    m_doc.setOnStageDuration(0.2f);
    addPictures(2);
    action(cmd::Play)->trigger();
    ASSERT_EQ(view().state(), State::Previewing);
    EXPECT_TRUE(waitFor([this] { return view().state() == State::Idle; }, 20000));
    EXPECT_TRUE(action(cmd::Play)->isEnabled());
    EXPECT_FALSE(action(cmd::Stop)->isEnabled());
}

TEST_F(ShowPlaybackTest, RunInWindowLaysTheShowOutForTheWindowAndKeepsItsPlace)
{
    addPictures(2);
    int stageWidth = 0, stageHeight = 0;
    m_doc.getStage().getStageDimension(stageWidth, stageHeight);
    app::AppSettings::instance().setWindowRect(script::Rect{100, 80, 500, 380});
    action(cmd::Play)->trigger();

    action(cmd::RunInWindow)->trigger();
    SlideShowCanvas* canvas = view().canvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(view().state(), State::WindowRun) << "the preview stopped first";
    EXPECT_EQ(canvas->windowTitle(), "Corvala! Slide Show");
    EXPECT_EQ(canvas->geometry(), QRect(100, 80, 400, 300));
    int w = 0, h = 0;
    m_doc.getStage().getStageDimension(w, h);
    EXPECT_EQ(QSize(w, h), QSize(400, 300)) << "the stage takes the window's size";

    // The main window takes no input meanwhile: another show, a new project or
    // an edit would run or pull away the stage this one plays.
    EXPECT_EQ(QApplication::activeModalWidget(), canvas);
    // A click as the window system delivers it.
    QSignalSpy newProject(action(cmd::NewProject), &QAction::triggered);
    QWidget* newButton = m_window->toolBar(static_cast<int>(Bar::Project))->widgetForAction(action(cmd::NewProject));
    const QPoint inWindow = newButton->mapTo(m_window.get(), newButton->rect().center());
    QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow);
    processEvents();
    EXPECT_EQ(newProject.count(), 0);

    // The place is written once the resize has settled, not for every step of it.
    canvas->resize(600, 340);
    processEvents();
    canvas->resize(640, 360);
    processEvents();
    EXPECT_EQ(app::AppSettings::instance().windowRect(), (script::Rect{100, 80, 500, 380}));
    m_doc.getStage().getStageDimension(w, h);
    EXPECT_EQ(QSize(w, h), QSize(640, 360));
    EXPECT_TRUE(waitFor([canvas] { return canvas->surface().shownImage().size() == QSize(640, 360); }));
    processEvents(SlideShowCanvas::RectSettleMs + 200);
    EXPECT_EQ(app::AppSettings::instance().windowRect(), (script::Rect{100, 80, 740, 440}));

    canvas->close();
    processEvents();
    EXPECT_EQ(view().state(), State::Idle);
    EXPECT_EQ(view().canvas(), nullptr);
    m_doc.getStage().getStageDimension(w, h);
    EXPECT_EQ(QSize(w, h), QSize(stageWidth, stageHeight)) << "the stage has its own size back";

    // The next run opens where this one was left.
    action(cmd::RunInWindow)->trigger();
    ASSERT_NE(view().canvas(), nullptr);
    EXPECT_EQ(view().canvas()->geometry(), QRect(100, 80, 640, 360));
    view().canvas()->close();
    processEvents();

    // A place on no screen (its screen was unplugged) opens at 40, 40 instead.
    app::AppSettings::instance().setWindowRect(script::Rect{-9000, -9000, -8500, -8600});
    action(cmd::RunInWindow)->trigger();
    ASSERT_NE(view().canvas(), nullptr);
    const QRect screen = m_window->screen()->availableGeometry();
    EXPECT_EQ(view().canvas()->geometry(), QRect(screen.topLeft() + QPoint(40, 40), QSize(500, 500)));
    view().canvas()->close();
    processEvents();
}

TEST_F(ShowPlaybackTest, EscapeEndsAFullScreenRunAndThePaneDrawsLaterChangesWithANewDevice)
{
    addPictures(2);
    action(cmd::RunFullScreen)->trigger();
    SlideShowCanvas* canvas = view().canvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(view().state(), State::FullScreenRun);
    EXPECT_TRUE(canvas->isFullScreen());
    EXPECT_TRUE(canvas->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(canvas->geometry(), m_window->screen()->geometry());
    EXPECT_TRUE(waitFor([canvas] { return !canvas->surface().shownImage().isNull(); }));

    // Escape works wherever the keyboard is in the program.
    QTest::keyClick(canvas, Qt::Key_Escape);
    processEvents();
    EXPECT_EQ(view().state(), State::Idle);
    EXPECT_EQ(view().canvas(), nullptr);
    EXPECT_TRUE(view().director().camera().hasDevice());

    m_doc.setBackgroundColor(0xFF0000); // blue
    EXPECT_TRUE(waitFor([this] { return middleOf(paneSurface().shownImage()) == QColor(Qt::blue); }));
}

// A background picture chosen while the pane is idle shows at once, though the
// stage's size, viewport and colour stay as they were.
TEST_F(ShowPlaybackTest, TheIdlePaneShowsABackgroundPictureChosenLater)
{
    m_doc.setBackgroundColor(0x00FF00); // green
    addPictures(1);
    ASSERT_TRUE(waitFor([this] { return middleOf(paneSurface().shownImage()) == QColor(Qt::green); }));

    const std::string path = m_files.file("sky.png");
    QImage sky(64, 48, QImage::Format_RGB32);
    sky.fill(Qt::red);
    ASSERT_TRUE(sky.save(QString::fromStdString(path)));
    m_doc.setBackgroundImagePath(path);
    m_doc.setBackgroundLayout(script::Stage::Stretched);
    m_doc.setBackgroundType(script::Stage::CustomImage);
    EXPECT_TRUE(waitFor([this] { return middleOf(paneSurface().shownImage()) == QColor(Qt::red); }))
        << middleOf(paneSurface().shownImage()).name().toStdString();
}

} // namespace
} // namespace corvala::gui::testing
