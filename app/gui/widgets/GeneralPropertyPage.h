#pragma once

#include "app/gui/widgets/SettingsPage.h"

class QCheckBox;

namespace corvala::gui {

// "General": the two synchronisation settings of the user (rmvInvalid,
// defRecursFldrs).
class GeneralPropertyPage : public SettingsPage {
public:
    explicit GeneralPropertyPage(QWidget* parent = nullptr);

protected:
    void applyValues() override;

private:
    QCheckBox* m_dropMissing = nullptr;
    QCheckBox* m_subfolders = nullptr;
};

} // namespace corvala::gui
