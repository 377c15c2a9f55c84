#pragma once

#include "app/gui/widgets/StartupChecks.h"
#include "app/gui/widgets/UiPrompts.h"

#include <QElapsedTimer>
#include <QStringList>

#include <memory>

namespace corvala::app {
class ProjectDoc;
}

namespace corvala::gui {

class GuiStats;
class MainWindow;

// The program's life (the design's CSlideShowApp): the start-up checks, the
// settings, the styles, the main window with a new project or the one named on
// the command line, the tips; and at the end the shut-down in reverse.
class CorvalaProgram {
public:
    CorvalaProgram(UiPrompts& prompts, DesktopActions& desktop, StartupEnv env = StartupEnv::real());
    // Where the program's figures start from (CORVALA_GUI_STATS).
    void setStartClock(const QElapsedTimer& clock) { m_startClock = clock; }
    ~CorvalaProgram();
    CorvalaProgram(const CorvalaProgram&) = delete;
    CorvalaProgram& operator=(const CorvalaProgram&) = delete;

    // 0 with the main window shown, otherwise the exit code (no window then).
    int start(const QStringList& arguments);
    MainWindow* window() const { return m_window.get(); }
    app::ProjectDoc* document() const { return m_doc.get(); }

    // The data folder beside the program: <program folder>/../share/corvala.
    static QString programDataFolder();

private:
    UiPrompts& m_prompts;
    DesktopActions& m_desktop;
    StartupEnv m_env;
    bool m_engineStarted = false;
    std::unique_ptr<app::ProjectDoc> m_doc;
    std::unique_ptr<MainWindow> m_window;
    QElapsedTimer m_startClock;
    GuiStats* m_stats = nullptr; // owned by the window
};

} // namespace corvala::gui
