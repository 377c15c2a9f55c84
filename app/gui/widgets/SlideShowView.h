#pragma once

#include "app/gui/widgets/PreviewDirector.h"
#include "app/gui/widgets/SlideShowCanvas.h"
#include "app/gui/widgets/SlideShowCanvasListener.h"

#include <QElapsedTimer>
#include <QObject>

#include <functional>
#include <memory>

class QAction;
class QWidget;

namespace corvala::app {
class ProjectDoc;
}

namespace corvala::gui {

class PreviewPane;

// Where the project's show plays, and the commands that play it: Play and Stop in
// the preview pane, Run In Window and Run Full Screen in the show window, and the
// enabling of those and of Export.
//
// The project has one stage and one audio mixer, so at most one show plays at a
// time; the state says where. Every play starts by readying the show: a project
// changed since it was last compiled is compiled again with an "Updating:"
// progress in the status bar, an unchanged one only rewound. Any change of the
// project stops the pane's show at once, before the next step could run the stage
// the change has just altered.
class SlideShowView : public QObject, public SlideShowCanvasListener {
public:
    enum class ShowState { Idle, Previewing, WindowRun, FullScreenRun };

    // The "Updating:" progress of a compilation: its number of steps, each step,
    // and its end.
    struct Progress {
        std::function<void(int steps)> begin;
        std::function<void()> step;
        std::function<void()> end;
    };
    using ActionLookup = std::function<QAction*(int id)>;

    SlideShowView(app::ProjectDoc& doc, PreviewPane& pane, QWidget* mainWindow, ActionLookup actions,
                  Progress progress);
    ~SlideShowView() override;

    ShowState state() const { return m_state; }
    PreviewDirector& director() { return *m_director; }
    // The show window of the run in progress; null between runs.
    SlideShowCanvas* canvas() const { return m_canvas; }

    void play();
    void stop();
    void run(SlideShowCanvas::Mode mode);
    // Any change of the project.
    void documentChanged();
    // The project is about to be replaced (New, Open): its actors are about to go.
    void projectReplacing();
    void updateCommands();

    // For CORVALA_GUI_STATS: from the Play command to the first frame drawn (the
    // preparation included), and each play's figures when it stops.
    void setFirstFrameHandler(std::function<void(qint64 playToFirstFrameMs)> handler)
    {
        m_onFirstFrame = std::move(handler);
    }
    void setFiguresHandler(std::function<void(const PreviewFigures&)> handler);
    // Told when a run has ended and the stage has its own size again: a window run
    // laid the stage out for the window, and the pane may have followed it.
    void setRunEndedHandler(std::function<void()> handler) { m_onRunEnded = std::move(handler); }

    // SlideShowCanvasListener
    void showWindowClosed() override;

private:
    void moveTo(ShowState next);
    void prepareShow();

    app::ProjectDoc& m_doc;
    PreviewPane& m_pane;
    QWidget* m_mainWindow;
    ActionLookup m_actions;
    Progress m_progress;
    std::unique_ptr<PreviewDirector> m_director;
    SlideShowCanvas* m_canvas = nullptr;
    ShowState m_state = ShowState::Idle;
    QElapsedTimer m_playClock;
    std::function<void(qint64)> m_onFirstFrame;
    std::function<void()> m_onRunEnded;
};

} // namespace corvala::gui
