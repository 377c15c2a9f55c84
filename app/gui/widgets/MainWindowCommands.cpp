// The commands of the main window that act on the project: adding pictures,
// folders and audio, drops on the show view, sorting, thumbnail sizes and the
// viewport, playing the show, and the small windows (tips, about, help).
#include "app/gui/rules/AddFilesOutcome.h"
#include "app/gui/rules/CommandTable.h"
#include "app/gui/rules/FileFilters.h"
#include "app/gui/rules/ViewDropClassifier.h"
#include "app/gui/widgets/AboutDialog.h"
#include "app/gui/widgets/ChooserFolders.h"
#include "app/gui/widgets/HelpWindow.h"
#include "app/gui/widgets/MainWindow.h"
#include "app/gui/widgets/OptionsDialog.h"
#include "app/gui/widgets/PreviewPane.h"
#include "app/gui/widgets/SlideShowView.h"
#include "app/gui/widgets/SortDialog.h"
#include "app/gui/widgets/ThumbnailView.h"
#include "app/gui/widgets/TipsViewer.h"
#include "app/project/AppSettings.h"
#include "engine/script/Stage.h"

#include <QAction>
#include <QProgressBar>

#include <QComboBox>
#include <QFileInfo>
#include <QUrl>
#include <algorithm>

namespace corvala::gui {

void MainWindow::report(const QString& warning)
{
    // An empty warning shows no box, so callers can pass outcome messages unchecked.
    if (!warning.isEmpty()) {
        m_prompts.showMessage(BoxIcon::Warning, QStringLiteral("Warning"), warning);
    }
}

void MainWindow::addImage()
{
    app::AppSettings& settings = app::AppSettings::instance();
    // The chooser starts from the last image folder by way of chooserStartFolder; cancelling gives
    // an empty list and nothing happens.
    const QStringList files = m_prompts.chooseOpenFiles(
        QStringLiteral("Add Image"), chooserStartFolder(ChooserFolder::Pictures, settings.getLastImageFolder()),
        imageFileFilter(), FileCount::Many);
    if (files.isEmpty()) {
        return;
    }
    // addImageFiles is given the files, the project and the settings; any warning in its outcome
    // is shown.
    report(addImageFiles(files, m_doc, settings).message());
}

void MainWindow::addAudio()
{
    app::AppSettings& settings = app::AppSettings::instance();
    const QStringList files = m_prompts.chooseOpenFiles(
        QStringLiteral("Add Audio"), chooserStartFolder(ChooserFolder::Music, settings.getLastAudioFolder()),
        audioFileFilter(), FileCount::Many);
    if (files.isEmpty()) {
        return;
    }
    report(addAudioFiles(files, m_doc, settings).message());
}

void MainWindow::addFolder()
{
    app::AppSettings& settings = app::AppSettings::instance();
    QString folder = m_prompts.chooseFolder(QStringLiteral("Locate image folders."),
                                            chooserStartFolder(ChooserFolder::Pictures, settings.getLastImageFolder()));
    if (folder.isEmpty()) {
        return;
    }
    // Trailing slashes are removed except for a lone root: "/pics//" becomes "/pics" and "/"
    // stays; the stored folder then ends with exactly one slash.
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) {
        folder.chop(1);
    }
    settings.setLastImageFolder(folder.toStdString() + "/");
    // The folder is added with all three flags false, and a sync starts at once for it.
    m_doc.addFolder(app::ProjectFolder{folder.toStdString(), false, false, false});
    startSync();
}

void MainWindow::handleViewDrop(const QStringList& paths)
{
    app::AppSettings& settings = app::AppSettings::instance();
    // The drop is sorted, using the settings' image-file test, into a project to open, a
    // background image and a warning.
    const ViewDropPlan plan =
        classifyViewDrop(paths, [&settings](const QString& p) { return settings.isImageFile(p.toStdString()); });
    report(plan.warning);
    // A project that fails to open ends the drop, so a background dropped with it is not applied
    // to the old project.
    if (!plan.project.isEmpty() && !m_documents.openDocument(plan.project)) {
        return;
    }
    if (!plan.background.isEmpty()) {
        settings.setLastImageFolderFromPath(plan.background.toStdString());
        // The path is set first, then the background type is switched to the custom image.
        m_doc.setBackgroundImagePath(plan.background.toStdString());
        m_doc.setBackgroundType(script::Stage::CustomImage);
    }
}

std::vector<int> MainWindow::selectedRows() const
{
    return m_thumbs->selectedRows();
}

void MainWindow::removeSelected()
{
    m_thumbs->removeSelected();
}

void MainWindow::deleteSelected()
{
    m_thumbs->deleteSelected();
}

void MainWindow::sortNow()
{
    const app::AppSettings& settings = app::AppSettings::instance();
    // Sorts with the stored key and direction, the same values the toolbar combos store.
    m_doc.sortRecords(settings.getSortType(), settings.getSortAscending());
}

void MainWindow::sortDialog()
{
    app::AppSettings& settings = app::AppSettings::instance();
    SortDialog dialog(settings.getSortType(), settings.getSortAscending(), this);
    // A cancelled dialog changes nothing.
    if (!m_prompts.runDialog(dialog)) {
        return;
    }
    settings.setSortType(dialog.key());
    settings.setSortAscending(dialog.ascending());
    // The combos are set from code; this does not emit activated, so the settings are not written
    // twice.
    m_sortKey->setCurrentIndex(dialog.key());
    m_sortOrder->setCurrentIndex(dialog.ascending() ? 0 : 1);
    sortNow();
}

void MainWindow::optionsDialog()
{
    OptionsDialog dialog(
        m_prompts,
        [this](bool thumbnailsChanged) {
            // Called back by the dialog: checks the size action that matches the stored size,
            // which the dialog may have changed.
            const int size = app::AppSettings::instance().getThumbSize();
            for (int id : {cmd::ThumbSmall, cmd::ThumbMedium, cmd::ThumbLarge}) {
                action(id)->setChecked(thumbSizeOfCommand(id) == size);
            }
            // Cached thumbnails are dropped only when their settings changed; the view is rebuilt
            // either way.
            if (thumbnailsChanged) {
                m_doc.resetThumbnails();
            }
            m_thumbs->rebuild();
            refreshStatus();
        },
        this);
    m_prompts.runDialog(dialog);
}

void MainWindow::setThumbSize(int id)
{
    const int size = thumbSizeOfCommand(id);
    app::AppSettings& settings = app::AppSettings::instance();
    // Choosing the size already in use does no rebuild.
    if (size == settings.getThumbSize()) {
        return;
    }
    settings.setThumbSize(size);
    m_doc.resetThumbnails();
    m_thumbs->rebuild();
}

void MainWindow::resetViewport()
{
    m_doc.setViewportAsPct(script::Rect{0, 0, 10000, 10000});
}

// Compiling a show before it plays shows the same "Updating:" bar as a sync,
// unless a sync holds it. The compilation runs without the event loop, so the
// bar is painted as it goes, about fifty times in all.
void MainWindow::createShowView()
{
    // The three callbacks start, step and end the progress bar; each does nothing while a sync
    // runs, so the sync keeps owning the bar.
    SlideShowView::Progress updating{
        [this](int steps) {
            if (!m_sync.isRunning()) {
                syncProgress(SyncDriver::Event::Started, steps);
            }
        },
        [this] {
            if (m_sync.isRunning() || m_progress == nullptr) {
                return;
            }
            syncProgress(SyncDriver::Event::Stepped, 0);
            m_progress->repaintEvery(50);
        },
        [this] {
            if (!m_sync.isRunning()) {
                syncProgress(SyncDriver::Event::Finished, 0);
            }
        },
    };
    m_showView = std::make_unique<SlideShowView>(
        m_doc, *m_preview, this, [this](int id) { return action(id); }, std::move(updating));
    // When a run ends, the views are refreshed through the usual merged refresh.
    m_showView->setRunEndedHandler([this] { scheduleRefresh(); });
}

void MainWindow::showTips()
{
    // Created once and reused; parented to the window, and closeEvent closes it.
    if (m_tips == nullptr) {
        m_tips = new TipsViewer(this);
    }
    m_tips->open();
}

void MainWindow::showAbout()
{
    AboutDialog dialog(this);
    m_prompts.runDialog(dialog);
}

void MainWindow::showHelp(HelpWindow::Tab tab)
{
    if (m_help == nullptr) {
        m_help = new HelpWindow(this);
    }
    // The guide is read again on every request; if it cannot be read, a warning names the data
    // folder and no tab is shown.
    if (!m_help->load(dataFolder() + QStringLiteral("/help/guide.html"))) {
        m_prompts.showMessage(BoxIcon::Warning, QStringLiteral("Error opening Corvala! Help"),
                              QStringLiteral("The user guide cannot be found in %1.").arg(dataFolder()));
        return;
    }
    m_help->showTab(tab);
}

// No PDF form of the guide is made: without one the HTML guide stands in.
void MainWindow::showUsersGuide()
{
    const QString pdf = dataFolder() + QStringLiteral("/Corvala! Users Guide.pdf");
    if (!QFileInfo::exists(pdf)) {
        showHelp(HelpWindow::Tab::Contents);
        return;
    }
    // When the desktop cannot open the PDF, a message with a download link is shown instead.
    if (!m_desktop.openUrl(QUrl::fromLocalFile(pdf))) {
        m_prompts.showLinkMessage(QStringLiteral("Error opening Corvala! Help"),
                                  QStringLiteral("Unable to launch Help file with Adobe Acrobat. Make sure you have "
                                                 "installed Acrobat Reader, available from:"),
                                  QStringLiteral("https://get.adobe.com/reader/"),
                                  QUrl(QStringLiteral("https://get.adobe.com/reader/")));
    }
}

} // namespace corvala::gui
