/*
 * Shows the export wizard's picture-quality slider and keeps it in step with the shared wizard
 * state. initializePage loads the stored quality into the slider each time the page is entered.
 * Both ways of leaving the page hand the slider's value back through leavePerfPage.
 */
#include "app/gui/widgets/BuilderWizPerfPage.h"

#include "app/gui/rules/ExportWizardState.h"

#include <QGridLayout>
#include <QLabel>
#include <QSlider>

namespace corvala::gui {

BuilderWizPerfPage::BuilderWizPerfPage(ExportWizardState& state, QWidget* parent) : QWizardPage(parent), m_state(state)
{
    setObjectName(QStringLiteral("BuilderWizPerfPage"));
    setTitle(QStringLiteral("Image quality"));
    setSubTitle(QStringLiteral("The selected image size, along with the number of images in the show, determines the "
                               "file size of your show."));
    m_quality = new QSlider(Qt::Horizontal, this);
    m_quality->setObjectName(QStringLiteral("id1224"));
    // The slider runs from 10 to 95. A stored quality outside that range is clamped by QSlider
    // when it is set, so the value handed back can differ from the one read.
    m_quality->setRange(10, 95);
    m_quality->setTickInterval(5);
    m_quality->setTickPosition(QSlider::TicksBelow);
    m_quality->setSingleStep(1);
    m_quality->setPageStep(5);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Smallest size\n(Poorest image quality)"), this), 0, 0,
                      Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(m_quality, 0, 1);
    auto* right = new QLabel(QStringLiteral("Largest size\n(Best image quality)"), this);
    right->setAlignment(Qt::AlignRight);
    layout->addWidget(right, 0, 2, Qt::AlignRight | Qt::AlignVCenter);
    // Only the middle column stretches, so the slider takes the spare width while the two labels
    // keep their size. The stretching empty row below pushes everything to the top.
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(1, 1);
}

void BuilderWizPerfPage::initializePage()
{
    m_quality->setValue(m_state.quality());
}

bool BuilderWizPerfPage::validatePage()
{
    m_state.leavePerfPage(m_quality->value());
    return true;
}

// Back runs cleanupPage rather than validatePage, so the value is stored here too and is not lost
// when the user steps back.
void BuilderWizPerfPage::cleanupPage()
{
    m_state.leavePerfPage(m_quality->value());
}

} // namespace corvala::gui
