#pragma once

#include "app/builder/ShowBuilder.h"
#include "app/gui/widgets/StatusBarProgress.h"

#include <QFutureWatcher>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class QLabel;
class QMainWindow;
class QProgressBar;

namespace corvala::app {
class ProjectDoc;
}

namespace corvala::gui {

class DesktopActions;
class UiPrompts;

// Export Show (command 315). On the UI thread: the wizard, then the start of the
// build. The build itself runs on a worker thread while the main window is inert
// (disabled, wait cursor) and the status bar's progress bar moves with every item
// done, each step posted to the UI thread. Back on the UI thread: the window comes
// back, any fatal message, the build report, and what the user asked to follow a
// build (install, start or open it). One export runs at a time.
//
// The build writes through ShowBuilder::exportShow, so a failed build leaves no
// file and the file that was there untouched.
class ExportShowCommand : public QObject {
    Q_OBJECT

public:
    // What the wizard settled.
    struct Request {
        QString outputPath;
        app::BuilderTypes::ShowKind kind = app::BuilderTypes::ArchiveMedia;
        int quality = 75;
        bool install = false;
        bool allowExtraction = false;
    };

    // The progress bar takes the place of the status bar's message pane while a
    // build runs.
    ExportShowCommand(QMainWindow& window, QWidget* messagePane, app::ProjectDoc& doc, UiPrompts& prompts,
                      DesktopActions& desktop);
    // Waits for a build still running: its results have nowhere to go.
    ~ExportShowCommand() override;

    // The command: the wizard and, on Finish, the build. False when an export is
    // running already or the wizard did not end with Finish.
    bool run();
    // The build of a settled request; false when an export is running already.
    bool start(const Request& request);
    bool isRunning() const { return m_request.has_value(); }

signals:
    // After the report and what follows the build.
    void exportFinished(app::BuilderTypes::BuildStatus status);

private:
    void showProgress(const QString& label, int total);
    void step(int done);
    void hideProgress();
    void finish();
    void follow(const Request& request, app::BuilderTypes::BuildStatus status);

    QMainWindow& m_window;
    QWidget* m_messagePane;
    app::ProjectDoc& m_doc;
    UiPrompts& m_prompts;
    DesktopActions& m_desktop;
    std::optional<Request> m_request;
    QFutureWatcher<app::ShowBuilder::BuildResult> m_watcher;
    std::unique_ptr<StatusBarProgress> m_progress;
};

} // namespace corvala::gui
