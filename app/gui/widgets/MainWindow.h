#pragma once

#include "app/gui/rules/SyncDriver.h"
#include "app/gui/widgets/DocumentController.h"
#include "app/gui/widgets/HelpWindow.h"
#include "app/gui/widgets/ProjectSettingsSheet.h"
#include "app/gui/widgets/StatusBarProgress.h"
#include "app/gui/widgets/UiPrompts.h"
#include "app/project/ProjectDocListener.h"

#include <QMainWindow>

#include <array>
#include <map>
#include <memory>

class QAction;
class QComboBox;
class QDockWidget;
class QLabel;
class QMenu;
class QProgressBar;
class QTimer;
class QToolBar;

namespace corvala::gui {

class ExportShowCommand;
class AutoShowDialog;
class PreviewPane;
class SlideShowView;
class ThumbnailView;
class ProjectContentsSheet;
class TipsViewer;

// The main window (the design's CMainFrame): the eight toolbars, the menus and
// their keys, the two panes, the status bar, and the commands of the frame. Every
// action, bar and pane carries the design's id as its objectName ("id198",
// "bar256", "dock145") so tests and scripts find them by number.
//
// The project tells the window of every change; the window collects them and
// refreshes once per turn of the event loop.
class MainWindow : public QMainWindow, public app::ProjectDocListener {
    Q_OBJECT

public:
    MainWindow(app::ProjectDoc& doc, UiPrompts& prompts, DesktopActions& desktop, QWidget* parent = nullptr);
    ~MainWindow() override;

    QAction* action(int id) const;
    DocumentController& documents() { return m_documents; }
    SyncDriver& sync() { return m_sync; }
    QToolBar* toolBar(int barId) const;
    QDockWidget* dock(int id) const;
    std::array<QString, 3> statusTexts() const;

    // Command handlers that tests and drops call directly.
    void startSync();
    void handleViewDrop(const QStringList& paths);
    void showTips();
    HelpWindow* helpWindow() const { return m_help; }
    ExportShowCommand& exportCommand() { return *m_export; }
    // Play, Stop and the runs of the project's show.
    SlideShowView& showView() const { return *m_showView; }
    ThumbnailView* thumbnailView() const { return m_thumbs; }
    AutoShowDialog* stylesPane() const { return m_stylesPane; }
    // The docking layout under "Quillon" in the settings store.
    void saveLayout();
    void restoreLayout();

    // ProjectDocListener
    void updateAllViews() override;
    bool askYesNo(const std::string& question) override;
    void reportError(const std::string& message) override;
    void documentChanged(app::DocumentChange change) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createActions();
    void createStatusBar();
    void createToolBars();
    void createMenus();
    void createDocks();
    void connectCommands();
    void scheduleRefresh();
    void refresh();
    void refreshStatus();
    void refreshRecentMenu();
    void refreshPreviewStage();
    void selectMatchingStyle();
    void syncProgress(SyncDriver::Event event, int batches);

    void addImage();
    void addFolder();
    void addAudio();
    void removeSelected();
    void deleteSelected();
    std::vector<int> selectedRows() const;
    void sortNow();
    void sortDialog();
    void optionsDialog();
    void setThumbSize(int id);
    void resetViewport();
    void showAbout();
    void showHelp(HelpWindow::Tab tab);
    void showUsersGuide();
    void report(const QString& warning);
    void createShowView();
    // The project settings sheet (137, 175) and the project wizard (211).
    void projectSettings(ProjectSettingsSheet::Page page);
    void projectWizard();

    app::ProjectDoc& m_doc;
    UiPrompts& m_prompts;
    DesktopActions& m_desktop;
    DocumentController m_documents;
    SyncDriver m_sync;
    QTimer* m_syncTimer = nullptr;
    std::map<int, QAction*> m_actions;
    std::map<int, QToolBar*> m_bars;
    std::map<int, QDockWidget*> m_docks;
    std::array<QLabel*, 3> m_panes{};
    std::unique_ptr<StatusBarProgress> m_progress;
    QMenu* m_recentMenu = nullptr;
    QComboBox* m_sortKey = nullptr;
    QComboBox* m_sortOrder = nullptr;
    ThumbnailView* m_thumbs = nullptr;
    ProjectContentsSheet* m_contents = nullptr;
    AutoShowDialog* m_stylesPane = nullptr;
    // New or Open replaced the project: the pane shows the style it holds.
    bool m_projectReplaced = false;
    PreviewPane* m_preview = nullptr;
    TipsViewer* m_tips = nullptr;
    HelpWindow* m_help = nullptr;
    ExportShowCommand* m_export = nullptr;
    bool m_refreshPending = false;
    // Last: its cameras go before the windows they draw into.
    std::unique_ptr<SlideShowView> m_showView;
};

} // namespace corvala::gui
