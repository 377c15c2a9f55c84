#include "app/gui/widgets/AudioDelayDialog.h"

#include "app/gui/rules/AudioChannelLines.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace corvala::gui {

AudioDelayDialog::AudioDelayDialog(int seconds, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AudioDelayDialog"));
    setWindowTitle(QStringLiteral("Delay"));
    m_seconds = new QSpinBox(this);
    m_seconds->setObjectName(QStringLiteral("delaySeconds"));
    m_seconds->setRange(audio_lines::DelayMinSeconds, audio_lines::DelayMaxSeconds);
    m_seconds->setValue(seconds);
    auto* label = new QLabel(QStringLiteral("Delay Length (sec):"), this);
    label->setBuddy(m_seconds);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(m_seconds);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
}

int AudioDelayDialog::seconds() const
{
    return m_seconds->value();
}

void AudioDelayDialog::setSeconds(int seconds)
{
    m_seconds->setValue(seconds);
}

} // namespace corvala::gui
