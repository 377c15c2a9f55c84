/*
 * Shows the two user synchronisation settings as check boxes filled from AppSettings. A user click
 * marks the page modified, and applyValues() writes both boxes back to AppSettings.
 */
#include "app/gui/widgets/GeneralPropertyPage.h"

#include "app/project/AppSettings.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace corvala::gui {

GeneralPropertyPage::GeneralPropertyPage(QWidget* parent) : SettingsPage(parent)
{
    setObjectName(QStringLiteral("GeneralPropertyPage"));
    const app::AppSettings& settings = app::AppSettings::instance();
    m_dropMissing =
        new QCheckBox(QStringLiteral("Always drop images from project not found during synchronize."), this);
    m_dropMissing->setObjectName(QStringLiteral("rmvInvalid"));
    m_dropMissing->setChecked(settings.getRmvInvalid());
    m_subfolders = new QCheckBox(QStringLiteral("Include subfolders by default"), this);
    m_subfolders->setObjectName(QStringLiteral("defRecursFldrs"));
    m_subfolders->setChecked(settings.getDefRecursFldrs());
    for (QCheckBox* box : {m_dropMissing, m_subfolders}) {
        // clicked fires only on user action, so the setChecked calls above do not mark the page
        // modified.
        connect(box, &QCheckBox::clicked, this, [this] { setModified(); });
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_dropMissing);
    layout->addWidget(m_subfolders);
    layout->addStretch(1);
}

void GeneralPropertyPage::applyValues()
{
    app::AppSettings& settings = app::AppSettings::instance();
    // Both settings are written each time, whichever box changed.
    settings.setRmvInvalid(m_dropMissing->isChecked());
    settings.setDefRecursFldrs(m_subfolders->isChecked());
}

} // namespace corvala::gui
