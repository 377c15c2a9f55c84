#pragma once

#include "app/gui/rules/BackgroundApply.h"
#include "app/gui/widgets/PageMode.h"
#include "app/gui/widgets/UiPrompts.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace corvala::app {
class ProjectDoc;
}

namespace corvala::gui {

class ColourButton;

// "Background": the colour, the picture (none, the desktop's wallpaper or a file
// of the user's) and its layout. Every click applies the page: what differs from
// the project is set (Immediate), or only held for the wizard (Deferred).
class BackgroundPropertyPage : public QWidget {
public:
    BackgroundPropertyPage(app::ProjectDoc& doc, UiPrompts& prompts, PageMode mode, QWidget* parent = nullptr);

    void load(const BackgroundSettings& settings);
    void loadFromProject();
    const BackgroundSettings& settings() const { return m_settings; }

    // "...": a picture file that exists becomes the path.
    void chooseImage();

private:
    void typeClicked(std::uint32_t type);
    void layoutClicked(std::uint32_t layout);
    void enableControls();
    void apply();

    app::ProjectDoc& m_doc;
    UiPrompts& m_prompts;
    PageMode m_mode;
    BackgroundSettings m_settings;
    ColourButton* m_colour = nullptr;
    std::array<QRadioButton*, 3> m_types{};
    QLineEdit* m_path = nullptr;
    QPushButton* m_browse = nullptr;
    std::array<QRadioButton*, 3> m_layouts{};
    QCheckBox* m_preserve = nullptr;
    bool m_loaded = false;
};

} // namespace corvala::gui
