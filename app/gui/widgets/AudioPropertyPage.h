#pragma once

#include "app/gui/widgets/AudioChannelPanel.h"

#include <QWidget>

namespace corvala::gui {

// "Audio" of the Project Contents sheet: the two channels, each change written
// to the project at once.
class AudioPropertyPage : public QWidget {
public:
    AudioPropertyPage(app::ProjectDoc& doc, UiPrompts& prompts, QWidget* parent = nullptr);

    void reload();
    void setStatusHook(const AudioChannelPanel::StatusHook& hook);
    AudioChannelPanel* channel(int number) const { return number == 2 ? m_channel2 : m_channel1; }

private:
    AudioChannelPanel* m_channel1 = nullptr;
    AudioChannelPanel* m_channel2 = nullptr;
};

} // namespace corvala::gui
