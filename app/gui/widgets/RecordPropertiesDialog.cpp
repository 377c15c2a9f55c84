/*
 * Builds a read-only properties dialog for one slide show record from its path, title and stored
 * picture size, with one read-only line edit per label in a form above an OK button. Each field's
 * object name is its label text, which is how value() finds it again.
 */
#include "app/gui/widgets/RecordPropertiesDialog.h"

#include "app/gui/rules/ThumbStatusTexts.h"
#include "app/project/SlideShowObject.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>

namespace corvala::gui {

RecordPropertiesDialog::RecordPropertiesDialog(const app::SlideShowObject& record, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("id155"));
    setWindowTitle(QStringLiteral("Record Properties"));
    const QString unavailable = QStringLiteral("Unavailable");
    const QString path = QString::fromStdString(record.getPath());
    const QFileInfo info(path);
    const bool exists = info.exists();
    int width = 0, height = 0;
    // Dimensions count only when getDimension succeeds and both sides are positive, so a record
    // giving 0 by 0 shows Unavailable.
    const bool sized = record.getDimension(width, height) && width > 0 && height > 0;
    // Keeps everything up to and including the last slash: "/pics/a.jpg" gives "/pics/"; a path
    // with no slash gives index -1, so left(0) is empty.
    const QString folder = path.left(path.lastIndexOf(QLatin1Char('/')) + 1);

    const std::pair<const char*, QString> rows[] = {
        {"Title:", QString::fromStdString(record.getTitle())},
        {"Location:", folder},
        {"Size(KB):", exists ? QString::asprintf("%.2f", static_cast<double>(info.size()) / 1024.0) : unavailable},
        {"Last Modified:",
         exists ? QLocale::system().toString(info.lastModified(), QLocale::ShortFormat) : unavailable},
        {"Dimensions:", sized ? dimensionsText(width, height) : unavailable},
    };
    auto* form = new QFormLayout;
    for (const auto& [label, value] : rows) {
        auto* field = new QLineEdit(value, this);
        field->setReadOnly(true);
        // Naming the field by its label lets value("Title:") find it with findChild.
        field->setObjectName(QString::fromLatin1(label));
        field->setMinimumWidth(320);
        form->addRow(QString::fromLatin1(label), field);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

QString RecordPropertiesDialog::value(const QString& label) const
{
    // An unknown label finds no field and gives an empty string.
    const auto* field = findChild<QLineEdit*>(label);
    return field != nullptr ? field->text() : QString();
}

} // namespace corvala::gui
