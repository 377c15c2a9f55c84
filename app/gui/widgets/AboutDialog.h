#pragma once

#include <QDialog>

namespace corvala::gui {

// "About Corvala!": the logo, the program title and its version.
class AboutDialog : public QDialog {
public:
    static constexpr const char* Version = "1.2 (Build 32)";

    explicit AboutDialog(QWidget* parent = nullptr);
};

} // namespace corvala::gui
