/*
 * Holds the project wizard's pages. initializePage marks a page as shown and calls its load, so
 * only visited pages are filled from the project, and only those are later asked by the wizard to
 * collect into a WizardResult; collect reads widget state and never writes the project. The intro
 * page alone acts at once: Next with "Create new project" runs the new-project callback. The
 * background and audio pages wrap the property page and the channel panel in deferred mode, so
 * their edits stay in the widgets until collected.
 */
#include "app/gui/widgets/ProjectWizardPages.h"

#include "app/gui/rules/FileFilters.h"
#include "app/gui/rules/StyleMatch.h"
#include "app/gui/rules/StyleNotices.h"
#include "app/gui/widgets/AudioChannelPanel.h"
#include "app/gui/widgets/AutoShowStyleList.h"
#include "app/gui/widgets/BackgroundPropertyPage.h"
#include "app/gui/widgets/ChooserFolders.h"
#include "app/project/AppSettings.h"
#include "app/project/ProjectDoc.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace corvala::gui {

void ProjWizPage::initializePage()
{
    // QWizard calls this before showing the page; the flag is set before load, and the wizard's
    // finishResult relies on it to skip unvisited pages.
    m_shown = true;
    load();
}

// ---- 1 --------------------------------------------------------------------------

ProjWizIntroPage::ProjWizIntroPage(std::function<bool()> newProject, std::function<bool()> isFinishing, QWidget* parent)
    : QWizardPage(parent), m_newProject(std::move(newProject)), m_isFinishing(std::move(isFinishing))
{
    setObjectName(QStringLiteral("ProjWizIntroPage"));
    setTitle(QStringLiteral("Project wizard"));
    // The missing space after the first sentence is the text as it stands.
    setSubTitle(QStringLiteral("This wizard will walk you through the steps of creating a new Corvala project.You "
                               "can select Finish at any time in the process to accept the default behavior."));
    m_create = new QRadioButton(QStringLiteral("Create new project"), this);
    m_create->setObjectName(QStringLiteral("createNew"));
    m_create->setChecked(true);
    m_modify = new QRadioButton(QStringLiteral("Modify the current project"), this);
    m_modify->setObjectName(QStringLiteral("modifyCurrent"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_create);
    layout->addWidget(m_modify);
    layout->addStretch(1);
}

// Next with "Create new project" makes the new project before the next page
// shows; Finish never does.
bool ProjWizIntroPage::validatePage()
{
    // Returning false when the user cancels New keeps the wizard on the first page, as QWizard
    // does not advance past a page that fails validation.
    if (m_isFinishing() || !m_create->isChecked()) {
        return true;
    }
    return m_newProject();
}

// ---- 2 --------------------------------------------------------------------------

ProjWizAddFoldersPage::ProjWizAddFoldersPage(app::ProjectDoc& doc, UiPrompts& prompts, QWidget* parent)
    : ProjWizPage(parent), m_doc(doc)
{
    setObjectName(QStringLiteral("ProjWizAddFoldersPage"));
    setTitle(QStringLiteral("Add image folders"));
    setSubTitle(QStringLiteral("Use the Add/Remove buttons to populate the list of image folders."));
    auto* group = new QGroupBox(QStringLiteral("Folder List"), this);
    m_panel = new FoldersListPanel(prompts, group);
    m_panel->setObjectName(QStringLiteral("id125"));
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(m_panel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
}

// Finish replaces the project's folders with this list, so it starts as the
// project's list: merely passing the page must not erase them.
void ProjWizAddFoldersPage::load()
{
    // The folders are copied from the document in index order, so the panel shows them as the
    // project holds them.
    std::vector<app::ProjectFolder> folders;
    for (int i = 0; i < m_doc.folderCount(); ++i) {
        folders.push_back(*m_doc.folder(i));
    }
    m_panel->fill(folders);
}

void ProjWizAddFoldersPage::collect(WizardResult& result) const
{
    std::vector<app::ProjectFolder> folders;
    m_panel->readBack(folders);
    // The whole list replaces result.folders, so a list the user emptied yields no folders.
    result.folders = folders;
}

// ---- 3 --------------------------------------------------------------------------

ProjWizAddImagePage::ProjWizAddImagePage(UiPrompts& prompts, QWidget* parent) : ProjWizPage(parent), m_prompts(prompts)
{
    setObjectName(QStringLiteral("ProjWizAddImagePage"));
    setTitle(QStringLiteral("Add image files"));
    setSubTitle(QStringLiteral("Use the Add/Remove buttons to populate the list of image files."));
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("imageFiles"));
    m_list->setHeaderLabels({QStringLiteral("Image File")});
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->header()->setStretchLastSection(true);
    auto* add = new QPushButton(QStringLiteral("Add..."), this);
    add->setObjectName(QStringLiteral("addImages"));
    auto* remove = new QPushButton(QStringLiteral("Remove"), this);
    remove->setObjectName(QStringLiteral("removeImages"));
    connect(add, &QPushButton::clicked, this, [this] { addFiles(); });
    connect(remove, &QPushButton::clicked, this, [this] { removeSelected(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
}

void ProjWizAddImagePage::addFiles()
{
    app::AppSettings& settings = app::AppSettings::instance();
    // The chooser opens at the last image folder, or the pictures folder when chooserStartFolder
    // falls back to it.
    const QStringList files = m_prompts.chooseOpenFiles(
        QStringLiteral("Add Image"), chooserStartFolder(ChooserFolder::Pictures, settings.getLastImageFolder()),
        imageFileFilter(), FileCount::Many);
    for (const QString& file : files) {
        // Only files the settings recognise as images become rows; other chosen files are dropped
        // silently.
        if (settings.isImageFile(file.toStdString())) {
            auto* item = new QTreeWidgetItem(m_list, QStringList{file});
            item->setToolTip(0, file);
        }
    }
    // The last image folder is taken from the first chosen file even when that file was not added;
    // a cancelled chooser returns an empty list and changes nothing.
    if (!files.isEmpty()) {
        settings.setLastImageFolderFromPath(files.first().toStdString());
    }
}

void ProjWizAddImagePage::removeSelected()
{
    // Deleting a QTreeWidgetItem takes it out of its tree; with single selection at most one row
    // goes.
    qDeleteAll(m_list->selectedItems());
}

void ProjWizAddImagePage::collect(WizardResult& result) const
{
    QStringList files;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        // Files are collected in list order.
        files << m_list->topLevelItem(i)->text(0);
    }
    result.imageFiles = files;
}

// ---- 4 --------------------------------------------------------------------------

ProjWizSetBackgroundPage::ProjWizSetBackgroundPage(app::ProjectDoc& doc, UiPrompts& prompts, QWidget* parent)
    : ProjWizPage(parent)
{
    setObjectName(QStringLiteral("ProjWizSetBackgroundPage"));
    setTitle(QStringLiteral("Set background"));
    setSubTitle(QStringLiteral("Select the background color, and an optional background image."));
    // Deferred mode keeps changes in the page until collect reads them through settings.
    m_page = new BackgroundPropertyPage(doc, prompts, PageMode::Deferred, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_page);
}

void ProjWizSetBackgroundPage::load()
{
    m_page->loadFromProject();
}

void ProjWizSetBackgroundPage::collect(WizardResult& result) const
{
    result.background = m_page->settings();
}

// ---- 5 and 6 --------------------------------------------------------------------

ProjWizAudioPage::ProjWizAudioPage(app::ProjectDoc& doc, UiPrompts& prompts, int channel, QWidget* parent)
    : ProjWizPage(parent), m_channel(channel)
{
    // Any channel but 1 takes the second channel's texts, as collect sends any channel but 2 to
    // channel1.
    if (channel == 1) {
        setObjectName(QStringLiteral("ProjWizAudioCh1Page"));
        setTitle(QStringLiteral("Add audio files"));
        setSubTitle(QStringLiteral(
            "Use the toolbar to construct a sequence of audio files and optional delays which will be played in "
            "sequence. The balance and relative volume setting will be applied to the entire list. The sequence may "
            "be repeated for the duration of the show."));
    } else {
        setObjectName(QStringLiteral("ProjWizAudioCh2Page"));
        setTitle(QStringLiteral("Add audio files (Channel 2)"));
        // "channles" is the text as it stands.
        setSubTitle(QStringLiteral(
            "A second channel of audio may be played simultaneously with the first channel. An example usage would "
            "be having a voicetrack playing on Channel 1, and then adding background music on Channel 2. The "
            "relative volume controls can be used to achieve the correct mix between the two channles."));
    }
    m_panel = new AudioChannelPanel(doc, prompts, channel, PageMode::Deferred, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_panel);
}

void ProjWizAudioPage::load()
{
    m_panel->loadFromProject();
}

void ProjWizAudioPage::collect(WizardResult& result) const
{
    (m_channel == 2 ? result.channel2 : result.channel1) = m_panel->state();
}

// ---- 7 --------------------------------------------------------------------------

ProjWizStylePage::ProjWizStylePage(const app::ProjectDoc& doc, std::function<bool()> madeNewProject, QWidget* parent)
    : ProjWizPage(parent), m_doc(doc), m_madeNewProject(std::move(madeNewProject))
{
    setObjectName(QStringLiteral("ProjWizStylePage"));
    setTitle(QStringLiteral("Select show style"));
    setSubTitle(QStringLiteral("Select the style of show from the list. The detailed transition, placement and "
                               "timing parameters may be modified later via the Details view of the Styles panel."));
    // The styles pane's list, without its in-place editing: the wizard only picks.
    m_styles = new AutoShowStyleList(this);
    m_styles->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_styles);
}

void ProjWizStylePage::load()
{
    // The index comes from matching the project's info against the list's order, passed through
    // wizardPreselection together with whether the intro page chose a new project; the wizard
    // gives this page that choice as the state of the create button.
    const int index =
        style_notices::wizardPreselection(matchingStyleIndex(m_doc.getInfo(), m_styles->order()), m_madeNewProject());
    // A negative index passes nullptr to itemOf, and selection only happens when it returns an
    // item, so an unmatched style leaves the list unselected.
    if (QTreeWidgetItem* item = m_styles->itemOf(index < 0 ? nullptr : app::ShowStylesDb::getStyle(index))) {
        m_styles->setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_styles->scrollToItem(item);
    }
}

void ProjWizStylePage::collect(WizardResult& result) const
{
    // Whatever row is selected when Finish runs becomes the result's style.
    result.style = m_styles->selectedStyle();
}

} // namespace corvala::gui
