#pragma once

#include <QDialog>

class QSpinBox;

namespace corvala::gui {

// "Delay": the length of a pause in whole seconds, 0 to 600. The spin box
// refuses any other number, so OK always carries a valid length.
class AudioDelayDialog : public QDialog {
public:
    explicit AudioDelayDialog(int seconds, QWidget* parent = nullptr);

    int seconds() const;
    void setSeconds(int seconds);

private:
    QSpinBox* m_seconds = nullptr;
};

} // namespace corvala::gui
