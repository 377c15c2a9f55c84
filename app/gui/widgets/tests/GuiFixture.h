#pragma once

#include "app/gui/widgets/MainWindow.h"
#include "app/gui/widgets/tests/RecordingPrompts.h"
#include "app/project/tests/ProjectDocFixture.h"
#include "app/styles/ShowStylesDb.h"

#include <QApplication>
#include <QElapsedTimer>

#include <memory>

namespace corvala::gui::testing {

// A QApplication on the offscreen platform for the whole test program, settings
// in a test folder, recording prompts and a folder for the test's files.
class GuiFixture : public app::testing::ProjectDocFixture {
protected:
    static void SetUpTestSuite()
    {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        static int argc = 1;
        static char name[] = "gui_widgets_tests";
        static char* argv[] = {name, nullptr};
        if (QApplication::instance() == nullptr) {
            s_app = std::make_unique<QApplication>(argc, argv);
        }
        app::ShowStylesDb::init(std::string());
    }
    // Qt cannot be torn down among static objects at the end of the process.
    static void TearDownTestSuite()
    {
        app::ShowStylesDb::shutdown();
        s_app.reset();
    }

    // Runs the event loop for a while (timers fire, refreshes land).
    static void processEvents(int milliseconds = 0)
    {
        QElapsedTimer clock;
        clock.start();
        do {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        } while (clock.elapsed() < milliseconds);
    }

    // The main window on the fixture's project, at that size when one is given,
    // shown and settled; it goes before the project does.
    void openMainWindow(QSize size = {})
    {
        m_window = std::make_unique<MainWindow>(m_doc, m_prompts, m_desktop);
        if (size.isValid()) {
            m_window->resize(size);
        }
        m_window->show();
        processEvents();
    }
    void TearDown() override
    {
        m_window.reset();
        app::testing::ProjectDocFixture::TearDown();
    }

    RecordingPrompts m_prompts;
    RecordingDesktop m_desktop;
    std::unique_ptr<MainWindow> m_window;
    static inline std::unique_ptr<QApplication> s_app;
};

} // namespace corvala::gui::testing
