/*
 * Builds the Sort Images dialog from a key index and an order and reads both back after it closes;
 * the dialog itself neither stores nor sorts anything.
 */
#include "app/gui/widgets/SortDialog.h"

#include "app/gui/rules/SortKeyTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

namespace corvala::gui {

SortDialog::SortDialog(int key, bool ascending, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("id143"));
    setWindowTitle(QStringLiteral("Sort Images"));
    m_key = new QComboBox(this);
    m_key->setObjectName(QStringLiteral("sortKey"));
    // The key is a position in sortKeyTexts, so the caller's key numbers must follow that list's
    // order.
    m_key->addItems(sortKeyTexts());
    m_ascending = new QCheckBox(QStringLiteral("Ascending"), this);
    m_ascending->setObjectName(QStringLiteral("sortAscending"));
    setKey(key);
    setAscending(ascending);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Sort by:"), m_key);
    // An empty label puts the check box in the field column, under the key box.
    form->addRow(QString(), m_ascending);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

int SortDialog::key() const
{
    // -1 when no entry is current.
    return m_key->currentIndex();
}

bool SortDialog::ascending() const
{
    return m_ascending->isChecked();
}

void SortDialog::setKey(int key)
{
    m_key->setCurrentIndex(key);
}

void SortDialog::setAscending(bool ascending)
{
    m_ascending->setChecked(ascending);
}

} // namespace corvala::gui
