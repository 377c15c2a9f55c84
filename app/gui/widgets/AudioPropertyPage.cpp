/*
 * Stacks two audio channel panels, channels 1 and 2, both in Immediate mode, so each edit goes to
 * the project at once. reload refills both from the project, and one status hook is given to both.
 */
#include "app/gui/widgets/AudioPropertyPage.h"

#include <QVBoxLayout>

namespace corvala::gui {

AudioPropertyPage::AudioPropertyPage(app::ProjectDoc& doc, UiPrompts& prompts, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AudioPropertyPage"));
    m_channel1 = new AudioChannelPanel(doc, prompts, 1, PageMode::Immediate, this);
    m_channel2 = new AudioChannelPanel(doc, prompts, 2, PageMode::Immediate, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_channel1);
    layout->addWidget(m_channel2);
    // Filled once from the project at construction; later refreshes call reload.
    reload();
}

void AudioPropertyPage::reload()
{
    m_channel1->loadFromProject();
    m_channel2->loadFromProject();
}

void AudioPropertyPage::setStatusHook(const AudioChannelPanel::StatusHook& hook)
{
    // Both panels share one hook; the channel number in the second pane tells them apart.
    m_channel1->setStatusHook(hook);
    m_channel2->setStatusHook(hook);
}

} // namespace corvala::gui
