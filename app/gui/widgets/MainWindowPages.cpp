// The commands of the main window that open the project's settings sheet and
// the project wizard.
#include "app/gui/widgets/AutoShowDialog.h"
#include "app/gui/widgets/MainWindow.h"
#include "app/gui/widgets/ProjectContentsSheet.h"
#include "app/gui/widgets/ProjectSettingsSheet.h"
#include "app/gui/widgets/ProjectWizard.h"

namespace corvala::gui {

// A folder list written by OK, or by Apply before Cancel, brings the project's
// pictures up to date: the project holds the new folders either way.
void MainWindow::projectSettings(ProjectSettingsSheet::Page page)
{
    ProjectSettingsSheet sheet(m_doc, m_prompts, VideoModes::fromRenderEngine(), page, this);
    m_prompts.runDialog(sheet);
    if (sheet.foldersChanged()) {
        startSync();
    }
}

void MainWindow::projectWizard()
{
    ProjectWizard wizard(
        m_doc, m_prompts, [this] { return m_documents.newDocument(); }, this);
    if (!m_prompts.runDialog(wizard)) {
        return;
    }
    // Finish rewrites the project: changes meant for a user style are offered first.
    m_stylesPane->projectReplacing();
    wizard.finishResult().apply(m_doc);
    startSync();
    m_contents->reload();
    selectMatchingStyle();
}

} // namespace corvala::gui
