#pragma once

#include "app/gui/rules/PerformanceChoice.h"
#include "app/gui/widgets/SettingsPage.h"

#include <array>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QRadioButton;
class QSlider;

namespace corvala::app {
class ProjectDoc;
}

namespace corvala::gui {

// The display modes the page offers and the desktop's own; the program takes
// them from the render engine, tests give their own.
struct VideoModes {
    std::vector<script::D3DDISPLAYMODE> modes;
    std::optional<script::D3DDISPLAYMODE> desktop;

    static VideoModes fromRenderEngine();
};

// "Performance": the show's full-screen mode, the image quality and the target
// animation quality (frame rate). Only the controls the user changed are written.
class PerformancePropertyPage : public SettingsPage {
public:
    PerformancePropertyPage(app::ProjectDoc& doc, VideoModes modes, QWidget* parent = nullptr);

    QComboBox* modeList() const { return m_modeList; }
    QSlider* animationBar() const { return m_animation; }
    QRadioButton* qualityButton(int quality) const { return m_quality[static_cast<std::size_t>(quality)]; }

protected:
    void applyValues() override;

private:
    app::ProjectDoc& m_doc;
    VideoModes m_modes;
    PerformanceChoice m_choice;
    QLabel* m_desktop = nullptr;
    QComboBox* m_modeList = nullptr;
    std::array<QRadioButton*, 3> m_quality{};
    QSlider* m_animation = nullptr;
};

} // namespace corvala::gui
