#pragma once

#include "app/gui/widgets/AudioChannelPanel.h"
#include "app/gui/widgets/UiPrompts.h"

#include <QTabWidget>

namespace corvala::app {
class ProjectDoc;
}

namespace corvala::gui {

class AudioPropertyPage;
class BackgroundPropertyPage;

// The project sheet of the "Project Contents" pane: "Images" (the window's own
// view of the records, handed in), "Audio" and "Background". Its pages write
// every change to the project at once, and are loaded again from the project
// whenever it changes elsewhere (New, Open, Add Audio, a drop, the wizard).
class ProjectContentsSheet : public QTabWidget {
public:
    ProjectContentsSheet(app::ProjectDoc& doc, UiPrompts& prompts, QWidget* imagesPage, QWidget* parent = nullptr);

    void reload();
    void setStatusHook(const AudioChannelPanel::StatusHook& hook);
    AudioPropertyPage* audioPage() const { return m_audio; }
    BackgroundPropertyPage* backgroundPage() const { return m_background; }

private:
    AudioPropertyPage* m_audio = nullptr;
    BackgroundPropertyPage* m_background = nullptr;
};

} // namespace corvala::gui
