#include "app/gui/widgets/FoldersPropertyPage.h"

#include "app/project/ProjectDoc.h"

#include <QGroupBox>

namespace corvala::gui {

FoldersPropertyPage::FoldersPropertyPage(app::ProjectDoc& doc, UiPrompts& prompts, QWidget* parent)
    : SettingsPage(parent), m_doc(doc)
{
    setObjectName(QStringLiteral("FoldersPropertyPage"));
    setMinimumSize(420, 250);
    m_group = new QGroupBox(QStringLiteral("Folders to scan during synchronize"), this);
    m_panel = new FoldersListPanel(prompts, this);
    m_panel->setObjectName(QStringLiteral("id125"));
    m_panel->setWindowTitle(QStringLiteral("Folder List"));
    std::vector<app::ProjectFolder> folders;
    for (int i = 0; i < doc.folderCount(); ++i) {
        folders.push_back(*doc.folder(i));
    }
    m_panel->fill(folders);
    m_panel->setListener(this);
}

// The panel keeps the place the page gives it: 20 pixels in from either side,
// from 30 to 230 pixels below the top, inside the group's frame.
void FoldersPropertyPage::resizeEvent(QResizeEvent* event)
{
    SettingsPage::resizeEvent(event);
    m_group->setGeometry(8, 6, width() - 16, 240);
    m_panel->setGeometry(20, 30, width() - 40, 200);
}

void FoldersPropertyPage::applyValues()
{
    if (!m_panel->isChanged()) {
        return;
    }
    std::vector<app::ProjectFolder> folders;
    m_panel->readBack(folders);
    m_doc.setFolders(folders);
    m_panel->setChanged(false);
    m_foldersChanged = true;
}

} // namespace corvala::gui
