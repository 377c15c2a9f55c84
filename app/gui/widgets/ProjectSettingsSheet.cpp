/*
 * A modal dialog that puts the general, folders and performance pages in one tab widget. Each
 * page's modified hook enables Apply; Apply calls every page's apply and disables itself again, OK
 * applies and then accepts, and Cancel rejects without applying. The folders page alone reports
 * whether folders changed.
 */
#include "app/gui/widgets/ProjectSettingsSheet.h"

#include "app/gui/widgets/FoldersPropertyPage.h"
#include "app/gui/widgets/GeneralPropertyPage.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace corvala::gui {

ProjectSettingsSheet::ProjectSettingsSheet(app::ProjectDoc& doc, UiPrompts& prompts, VideoModes modes, Page start,
                                           QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ProjectSettingsSheet"));
    setWindowTitle(QStringLiteral("Project Settings"));
    m_general = new GeneralPropertyPage(this);
    m_folders = new FoldersPropertyPage(doc, prompts, this);
    m_performance = new PerformancePropertyPage(doc, std::move(modes), this);
    m_tabs = new QTabWidget(this);
    m_tabs->addTab(m_general, QStringLiteral("General"));
    m_tabs->addTab(m_folders, QStringLiteral("Project Folders"));
    m_tabs->addTab(m_performance, QStringLiteral("Performance"));
    // The cast works because Page lists General, Folders and Performance in the same order the
    // tabs are added.
    m_tabs->setCurrentIndex(static_cast<int>(start));
    // Each of the three pages gets the same hook, so a change on any page enables Apply.
    for (SettingsPage* page : std::array<SettingsPage*, 3>{m_general, m_folders, m_performance}) {
        page->setModifiedHook([this] { pageModified(); });
    }

    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    m_apply = buttons->button(QDialogButtonBox::Apply);
    m_apply->setObjectName(QStringLiteral("apply"));
    m_apply->setEnabled(false);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ok"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // The changes are written before accept, so they are in the project by the time exec
        // returns.
        apply();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_apply, &QPushButton::clicked, this, [this] { apply(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(buttons);
    resize(470, 360);
}

void ProjectSettingsSheet::apply()
{
    m_general->apply();
    m_folders->apply();
    m_performance->apply();
    // Apply stays disabled until a page reports a change again.
    m_apply->setEnabled(false);
}

bool ProjectSettingsSheet::foldersChanged() const
{
    return m_folders->foldersChanged();
}

void ProjectSettingsSheet::pageModified()
{
    m_apply->setEnabled(true);
}

} // namespace corvala::gui
