/*
 * Asks for the length of a pause in whole seconds. The spin box accepts any typed whole number up
 * to a high cap, while its arrows keep to the pause range. On OK, the typed text is read, checked
 * by delay_entry::rangeMessage and, if out of range, refused with a message while the dialog stays
 * open. seconds() and setSeconds clamp to the pause range, so callers always get an in-range
 * length.
 */
#include "app/gui/widgets/AudioDelayDialog.h"

#include "app/gui/rules/AudioChannelLines.h"
#include "app/gui/rules/DelayEntry.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace corvala::gui {

namespace {

// Takes any whole number as typed, so a length out of range reaches OK whole;
// the arrows stay within the range a pause may have.
class DelaySpinBox : public QSpinBox {
public:
    // The upper limit is TypedMax rather than the pause maximum, so QSpinBox's own validation does
    // not cut off a typed value above the range; accept reports such a value instead.
    explicit DelaySpinBox(QWidget* parent) : QSpinBox(parent) { setRange(audio_lines::DelayMinSeconds, TypedMax); }
    void stepBy(int steps) override
    {
        // Each step is clamped. For example, from a typed value above DelayMaxSeconds, one step
        // down lands exactly on DelayMaxSeconds.
        setValue(std::clamp(value() + steps, audio_lines::DelayMinSeconds, audio_lines::DelayMaxSeconds));
    }

protected:
    // This matches the clamp in stepBy, so each arrow greys out at its end of the pause range.
    StepEnabled stepEnabled() const override
    {
        StepEnabled enabled = StepNone;
        if (value() > audio_lines::DelayMinSeconds) {
            enabled |= StepDownEnabled;
        }
        if (value() < audio_lines::DelayMaxSeconds) {
            enabled |= StepUpEnabled;
        }
        return enabled;
    }

private:
    static constexpr int TypedMax = 999999;
};

} // namespace

AudioDelayDialog::AudioDelayDialog(int seconds, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AudioDelayDialog"));
    setWindowTitle(QStringLiteral("Delay"));
    m_seconds = new DelaySpinBox(this);
    m_seconds->setObjectName(QStringLiteral("delaySeconds"));
    // setSeconds clamps the starting value into the pause range.
    setSeconds(seconds);
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("delayRangeMessage"));
    m_message->setStyleSheet(QStringLiteral("color: #b00000"));
    m_message->setWordWrap(true);
    m_message->hide();
    // Any change of the value hides an earlier range message.
    connect(m_seconds, &QSpinBox::valueChanged, m_message, &QWidget::hide);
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
    layout->addWidget(m_message);
    layout->addWidget(buttons);
}

int AudioDelayDialog::seconds() const
{
    // The value is clamped even though the box can hold a larger typed number, so callers never
    // see one out of range.
    return std::clamp(m_seconds->value(), audio_lines::DelayMinSeconds, audio_lines::DelayMaxSeconds);
}

void AudioDelayDialog::setSeconds(int seconds)
{
    m_seconds->setValue(std::clamp(seconds, audio_lines::DelayMinSeconds, audio_lines::DelayMaxSeconds));
}

QString AudioDelayDialog::message() const
{
    return m_message->isHidden() ? QString() : m_message->text();
}

void AudioDelayDialog::accept()
{
    // The typed text is taken even while the box still has the focus.
    m_seconds->interpretText();
    // The message is empty when the value is in range.
    const QString error = delay_entry::rangeMessage(m_seconds->value());
    if (!error.isEmpty()) {
        m_message->setText(error);
        m_message->show();
        // The focus returns to the box with its text selected, so the user can retype the length
        // at once.
        m_seconds->setFocus();
        m_seconds->selectAll();
        return;
    }
    // Only an in-range length gets here and closes the dialog.
    QDialog::accept();
}

} // namespace corvala::gui
