/*
 * Plays the project's show in the preview pane through a PreviewDirector, or hands it to a
 * SlideShowCanvas window for a windowed or full-screen run. Every play and every run goes through
 * prepareShow first. A run suspends the director, and the window's showWindowClosed call returns
 * the view to Idle, frees the window and tells the director. Each change of state is followed by
 * updateCommands, which asks the command rules and then the command table.
 */
#include "app/gui/widgets/SlideShowView.h"

#include "app/gui/rules/CommandTable.h"
#include "app/gui/widgets/PreviewPane.h"
#include "app/project/ProjectDoc.h"
#include "app/project/ShowPreparer.h"

#include <QAction>
#include <QApplication>

#include <cassert>

namespace corvala::gui {

namespace {

// A command whose window is still to come stays disabled whatever the rule says.
bool isReady(int id)
{
    const CommandRow* row = findCommand(id);
    return row != nullptr && row->availability == Availability::Ready;
}

// A legal move either leaves Idle or returns to it, so Idle to Idle, or one kind of show straight
// to another, fails the assert.
bool isLegalMove(SlideShowView::ShowState from, SlideShowView::ShowState to)
{
    using State = SlideShowView::ShowState;
    return (from == State::Idle) != (to == State::Idle);
}

} // namespace

SlideShowView::SlideShowView(app::ProjectDoc& doc, PreviewPane& pane, QWidget* mainWindow, ActionLookup actions,
                             Progress progress)
    : m_doc(doc), m_pane(pane), m_mainWindow(mainWindow), m_actions(std::move(actions)),
      m_progress(std::move(progress)), m_director(std::make_unique<PreviewDirector>(doc, pane.surface()))
{
    m_pane.setDisplayMode(m_director->displayMode());
    m_pane.setStageChangedHandler([this] { m_director->redrawIdle(); });
    // A preview that ends by itself comes back to Idle here, without stop, so Stop is disabled
    // again.
    m_director->setEndedHandler([this] {
        moveTo(ShowState::Idle);
        updateCommands();
    });
    m_director->setFirstFrameHandler([this] {
        // The clock starts in play before the preparation, so this figure includes it.
        if (m_onFirstFrame) {
            m_onFirstFrame(m_playClock.elapsed());
        }
    });
    const auto on = [this](int id, auto&& handler) {
        // A command with no action is skipped and never triggers.
        if (QAction* a = m_actions(id)) {
            connect(a, &QAction::triggered, this, handler);
        }
    };
    on(cmd::Play, [this] { play(); });
    on(cmd::Stop, [this] { stop(); });
    on(cmd::RunInWindow, [this] { run(SlideShowCanvas::Mode::Window); });
    on(cmd::RunFullScreen, [this] { run(SlideShowCanvas::Mode::FullScreen); });
    updateCommands();
}

SlideShowView::~SlideShowView()
{
    // The show window's camera and animator go before the pane's.
    delete m_canvas;
    // The handler captures this, so it is cleared before the view goes.
    m_pane.setStageChangedHandler(nullptr);
}

void SlideShowView::setFiguresHandler(std::function<void(const PreviewFigures&)> handler)
{
    m_director->setFiguresHandler(std::move(handler));
}

void SlideShowView::moveTo(ShowState next)
{
    assert(isLegalMove(m_state, next));
    (void)isLegalMove;
    m_state = next;
}

void SlideShowView::play()
{
    // The rules are asked as for an idle pane, since the state check has already refused a show in
    // progress.
    if (m_state != ShowState::Idle ||
        !previewCommands(m_director->displayMode(), m_doc.recordCount(), PaneState::Idle).play) {
        return;
    }
    m_playClock.start();
    prepareShow();
    m_director->startPreview();
    moveTo(ShowState::Previewing);
    updateCommands();
}

void SlideShowView::stop()
{
    if (m_state != ShowState::Previewing) {
        return;
    }
    m_director->stopPreview();
    moveTo(ShowState::Idle);
    updateCommands();
}

void SlideShowView::run(SlideShowCanvas::Mode mode)
{
    const PreviewCommands allowed = previewCommands(m_director->displayMode(), m_doc.recordCount(), PaneState::Idle);
    const bool inWindow = mode == SlideShowCanvas::Mode::Window;
    // Only one show window at a time: a Run while one exists is ignored.
    if (m_canvas != nullptr || !(inWindow ? allowed.runInWindow : allowed.runFullScreen)) {
        return;
    }
    // Ends any pane preview first, so the move below starts from Idle, as isLegalMove demands.
    stop();
    prepareShow();
    m_director->suspend();
    m_canvas = new SlideShowCanvas(m_doc, *this, m_mainWindow);
    // The state names the run before the window opens, because showWindowClosed moves to Idle,
    // which the assert allows only from a show state.
    moveTo(inWindow ? ShowState::WindowRun : ShowState::FullScreenRun);
    m_canvas->create(mode);
    updateCommands();
}

void SlideShowView::showWindowClosed()
{
    moveTo(ShowState::Idle);
    // Called from the window's own close: it goes once that has returned.
    m_canvas->deleteLater();
    m_canvas = nullptr;
    m_director->showWindowClosed();
    updateCommands();
    if (m_mainWindow != nullptr) {
        m_mainWindow->activateWindow();
    }
    if (m_onRunEnded) {
        m_onRunEnded();
    }
}

void SlideShowView::documentChanged()
{
    stop();
    updateCommands();
}

void SlideShowView::projectReplacing()
{
    stop();
}

void SlideShowView::updateCommands()
{
    const PreviewCommands c =
        previewCommands(m_director->displayMode(), m_doc.recordCount(),
                        m_state == ShowState::Previewing ? PaneState::Previewing : PaneState::Idle);
    const std::pair<int, bool> enabling[] = {
        {cmd::Play, c.play},
        {cmd::Stop, c.stop},
        {cmd::RunInWindow, c.runInWindow},
        {cmd::RunFullScreen, c.runFullScreen},
        {cmd::ExportShow, c.exportShow},
    };
    for (const auto& [id, enabled] : enabling) {
        if (QAction* a = m_actions(id)) {
            // Enabled only when both the rule and the command table's readiness allow it.
            a->setEnabled(enabled && isReady(id));
        }
    }
}

void SlideShowView::prepareShow()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Set only when the preparer reports a compilation, so an unchanged project, which is only
    // rewound, shows no progress and end is not called.
    bool compiling = false;
    const app::ShowPreparer::Progress progress{
        [this, &compiling](int steps) {
            compiling = true;
            if (m_progress.begin) {
                m_progress.begin(steps);
            }
        },
        [this] {
            if (m_progress.step) {
                m_progress.step();
            }
        },
    };
    app::ShowPreparer::prepare(m_doc, progress);
    if (compiling && m_progress.end) {
        m_progress.end();
    }
    QApplication::restoreOverrideCursor();
}

} // namespace corvala::gui
