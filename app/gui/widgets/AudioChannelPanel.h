#pragma once

#include "app/gui/rules/AudioChannelLines.h"
#include "app/gui/rules/AudioChannelList.h"
#include "app/gui/widgets/PageMode.h"
#include "app/gui/widgets/UiPrompts.h"

#include <QGroupBox>

#include <array>
#include <functional>

class QAction;
class QCheckBox;
class QListWidget;
class QSlider;

namespace corvala::app {
class ProjectDoc;
}

namespace corvala::gui {

// One audio channel of the Audio page ("Channel 1" or "Channel 2"): the list of
// its items, the six-button toolbar, the "Volume" and "Balance" bars and
// "Repeat". The items' lines are what the channel plays: after every change of
// the list the channel is rebuilt from them (Immediate), or they are held until
// the owner reads state() (Deferred, the wizard).
class AudioChannelPanel : public QGroupBox {
public:
    // The status bar's three panes: the line, "Audio channel N", "%d items".
    using StatusHook = std::function<void(const std::array<QString, 3>&)>;

    AudioChannelPanel(app::ProjectDoc& doc, UiPrompts& prompts, int channel, PageMode mode, QWidget* parent = nullptr);

    // The list is filled again only when its lines differ, so the selection
    // survives the refresh that follows the panel's own changes.
    void load(const AudioChannelState& state);
    void loadFromProject();
    AudioChannelState state() const;
    void setStatusHook(StatusHook hook) { m_status = std::move(hook); }
    QListWidget* list() const { return m_list; }
    QAction* command(int index) const { return m_commands[static_cast<std::size_t>(index)]; }

    // The toolbar's commands (300..305 for channel 1, 306..311 for channel 2).
    void addAudioFile();
    void addDelay();
    void moveUp();
    void moveDown();
    void deleteSelected();
    void clearList();
    // A double click on a pause line edits its length.
    void editDelay(int row);

private:
    // The list widget shows the items again; after an edit of the items.
    void showItems();
    void listChanged();
    void volumeMoved();
    void balanceMoved();
    void repeatClicked(bool on);
    void showStatus();

    app::ProjectDoc& m_doc;
    UiPrompts& m_prompts;
    int m_channel;
    PageMode m_mode;
    AudioChannelState m_state;
    AudioChannelList m_items;
    QListWidget* m_list = nullptr;
    std::array<QAction*, 6> m_commands{};
    QSlider* m_volume = nullptr;
    QSlider* m_balance = nullptr;
    QCheckBox* m_repeat = nullptr;
    StatusHook m_status;
};

} // namespace corvala::gui
