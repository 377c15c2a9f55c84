/*
 * Builds the Performance page from a set of display modes and the project's current values, and
 * records only the user's changes in m_choice. Picking a mode, clicking a quality button or moving
 * the animation bar each sets its part of the choice and marks the page modified. applyValues
 * hands the choice to the project and then clears it, so a later apply writes nothing until the
 * user changes something again. The constructor only reads the modes, which fromRenderEngine
 * supplies in the program.
 */
#include "app/gui/widgets/PerformancePropertyPage.h"

#include "app/project/ProjectDoc.h"
#include "engine/render/RenderEngine.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

namespace corvala::gui {

VideoModes VideoModes::fromRenderEngine()
{
    VideoModes out;
    // Modes are listed in the engine's index order, so a combo index is also an index into modes.
    for (int i = 0; i < render::RenderEngine::getNumVideoModes(); ++i) {
        out.modes.push_back(render::RenderEngine::getVideoMode(i));
    }
    script::D3DDISPLAYMODE desktop;
    // If the current mode cannot be read, desktop stays empty and the label shows nothing.
    if (render::RenderEngine::getCurrentDisplayMode(desktop)) {
        out.desktop = desktop;
    }
    return out;
}

PerformancePropertyPage::PerformancePropertyPage(app::ProjectDoc& doc, VideoModes modes, QWidget* parent)
    : SettingsPage(parent), m_doc(doc), m_modes(std::move(modes))
{
    using Quality = compiler::AutoShowTypes::ImageQualityType;
    setObjectName(QStringLiteral("PerformancePropertyPage"));

    auto* video = new QGroupBox(QStringLiteral("Video Modes"), this);
    m_desktop = new QLabel(m_modes.desktop ? performance::modeText(*m_modes.desktop) : QString(), video);
    m_desktop->setObjectName(QStringLiteral("desktopMode"));
    m_modeList = new QComboBox(video);
    m_modeList->setObjectName(QStringLiteral("showMode"));
    for (const script::D3DDISPLAYMODE& mode : m_modes.modes) {
        m_modeList->addItem(performance::modeText(mode));
    }
    // With no entry of the show's mode nothing is selected, and nothing is
    // written unless the user picks one.
    m_modeList->setCurrentIndex(performance::modeIndex(m_modes.modes, doc.getTargetFsMode()));
    // activated fires only on a user choice, never on setCurrentIndex, so filling the list records
    // no change. An index that modeAt yields nothing for is ignored.
    connect(m_modeList, &QComboBox::activated, this, [this](int index) {
        if (const auto mode = performance::modeAt(m_modes.modes, index)) {
            m_choice.mode = mode;
            setModified();
        }
    });
    auto* videoLayout = new QFormLayout(video);
    videoLayout->addRow(QStringLiteral("Desktop:"), m_desktop);
    videoLayout->addRow(QStringLiteral("Show:"), m_modeList);

    auto* quality = new QGroupBox(QStringLiteral("Image Quality"), this);
    auto* qualityLayout = new QHBoxLayout(quality);
    const char* names[] = {"Fair", "Good", "Best"};
    // Button i stands for the quality whose integer value is i, so the checked button is the one
    // equal to the project's quality.
    for (int i = 0; i < 3; ++i) {
        auto* button = new QRadioButton(QString::fromLatin1(names[i]), quality);
        button->setObjectName(QStringLiteral("quality%1").arg(i));
        button->setChecked(static_cast<int>(doc.getImageQuality()) == i);
        connect(button, &QRadioButton::clicked, this, [this, i] {
            m_choice.quality = static_cast<Quality>(i);
            setModified();
        });
        qualityLayout->addWidget(button);
        m_quality[static_cast<std::size_t>(i)] = button;
    }

    auto* animation = new QGroupBox(QStringLiteral("Target Animation Quality"), this);
    m_animation = new QSlider(Qt::Horizontal, animation);
    m_animation->setObjectName(QStringLiteral("animationQuality"));
    m_animation->setRange(performance::BarMin, performance::BarMax);
    m_animation->setTickPosition(QSlider::TicksBelow);
    m_animation->setTickInterval(1);
    m_animation->setPageStep(1);
    // Above 70 frames per second the bar has no position; it stays at its best.
    m_animation->setValue(performance::barPosition(doc.getFramesPerSec(), performance::BarMax));
    const auto moved = [this] {
        m_choice.barPosition = m_animation->value();
        setModified();
    };
    // A drag is recorded once, on release, because valueChanged is ignored while the slider is
    // held down. Keyboard steps and track clicks are recorded at each step.
    connect(m_animation, &QSlider::sliderReleased, this, moved);
    connect(m_animation, &QSlider::valueChanged, this, [this, moved] {
        if (!m_animation->isSliderDown()) {
            moved();
        }
    });
    auto* animationLayout = new QHBoxLayout(animation);
    animationLayout->addWidget(new QLabel(QStringLiteral("Fair"), animation));
    animationLayout->addWidget(m_animation, 1);
    animationLayout->addWidget(new QLabel(QStringLiteral("Best"), animation));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(video);
    layout->addWidget(quality);
    layout->addWidget(animation);
    layout->addStretch(1);
}

void PerformancePropertyPage::applyValues()
{
    m_choice.apply(m_doc);
    // The emptied choice means the next apply writes nothing unless the user changes something.
    m_choice = PerformanceChoice{};
}

} // namespace corvala::gui
