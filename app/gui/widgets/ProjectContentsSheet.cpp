/*
 * Builds the project sheet's three tabs: the images page it is handed, an audio page, and a
 * background page in immediate mode. reload loads the audio and background pages from the project
 * again, and the status hook goes only to the audio page.
 */
#include "app/gui/widgets/ProjectContentsSheet.h"

#include "app/gui/widgets/AudioPropertyPage.h"
#include "app/gui/widgets/BackgroundPropertyPage.h"

namespace corvala::gui {

ProjectContentsSheet::ProjectContentsSheet(app::ProjectDoc& doc, UiPrompts& prompts, QWidget* imagesPage,
                                           QWidget* parent)
    : QTabWidget(parent)
{
    setObjectName(QStringLiteral("ProjectPropertySheet"));
    m_audio = new AudioPropertyPage(doc, prompts, this);
    m_background = new BackgroundPropertyPage(doc, prompts, PageMode::Immediate, this);
    // The background page is filled from the project at once; the audio page is given the document
    // when it is made.
    m_background->loadFromProject();
    addTab(imagesPage, QStringLiteral("Images"));
    addTab(m_audio, QStringLiteral("Audio"));
    addTab(m_background, QStringLiteral("Background"));
    setDocumentMode(true);
}

void ProjectContentsSheet::reload()
{
    // The images page is not reloaded here; its owner keeps it current.
    m_audio->reload();
    m_background->loadFromProject();
}

void ProjectContentsSheet::setStatusHook(const AudioChannelPanel::StatusHook& hook)
{
    m_audio->setStatusHook(hook);
}

} // namespace corvala::gui
