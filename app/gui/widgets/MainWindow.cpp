/*
 * Builds the main window from the command, bar and menu tables, then wires each command to a
 * handler and keeps the views in step with the project. The constructor creates the actions first,
 * then the status panes, toolbars, docks and menus, so each later step can look up actions, bars
 * and docks by id in the maps; connectCommands needs all of them to exist. Project changes arrive
 * through the listener methods and the document controller's hooks, and each one ends in
 * scheduleRefresh, which merges them into one refresh per turn of the event loop. Synchronisation
 * runs in timer ticks and reports through syncProgress, which puts an "Updating:" progress bar in
 * the message pane while it runs.
 */
#include "app/gui/widgets/MainWindow.h"

#include "app/gui/rules/CommandTable.h"
#include "app/gui/rules/MenuTable.h"
#include "app/gui/rules/SortKeyTexts.h"
#include "app/gui/rules/StatusTexts.h"
#include "app/gui/rules/StyleMatch.h"
#include "app/gui/rules/WindowRules.h"
#include "app/gui/widgets/AutoShowDialog.h"
#include "app/gui/widgets/CommandIcons.h"
#include "app/gui/widgets/ExportShowCommand.h"
#include "app/gui/widgets/HelpWindow.h"
#include "app/gui/widgets/PreviewPane.h"
#include "app/gui/widgets/ProjectContentsSheet.h"
#include "app/gui/widgets/ShortcutScope.h"
#include "app/gui/widgets/SlideShowView.h"
#include "app/gui/widgets/ThumbnailView.h"
#include "app/gui/widgets/TipsViewer.h"
#include "app/project/AppSettings.h"
#include "app/project/RegistryStore.h"
#include "app/styles/ShowStylesDb.h"
#include "engine/render/RenderEngine.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDockWidget>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace corvala::gui {

namespace {

// Converts a table's UTF-8 view to a QString using the view's explicit size, so the views need not
// be null-terminated.
QString text(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Keeps a toggle's check mark on whether its target is shown, however it was
// shown or hidden (a bar's own handle, a dock's close button, a program call).
class VisibilityFollower : public QObject {
public:
    // Parented to the toggle, so the follower is destroyed with its action; the target only has
    // the filter installed and does not own it.
    VisibilityFollower(QWidget* target, QAction* toggle) : QObject(toggle), m_toggle(toggle)
    {
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // These events fire when the widget's own shown/hidden flag changes, and isHidden reads
        // that flag, so the mark follows the widget itself and not whether an ancestor is hidden.
        if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) {
            m_toggle->setChecked(!static_cast<QWidget*>(watched)->isHidden());
        }
        // Returning false passes the event on to the target, so the filter only observes it.
        return false;
    }

private:
    QAction* m_toggle;
};

// Forms object names such as idName("bar", 3) giving "bar3", the form by which objects are looked
// up.
QString idName(const char* prefix, int id)
{
    return QString::fromLatin1(prefix) + QString::number(id);
}

} // namespace

MainWindow::MainWindow(app::ProjectDoc& doc, UiPrompts& prompts, DesktopActions& desktop, QWidget* parent)
    : QMainWindow(parent), m_doc(doc), m_prompts(prompts), m_desktop(desktop), m_documents(doc, prompts),
      m_sync([this](SyncDriver::Event event, int batches) { syncProgress(event, batches); })
{
    setObjectName(QStringLiteral("mainFrame"));
    // The timer drives the sync in steps of TickMs; when tick() returns false the timer stops
    // itself, and startSync must start it again for the next request.
    m_syncTimer = new QTimer(this);
    m_syncTimer->setInterval(SyncDriver::TickMs);
    connect(m_syncTimer, &QTimer::timeout, this, [this] {
        if (!m_sync.tick()) {
            m_syncTimer->stop();
        }
    });
    // Runs before New or Open replaces the project: pending sync work for the old project is
    // cancelled, and the show view and styles pane are told before the old project goes.
    m_documents.setReplacingHook([this] {
        m_sync.cancel();
        m_syncTimer->stop();
        m_showView->projectReplacing();
        // Changes waiting to be saved into a user style are offered now, while
        // the project still holds them.
        m_stylesPane->projectReplacing();
        // Read by the changed hook, so the style match runs once, on the first change after a
        // replacement, and not on every edit.
        m_projectReplaced = true;
    });
    m_documents.setChangedHook([this] {
        if (m_projectReplaced) {
            m_projectReplaced = false;
            selectMatchingStyle();
        }
        scheduleRefresh();
    });

    // The preview passes dropped paths to handleViewDrop and viewport edits straight into the
    // project; it must exist before createShowView, which is given it.
    m_preview = new PreviewPane([this](const QStringList& paths) { handleViewDrop(paths); }, this);
    m_preview->setViewportHandler([this](const script::Rect& viewport) { m_doc.setViewportAsPct(viewport); });
    setCentralWidget(m_preview);
    // Order matters: createActions fills m_actions, which the bars, menus and connectCommands look
    // up; createStatusBar makes m_panes before the docks' status hook and ExportShowCommand use
    // them; createShowView needs m_preview.
    createActions();
    createStatusBar();
    createToolBars();
    createDocks();
    createMenus();
    connectCommands();
    createShowView();
    // The filter sees events for the whole application; it is parented to this window and dies
    // with it.
    qApp->installEventFilter(new ShortcutScope(this));
    // Registers only after every view exists, so no change notice reaches a half-built window; the
    // destructor unregisters first.
    m_doc.setListener(this);
    // A direct first refresh fills the title, views and status at once instead of waiting for the
    // event loop.
    refresh();
}

MainWindow::~MainWindow()
{
    // Unregisters before the members are destroyed, so the project cannot call into a window being
    // torn down.
    m_doc.setListener(nullptr);
}

// Returns null for an id with no row in the command table; callers in this file dereference the
// result directly, so they must pass only ids the table holds.
QAction* MainWindow::action(int id) const
{
    const auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

QToolBar* MainWindow::toolBar(int barId) const
{
    const auto it = m_bars.find(barId);
    return it == m_bars.end() ? nullptr : it->second;
}

QDockWidget* MainWindow::dock(int id) const
{
    const auto it = m_docks.find(id);
    return it == m_docks.end() ? nullptr : it->second;
}

std::array<QString, 3> MainWindow::statusTexts() const
{
    // In order: the message pane, then the two permanent panes.
    return {m_panes[0]->text(), m_panes[1]->text(), m_panes[2]->text()};
}

// ---- building the frame -------------------------------------------------------

void MainWindow::createActions()
{
    // One QAction per command-table row, stored under its id; text, shortcut, tips and starting
    // state all come from the row.
    for (const CommandRow& row : commandTable()) {
        auto* a = new QAction(commandIcon(row.id, *style()), text(row.text), this);
        a->setObjectName(idName("id", row.id));
        if (!row.shortcut.empty()) {
            // PortableText reads the table's shortcut strings in the platform-neutral form, such
            // as "Ctrl+S".
            a->setShortcut(QKeySequence(text(row.shortcut), QKeySequence::PortableText));
        }
        // The tooltip falls back to the menu text with '&' mnemonics removed, so "&Save" gives
        // "Save"; a row tip then replaces both the tooltip and the status tip.
        a->setToolTip(row.label.empty() ? QString(text(row.text)).remove(QLatin1Char('&')) : text(row.label));
        if (!row.tip.empty()) {
            a->setStatusTip(text(row.tip));
            a->setToolTip(text(row.tip));
        }
        // The icon text uses the label, or else the tooltip just set, which may already be the
        // tip.
        a->setIconText(row.label.empty() ? a->toolTip() : text(row.label));
        // Only rows marked Ready start enabled; the rest stay disabled until enabled elsewhere.
        a->setEnabled(row.availability == Availability::Ready);
        a->setCheckable(row.toggle != Toggle::None);
        if (row.toggle != Toggle::None) {
            // Toggles start checked, the state their bars, docks and status bar are created in.
            a->setChecked(true);
        }
        m_actions[row.id] = a;
        addAction(a); // keys work while the bars and menus are hidden
    }
    // About shows the logo instead of the icon the table gives it.
    action(cmd::About)->setIcon(logoIcon());
    // The exclusive group makes the three size commands act as radio items; only the one matching
    // the stored size starts checked.
    auto* sizes = new QActionGroup(this);
    const int current = app::AppSettings::instance().getThumbSize();
    for (int id : {cmd::ThumbSmall, cmd::ThumbMedium, cmd::ThumbLarge}) {
        action(id)->setCheckable(true);
        action(id)->setChecked(thumbSizeOfCommand(id) == current);
        sizes->addAction(action(id));
    }
}

void MainWindow::createStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("statusBar"));
    for (int i = 0; i < 3; ++i) {
        m_panes[i] = new QLabel(this);
        m_panes[i]->setObjectName(idName("pane", i));
        // Pane 0 is the message pane, which stretches (factor 1); panes 1 and 2 are permanent
        // panes on the right that stay when a temporary message is shown.
        if (i == 0) {
            m_panes[i]->setMinimumWidth(100);
            bar->addWidget(m_panes[i], 1);
        } else {
            // At least the classic width, and as wide as its text ("Width=1600 x
            // Height=1200" does not fit in 140 pixels).
            m_panes[i]->setMinimumWidth(140);
            m_panes[i]->setFrameShape(QFrame::StyledPanel);
            bar->addPermanentWidget(m_panes[i]);
        }
    }
}

void MainWindow::createToolBars()
{
    for (const BarRow& barRow : barTable()) {
        // Each bar row gives one toolbar, holding the commands whose row names that bar, in table
        // order.
        auto* bar = new QToolBar(text(barRow.title), this);
        const int barId = static_cast<int>(barRow.bar);
        bar->setObjectName(idName("bar", barId));
        // The logo bar gets wide 96x32 icons to fit the logo; the others use 20-pixel icons.
        bar->setIconSize(barRow.bar == Bar::Logo ? QSize(96, 32) : QSize(20, 20));
        bar->setToolButtonStyle(barRow.style == ButtonStyle::TextUnderIcon ? Qt::ToolButtonTextUnderIcon
                                                                           : Qt::ToolButtonIconOnly);
        bar->setAllowedAreas(Qt::AllToolBarAreas);
        for (const CommandRow& row : commandTable()) {
            if (row.bar != barRow.bar) {
                continue;
            }
            // The thumb-size command becomes a split button: a click runs ThumbSize, the arrow
            // opens the three size actions, which are the same QActions as in the menu, so their
            // checks stay shared.
            if (row.id == cmd::ThumbSize) {
                auto* menu = new QMenu(bar);
                menu->setObjectName(QStringLiteral("menu267"));
                for (int id : {cmd::ThumbSmall, cmd::ThumbMedium, cmd::ThumbLarge}) {
                    menu->addAction(action(id));
                }
                auto* button = new QToolButton(bar);
                button->setDefaultAction(action(cmd::ThumbSize));
                button->setMenu(menu);
                button->setPopupMode(QToolButton::MenuButtonPopup);
                button->setToolButtonStyle(bar->toolButtonStyle());
                button->setObjectName(QStringLiteral("button312"));
                bar->addWidget(button);
                continue;
            }
            bar->addAction(action(row.id));
        }
        // The sort bar gets two combos after its actions; their indices are the stored sort type
        // and 0 for ascending, 1 for descending.
        if (barRow.bar == Bar::Sort) {
            m_sortKey = new QComboBox(bar);
            m_sortKey->setObjectName(QStringLiteral("id180"));
            m_sortKey->addItems(sortKeyTexts());
            m_sortKey->setFixedWidth(125);
            m_sortKey->setCurrentIndex(app::AppSettings::instance().getSortType());
            bar->addWidget(m_sortKey);
            m_sortOrder = new QComboBox(bar);
            m_sortOrder->setObjectName(QStringLiteral("id179"));
            m_sortOrder->addItems({QStringLiteral("Ascending"), QStringLiteral("Descending")});
            m_sortOrder->setCurrentIndex(app::AppSettings::instance().getSortAscending() ? 0 : 1);
            bar->addWidget(m_sortOrder);
        }
        // Two rows: eight bars do not fit beside each other on a common screen.
        if (barRow.bar == Bar::ViewOptions) {
            // The break goes in before the view-options bar is added, so that bar begins the
            // second row.
            addToolBarBreak(Qt::TopToolBarArea);
        }
        addToolBar(Qt::TopToolBarArea, bar);
        // Stored under the numeric bar id, which is what toggle rows name as their target.
        m_bars[barId] = bar;
    }
}

void MainWindow::createDocks()
{
    // The thumbnail view's status changes and sync requests come back to this window.
    m_thumbs = new ThumbnailView(m_doc, m_prompts, m_desktop, this);
    connect(m_thumbs, &ThumbnailView::statusChanged, this, [this] { refreshStatus(); });
    m_thumbs->setSyncHook([this] { startSync(); });

    // The thumbnail view is the sheet's "Images" page; the sheet adds "Audio" and "Background".
    m_contents = new ProjectContentsSheet(m_doc, m_prompts, m_thumbs, this);
    // The sheet can set all three status texts directly, without going through refreshStatus.
    m_contents->setStatusHook([this](const std::array<QString, 3>& texts) {
        for (int i = 0; i < 3; ++i) {
            m_panes[i]->setText(texts[i]);
        }
    });

    // The styles pane is told at creation whether the render engine supports alpha.
    m_stylesPane = new AutoShowDialog(
        m_doc, m_prompts, m_desktop,
        render::RenderEngine::isAlphaSupported() ? AlphaSupport::Supported : AlphaSupport::Missing, this);

    // Both docks are built the same way: titled, named "dock" plus the id, placed, and stored in
    // m_docks under their command id, so toggle rows and dock() find them.
    const struct {
        int id;
        const char* title;
        QWidget* content;
        Qt::DockWidgetArea area;
    } docks[] = {
        {cmd::ProjectContents, "Project Contents", m_contents, Qt::LeftDockWidgetArea},
        {cmd::Styles, "Styles", m_stylesPane, Qt::RightDockWidgetArea},
    };
    for (const auto& d : docks) {
        auto* dock = new QDockWidget(QString::fromUtf8(d.title), this);
        dock->setObjectName(idName("dock", d.id));
        dock->setWidget(d.content);
        addDockWidget(d.area, dock);
        m_docks[d.id] = dock;
    }
    // Starting widths of 300 and 470 pixels for the left and right docks; a layout restored later
    // replaces them.
    resizeDocks({m_docks[cmd::ProjectContents], m_docks[cmd::Styles]}, {300, 470}, Qt::Horizontal);
}

void MainWindow::createMenus()
{
    // One menu per menu-table row; entries are command ids, except the markers handled below.
    for (const MenuRow& row : menuTable()) {
        QMenu* menu = menuBar()->addMenu(text(row.title));
        // A title such as "&File" gives the object name "menuFile".
        menu->setObjectName(QStringLiteral("menu") + text(row.title).remove(QLatin1Char('&')));
        for (int entry : row.entries) {
            if (entry == menu::Separator) {
                menu->addSeparator();
            } else if (entry == menu::ToolbarsSubmenu) {
                QMenu* bars = menu->addMenu(QStringLiteral("Toolbars"));
                for (const BarRow& bar : barTable()) {
                    // A bar whose toggle command is 0 gets no entry in the Toolbars submenu.
                    if (bar.toggleCommand != 0) {
                        bars->addAction(action(bar.toggleCommand));
                    }
                }
            } else if (entry == menu::ThumbSizeSubmenu) {
                QMenu* sizes = menu->addMenu(QStringLiteral("Thumb Size"));
                for (int id : {cmd::ThumbSmall, cmd::ThumbMedium, cmd::ThumbLarge}) {
                    sizes->addAction(action(id));
                }
            } else if (entry == cmd::RecentProjects) {
                // Only an empty placeholder here; refreshRecentMenu fills it, and fills it again
                // on every refresh.
                m_recentMenu = menu->addMenu(QStringLiteral("Recent Projects"));
                m_recentMenu->setObjectName(QStringLiteral("menu57616"));
            } else {
                menu->addAction(action(entry));
            }
        }
    }
    // Fills the recent list now that m_recentMenu exists; any earlier call returns at once.
    refreshRecentMenu();
}

void MainWindow::connectCommands()
{
    // The toggles follow what they show, however it was hidden (a bar's own close
    // button, a dock's float and close).
    for (const CommandRow& row : commandTable()) {
        // For each toggle row, finds the widget its target names among the bars, the docks or the
        // status bar; rows with no toggle or an unknown target are skipped.
        QAction* a = action(row.id);
        QWidget* target = row.toggle == Toggle::Bar         ? static_cast<QWidget*>(toolBar(row.target))
                          : row.toggle == Toggle::Dock      ? static_cast<QWidget*>(dock(row.target))
                          : row.toggle == Toggle::StatusBar ? static_cast<QWidget*>(statusBar())
                                                            : nullptr;
        if (target == nullptr) {
            continue;
        }
        // Toggling the action shows or hides the target, and the follower carries changes back the
        // other way; they do not loop, because setting an unchanged check state or visibility
        // emits nothing.
        connect(a, &QAction::toggled, target, [target](bool on) { target->setVisible(on); });
        new VisibilityFollower(target, a);
    }

    // Connects a command's triggered signal to a handler with this window as context, so the
    // connection ends with the window.
    const auto on = [this](int id, auto&& handler) { connect(action(id), &QAction::triggered, this, handler); };
    on(cmd::NewProject, [this] { m_documents.newDocument(); });
    on(cmd::OpenProject, [this] { m_documents.openWithChooser(); });
    on(cmd::SaveProject, [this] { m_documents.save(); });
    on(cmd::SaveProjectAs, [this] { m_documents.saveAs(); });
    on(cmd::Exit, [this] { close(); });
    on(cmd::AddImage, [this] { addImage(); });
    on(cmd::AddFolder, [this] { addFolder(); });
    on(cmd::AddAudio, [this] { addAudio(); });
    on(cmd::Synchronize, [this] { startSync(); });
    on(cmd::SelectAll, [this] { m_thumbs->selectAll(); });
    on(cmd::RemoveSelected, [this] { removeSelected(); });
    on(cmd::DeleteSelected, [this] { deleteSelected(); });
    on(cmd::SortNow, [this] { sortNow(); });
    on(cmd::SortImages, [this] { sortDialog(); });
    on(cmd::Options, [this] { optionsDialog(); });
    on(cmd::ResetViewport, [this] { resetViewport(); });
    // Made checkable here whatever its table row says, and it starts shown.
    action(cmd::ViewportControls)->setCheckable(true);
    action(cmd::ViewportControls)->setChecked(true);
    connect(action(cmd::ViewportControls), &QAction::toggled, this, [this](bool shown) {
        m_preview->setViewportControls(shown ? PreviewPane::ViewportControls::Shown
                                             : PreviewPane::ViewportControls::Hidden);
    });
    on(cmd::TipOfTheDay, [this] { showTips(); });
    on(cmd::About, [this] { showAbout(); });
    on(cmd::HelpContents, [this] { showHelp(HelpWindow::Tab::Contents); });
    on(cmd::HelpIndex, [this] { showHelp(HelpWindow::Tab::Index); });
    on(cmd::HelpSearch, [this] { showHelp(HelpWindow::Tab::Search); });
    on(cmd::UsersGuide, [this] { showUsersGuide(); });
    // The export command writes its progress into the message pane; closeEvent asks it whether a
    // build is running, so it must exist by then.
    m_export = new ExportShowCommand(*this, m_panes[0], m_doc, m_prompts, m_desktop);
    on(cmd::ExportShow, [this] { m_export->run(); });
    on(cmd::Properties, [this] { projectSettings(ProjectSettingsSheet::Page::General); });
    on(cmd::Performance, [this] { projectSettings(ProjectSettingsSheet::Page::Performance); });
    on(cmd::ProjectWizard, [this] { projectWizard(); });
    for (int id : {cmd::ThumbSmall, cmd::ThumbMedium, cmd::ThumbLarge}) {
        // The id is captured by value, so each of the three handlers sets its own size.
        on(id, [this, id] { setThumbSize(id); });
    }
    // A choice made, the keys go back to the pictures: left with the box, Home or
    // an arrow would quietly choose again (and store it).
    connect(m_sortKey, &QComboBox::activated, this, [this](int index) {
        // Bound to activated, which fires only on a user choice, so setCurrentIndex calls from
        // sortDialog do not store the value again.
        app::AppSettings::instance().setSortType(index);
        m_thumbs->setFocus(Qt::OtherFocusReason);
    });
    connect(m_sortOrder, &QComboBox::activated, this, [this](int index) {
        app::AppSettings::instance().setSortAscending(index == 0);
        m_thumbs->setFocus(Qt::OtherFocusReason);
    });
}

// ---- refreshing -----------------------------------------------------------------

void MainWindow::updateAllViews()
{
    // The listener's request to update all views becomes one more scheduled refresh.
    scheduleRefresh();
}

bool MainWindow::askYesNo(const std::string& question)
{
    // Only an explicit Yes counts; every other answer is treated as no.
    return m_prompts.ask(QStringLiteral("Corvala!"), QString::fromStdString(question), AskButtons::YesNo) ==
           Answer::Yes;
}

void MainWindow::reportError(const std::string& message)
{
    m_prompts.showMessage(BoxIcon::Warning, QStringLiteral("Corvala!"), QString::fromStdString(message));
}

void MainWindow::documentChanged(app::DocumentChange)
{
    // The show view hears of the change at once; the other views wait for the merged refresh.
    m_showView->documentChanged();
    scheduleRefresh();
}

void MainWindow::scheduleRefresh()
{
    // The pending flag merges many changes into one refresh: the first schedules a zero-delay
    // single shot, and later ones do nothing until it runs, so fifty notices in a row give one
    // refresh.
    if (!m_refreshPending) {
        m_refreshPending = true;
        QTimer::singleShot(0, this, [this] { refresh(); });
    }
}

void MainWindow::refresh()
{
    // Cleared first, so a change made during this refresh schedules a further pass instead of
    // being lost.
    m_refreshPending = false;
    setWindowTitle(mainWindowTitle(m_documents.title()));
    // Every refresh: the position numbers follow the show's positions too.
    m_thumbs->refreshRecords();
    m_contents->reload();
    refreshPreviewStage();
    refreshRecentMenu();
    refreshStatus();
}

void MainWindow::refreshPreviewStage()
{
    // Copies the project stage's size, viewport in percent and in pixels, margins and background
    // colour into a PreviewStage value for the preview.
    const script::Stage& stage = m_doc.getStage();
    PreviewStage preview;
    int width = 0;
    int height = 0;
    stage.getStageDimension(width, height);
    preview.size = QSize(width, height);
    stage.getViewportAsPct(preview.viewportPct);
    stage.getViewportAsPixels(preview.viewportPixels);
    stage.getMargins(preview.marginLeft, preview.marginTop, preview.marginRight, preview.marginBottom);
    // The background colour is cast to the unsigned 32-bit value PreviewStage holds.
    preview.backgroundColor = static_cast<std::uint32_t>(stage.getBckgrndColor());
    m_preview->setStage(preview);
}

// A new or opened project shows the style it already holds, without applying
// it: every untouched project would otherwise be marked changed and ask to be
// saved on close.
void MainWindow::selectMatchingStyle()
{
    m_stylesPane->selectMatchingStyle();
}

void MainWindow::refreshStatus()
{
    if (m_progress != nullptr) {
        return; // the "Updating:" bar owns the message pane
    }
    // When the view gives no selection texts, the status falls back to texts built from the record
    // count and the range of visible records.
    const auto [first, last] = m_thumbs->visibleRecords();
    const auto texts = m_thumbs->selectionTexts().value_or(gui::statusTexts(m_doc.recordCount(), first, last));
    for (int i = 0; i < 3; ++i) {
        m_panes[i]->setText(texts[i]);
    }
}

void MainWindow::refreshRecentMenu()
{
    // Null until createMenus has made the submenu.
    if (m_recentMenu == nullptr) {
        return;
    }
    m_recentMenu->clear();
    const QStringList files = m_documents.recentFiles().files();
    for (int i = 0; i < files.size(); ++i) {
        // Each entry is numbered from 1 with an accelerator, as "&1 " followed by the path.
        QAction* a = m_recentMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(files[i]));
        // Object names continue from the RecentProjects id: the third file gets "id" plus
        // RecentProjects + 2.
        a->setObjectName(idName("id", cmd::RecentProjects + i));
        const QString path = files[i];
        // The path is captured by value, as each refresh clears the menu and builds new actions.
        connect(a, &QAction::triggered, this, [this, path] { m_documents.openDocument(path); });
    }
    // An empty history leaves the submenu disabled rather than hidden.
    m_recentMenu->setEnabled(!files.isEmpty());
}

// ---- synchronisation ------------------------------------------------------------

void MainWindow::startSync()
{
    // A request may leave the driver idle; the timer starts only when the driver reports it is
    // running, and never a second time.
    m_sync.request(m_doc);
    if (m_sync.isRunning() && !m_syncTimer->isActive()) {
        m_syncTimer->start();
    }
}

void MainWindow::syncProgress(SyncDriver::Event event, int batches)
{
    // Started may arrive while a bar already exists; then only the total is set again.
    switch (event) {
    case SyncDriver::Event::Started:
        if (m_progress == nullptr) {
            m_progress = std::make_unique<StatusBarProgress>(*statusBar(), m_panes[0], QStringLiteral("Updating:"),
                                                             QStringLiteral("updatingProgress"));
        }
        m_progress->setTotal(batches);
        break;
    case SyncDriver::Event::Stepped:
        m_progress->step();
        break;
    case SyncDriver::Event::Finished:
        // Destroying the bar hands the message pane back, and the scheduled refresh then rewrites
        // the status and the views.
        m_progress.reset();
        scheduleRefresh();
        break;
    }
}

// ---- closing ----------------------------------------------------------------------

void MainWindow::closeEvent(QCloseEvent* event)
{
    // A build still writes the show; the window goes once it has reported.
    if (m_export->isRunning() || !m_documents.saveModified()) {
        // Ignoring the event keeps the window open while an export runs or when saving the changes
        // did not go through.
        event->ignore();
        return;
    }
    // The project is saved or given up; changes meant for a user style are not.
    m_stylesPane->projectReplacing();
    // Stops the sync so that no tick runs after the window closes.
    m_sync.cancel();
    m_syncTimer->stop();
    // The layout is saved only when the close goes ahead.
    saveLayout();
    if (m_tips != nullptr) {
        m_tips->close();
    }
    if (m_help != nullptr) {
        m_help->close();
    }
    event->accept();
}

void MainWindow::saveLayout()
{
    // saveState returns binary data, so it is stored as Base64 text under "Quillon/State".
    app::RegistryStore::writeString("Quillon/State", saveState().toBase64().toStdString());
}

void MainWindow::restoreLayout()
{
    // With no saved key, the layout set up in createDocks stays.
    if (!app::RegistryStore::contains("Quillon/State")) {
        return;
    }
    std::string state;
    app::RegistryStore::readString("Quillon/State", state);
    restoreState(QByteArray::fromBase64(QByteArray::fromStdString(state)));
}

} // namespace corvala::gui
