/*
 * Runs the program's start-up and shut-down. start first runs the start-up checks, then starts the
 * styles database and records the installation folder. It then builds the document and the main
 * window, wires up the optional statistics, and opens either a new project or the one given as the
 * first argument. The destructor undoes this only when start got past the checks. It releases the
 * window before the document, and both before the render engine, picture library, styles and
 * settings.
 */
#include "app/gui/widgets/CorvalaProgram.h"

#include "app/gui/rules/CommandTable.h"
#include "app/gui/rules/WindowRules.h"
#include "app/gui/widgets/GuiStats.h"
#include "app/gui/widgets/MainWindow.h"
#include "app/gui/widgets/SlideShowView.h"
#include "app/gui/widgets/ThumbnailFeed.h"
#include "app/gui/widgets/ThumbnailView.h"
#include "app/project/AppSettings.h"
#include "app/project/ProjectDoc.h"
#include "app/project/RegistryStore.h"
#include "app/styles/ShowStylesDb.h"
#include "engine/render/RenderEngine.h"
#include "engine/render/full/GdiPlusEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

namespace corvala::gui {

namespace {

// The program is its own installer: the data folder it was built or installed
// with is the installation folder, written before the settings are first read so
// that the remembered folders of a first run start there.
void recordInstallationFolder()
{
    // Nothing is recorded when the data folder beside the program does not exist.
    const QString folder = CorvalaProgram::programDataFolder();
    if (!QFileInfo(folder).isDir()) {
        return;
    }
    std::string stored;
    if (app::RegistryStore::contains("instPath")) {
        app::RegistryStore::readString("instPath", stored);
    }
    // The store is written only when the stored value differs, so an unchanged folder causes no
    // write.
    if (stored != folder.toStdString()) {
        app::RegistryStore::writeString("instPath", folder.toStdString());
    }
}

} // namespace

CorvalaProgram::CorvalaProgram(UiPrompts& prompts, DesktopActions& desktop, StartupEnv env)
    : m_prompts(prompts), m_desktop(desktop), m_env(std::move(env))
{
}

CorvalaProgram::~CorvalaProgram()
{
    if (!m_engineStarted) {
        return;
    }
    // Statistics are printed before the window goes, because the window owns them.
    if (m_stats != nullptr) {
        m_stats->print();
    }
    // The window is reset before the document because it was built holding a reference to it.
    m_window.reset();
    m_doc.reset();
    render::RenderEngine::uninitialize();
    render::GdiPlusEnv::uninit();
    app::ShowStylesDb::shutdown();
    app::AppSettings::destroy();
}

QString CorvalaProgram::programDataFolder()
{
    // For a program in /opt/corvala/bin, this gives /opt/corvala/share/corvala.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/corvala"));
}

int CorvalaProgram::start(const QStringList& arguments)
{
    // A failed check returns its own code as the exit code without starting anything, so the
    // destructor then does nothing.
    if (const StartupFailure failure = runStartupChecks(m_env, m_prompts); failure != StartupFailure::None) {
        return static_cast<int>(failure);
    }
    // The flag is set before anything is started, so any later return still brings the full
    // shut-down in the destructor.
    m_engineStarted = true;
    app::ShowStylesDb::init(app::ShowStylesDb::getDefaultStylesFolder());
    recordInstallationFolder();
    app::AppSettings& settings = app::AppSettings::instance();

    m_doc = std::make_unique<app::ProjectDoc>();
    m_window = std::make_unique<MainWindow>(*m_doc, m_prompts, m_desktop);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        m_window->setGeometry(mainWindowRect(screen->geometry()));
    }
    m_window->restoreLayout();
    // A clock given through setStartClock is kept; otherwise timing starts here.
    if (!m_startClock.isValid()) {
        m_startClock.start();
    }
    // m_stats is null unless the environment asks for statistics, and every use below checks for
    // that.
    m_stats = GuiStats::fromEnvironment(m_window.get(), m_startClock);
    // arguments.at(0) is the program itself, so the project path is the first argument after it.
    const QString project = arguments.size() > 1 ? arguments.at(1) : QString();
    if (m_stats != nullptr && !project.isEmpty()) {
        m_stats->openStarted();
        ThumbnailView* thumbs = m_window->thumbnailView();
        QObject::connect(thumbs, &ThumbnailView::screenfulReady, m_stats,
                         [stats = m_stats] { stats->screenfulShown(); });
        m_stats->setThumbnailFigures(
            [thumbs] { return std::pair<int, double>(thumbs->feed().made(), thumbs->feed().busySeconds()); });
    }
    if (GuiStats* stats = m_stats) {
        stats->drivePreview(m_window->action(cmd::Play), m_window->action(cmd::Stop));
        m_window->showView().setFirstFrameHandler([stats](qint64 ms) { stats->playFirstFrame(ms); });
        m_window->showView().setFiguresHandler([stats](const PreviewFigures& f) { stats->previewStopped(f); });
    }
    if (project.isEmpty()) {
        m_window->documents().newDocument();
    } else if (!m_window->documents().openDocument(project)) {
        // When the named project cannot be opened, the window is destroyed and 1 is returned,
        // leaving no window. m_stats is cleared first because the window owned it.
        m_stats = nullptr;
        m_window.reset();
        return 1;
    }
    m_window->show();
    if (settings.getStartTip()) {
        m_window->showTips();
    }
    return 0;
}

} // namespace corvala::gui
