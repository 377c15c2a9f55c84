/*
 * Runs the Build Show command from the wizard to the finished file. run shows the wizard on a
 * fresh state and passes its values to start. start exports the project, disables the window,
 * shows a progress bar, and runs either the video maker or the show builder on a worker thread.
 * Progress comes back to the UI thread as queued calls to step. When the future finishes, finish
 * restores the window and shows the build report, and then follow installs, starts or opens the
 * result. m_request holds the request from start until finish.
 */
#include "app/gui/widgets/ExportShowCommand.h"

#include "app/builder/ProjectExport.h"
#include "app/builder/SaverInstall.h"
#include "app/gui/rules/AfterBuild.h"
#include "app/gui/rules/ExportWizardState.h"
#include "app/gui/rules/ShowKindTexts.h"
#include "app/gui/widgets/BuildReportDialog.h"
#include "app/gui/widgets/BuilderWizard.h"
#include "app/gui/widgets/UiPrompts.h"
#include "app/project/AppSettings.h"
#include "app/project/ProjectDoc.h"
#include "app/video/ProjectVideo.h"
#include "engine/render/RenderEngine.h"
#include "engine/render/full/GdiPlusEnv.h"
#include "stub/SaverFolders.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QStandardPaths>
#include <QStatusBar>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <filesystem>

namespace corvala::gui {

using app::BuilderTypes;

namespace {

const QString title = QStringLiteral("Corvala!");

// A video of the project, told the way a build is: its picture lines, what was
// written, and the problem that stopped it. On the build thread.
app::ShowBuilder::BuildResult buildVideo(const std::string& path, const app::ExportProject& project,
                                         const video::VideoProgress& progress)
{
    const video::ProjectVideo made = video::makeProjectVideo(project, path, progress);
    app::ShowBuilder::BuildResult result;
    // The picture lines are copied even when the video failed, so the report can still show each
    // picture's line.
    result.lines = made.lines;
    if (!made.made) {
        result.status = BuilderTypes::NotBuilt;
        result.message = made.made.message();
        return result;
    }
    std::error_code ec;
    // A size that cannot be read is passed on as 0 rather than failing the build.
    const std::uintmax_t bytes = std::filesystem::file_size(path, ec);
    result.facts = video::describeVideo(made.made.value(), ec ? 0 : bytes);
    const bool leftOut = std::any_of(result.lines.begin(), result.lines.end(),
                                     [](const auto& line) { return line.kind != BuilderTypes::ResultSuccess; });
    // The status is Built only when every line succeeded and no sound was skipped. Any line of
    // another kind, or any skipped sound, gives BuiltWithErrors.
    result.status =
        leftOut || !made.made.value().skippedSounds.empty() ? BuilderTypes::BuiltWithErrors : BuilderTypes::Built;
    return result;
}

// The name the show is known by: its file's name without folder and extension.
QString saverName(const QString& path)
{
    // completeBaseName drops only the last extension, so "/home/me/Beach.tar.scr" gives
    // "Beach.tar".
    return QFileInfo(path).completeBaseName();
}

} // namespace

ExportShowCommand::ExportShowCommand(QMainWindow& window, QWidget* messagePane, app::ProjectDoc& doc,
                                     UiPrompts& prompts, DesktopActions& desktop)
    : QObject(&window), m_window(window), m_messagePane(messagePane), m_doc(doc), m_prompts(prompts), m_desktop(desktop)
{
    // The watcher lives in this object, so its finished signal brings finish on the UI thread.
    connect(&m_watcher, &QFutureWatcherBase::finished, this, [this] { finish(); });
}

ExportShowCommand::~ExportShowCommand()
{
    // Waits for a running build, so the worker's callbacks and finished signal never reach a
    // destroyed object.
    m_watcher.waitForFinished();
}

bool ExportShowCommand::run()
{
    // A second call while a build is running is refused.
    if (isRunning()) {
        return false;
    }
    ExportWizardState state(app::AppSettings::instance(),
                            {QString::fromStdString(m_doc.getCurrentPath()), QString::fromStdString(m_doc.getTitle())},
                            QDir::homePath());
    BuilderWizard wizard(state, m_prompts, &m_window);
    // Cancelling the wizard, or a dialog that did not run, builds nothing.
    if (!m_prompts.runDialog(wizard) || wizard.result() != QDialog::Accepted) {
        return false;
    }
    // The state is read after the wizard closes; by then BuilderWizard::accept has stored the
    // extraction choice.
    return start({state.outputPath(), state.kind(), state.quality(), state.install(), state.allowExtraction()});
}

bool ExportShowCommand::start(const Request& request)
{
    if (isRunning()) {
        return false;
    }
    // The picture library starts on the UI thread, once, before any worker uses it.
    render::GdiPlusEnv::init();
    m_request = request;
    app::ExportProject project = app::exportProjectFrom(m_doc);
    // One step is counted per picture and per item of the first two sound channels. For example,
    // 40 pictures with 3 and 2 items give 45.
    const int total =
        static_cast<int>(project.images.size() + project.channels[0].items.size() + project.channels[1].items.size());
    showProgress(QString::fromUtf8(showKindTexts(request.kind).progress), total);
    m_window.setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);

    const std::string path = request.outputPath.toStdString();
    if (showKindTexts(request.kind).video()) {
        // The video is as long as the show, so its frames are the steps.
        render::RenderEngine::initialize();
        // A video reports frames, which are scaled to steps out of 1000; for example, 250 of 1000
        // frames and 3 of 12 both give step 250.
        m_progress->setTotal(1000);
        // The project is moved into the task, so the worker owns its copy until the build ends.
        m_watcher.setFuture(QtConcurrent::run([this, path, project = std::move(project)] {
            return buildVideo(path, project, [this](std::int64_t done, std::int64_t total) {
                // total is held to at least 1 so that a zero frame count cannot divide by zero.
                const int step = static_cast<int>(done * 1000 / std::max<std::int64_t>(total, 1));
                // The callback runs on the worker thread, so the progress update is queued to this
                // object's thread instead of touching the bar directly.
                QMetaObject::invokeMethod(
                    this, [this, step] { this->step(step); }, Qt::QueuedConnection);
            });
        }));
        return true;
    }
    // Every other kind goes to the show builder with the chosen quality and extraction choice, and
    // its progress is queued back in the same way.
    m_watcher.setFuture(QtConcurrent::run([this, path, project = std::move(project), request] {
        return app::ShowBuilder::exportShow(path, project, request.kind, request.quality, request.allowExtraction, 0,
                                            [this](int done, int) {
                                                QMetaObject::invokeMethod(
                                                    this, [this, done] { step(done); }, Qt::QueuedConnection);
                                            });
    }));
    return true;
}

void ExportShowCommand::showProgress(const QString& label, int total)
{
    m_progress = std::make_unique<StatusBarProgress>(*m_window.statusBar(), m_messagePane, label,
                                                     QStringLiteral("buildProgress"));
    // The total is at least 1, so an empty project still gets a working bar.
    m_progress->setTotal(std::max(total, 1));
}

void ExportShowCommand::step(int done)
{
    if (m_progress != nullptr) {
        m_progress->setDone(done);
    }
}

void ExportShowCommand::hideProgress()
{
    m_progress.reset();
}

void ExportShowCommand::finish()
{
    const app::ShowBuilder::BuildResult result = m_watcher.result();
    // The request is copied out because m_request is cleared before exportFinished is emitted.
    const Request request = *m_request;
    hideProgress();
    QApplication::restoreOverrideCursor();
    m_window.setEnabled(true);

    // A message from the build is shown as a warning before the report.
    if (!result.message.empty()) {
        m_prompts.showMessage(BoxIcon::Warning, title, QString::fromStdString(result.message));
    }
    // A file that could not even be opened has nothing to report.
    if (!result.outputNotCreated) {
        BuildReportDialog report(QFileInfo(request.outputPath).fileName(), result.status, result.lines, &m_window,
                                 result.facts);
        m_prompts.runDialog(report);
        // follow runs only after the report dialog has been closed.
        follow(request, result.status);
    }
    m_request.reset();
    emit exportFinished(result.status);
}

void ExportShowCommand::follow(const Request& request, BuilderTypes::BuildStatus status)
{
    // afterBuild decides, from the kind, the build status and the install choice, what happens to
    // the new file.
    switch (afterBuild(request.kind, status, request.install)) {
    case AfterBuild::Nothing:
        return;
    case AfterBuild::InstallSaver: {
        // The install route is chosen from what this session offers for the xscreensaver file.
        const stub::InstallRoute::Way way =
            stub::InstallRoute::choose(stub::InstallRoute::probeThisSession(stub::SaverFolders::xscreensaverFile()));
        const app::SaverInstallResult installed =
            app::installScreenSaver(request.outputPath.toStdString(), saverName(request.outputPath).toStdString(), way,
                                    app::AppSettings::instance().getSaverIdleSeconds());
        // A failed install shows its message as a warning and stops there.
        if (!installed.installed) {
            m_prompts.showMessage(BoxIcon::Warning, title, QString::fromStdString(installed.message));
            return;
        }
        // When the installer reports that it is watching, its message is shown as information and
        // the settings program is not started.
        if (installed.watching) {
            m_prompts.showMessage(BoxIcon::Information, title, QString::fromStdString(installed.message));
            return;
        }
        // The desktop's screen saver settings, with the new saver current, where
        // XScreenSaver is the one in use.
        const QString settings = QStandardPaths::findExecutable(QStringLiteral("xscreensaver-settings"));
        if (!settings.isEmpty()) {
            m_desktop.startDetached(settings, {});
        }
        return;
    }
    case AfterBuild::StartProgram:
        // The built program is started on its own, and a failure to start it is reported with its
        // path.
        if (!m_desktop.startDetached(request.outputPath, {})) {
            m_prompts.showMessage(BoxIcon::Warning, title,
                                  QStringLiteral("Unable to start %1.").arg(request.outputPath));
        }
        return;
    case AfterBuild::OpenFile:
        // Without a program registered for the file's type there is nothing to do.
        m_desktop.openUrl(QUrl::fromLocalFile(request.outputPath));
        return;
    }
}

} // namespace corvala::gui
