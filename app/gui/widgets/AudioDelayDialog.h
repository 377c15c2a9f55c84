#pragma once

#include <QDialog>

class QLabel;
class QSpinBox;

namespace corvala::gui {

// "Delay": the length of a pause in whole seconds, 0 to 600. Any whole number may
// be typed; OK refuses one out of range with a message in the dialog, which
// stays open, so OK always carries a valid length.
class AudioDelayDialog : public QDialog {
public:
    explicit AudioDelayDialog(int seconds, QWidget* parent = nullptr);

    // The typed length, within 0 to 600.
    int seconds() const;
    void setSeconds(int seconds);
    // The range message shown, empty when none is.
    QString message() const;

    void accept() override;

private:
    QSpinBox* m_seconds = nullptr;
    QLabel* m_message = nullptr;
};

} // namespace corvala::gui
