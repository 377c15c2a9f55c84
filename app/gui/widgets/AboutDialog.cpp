/*
 * Builds the About dialog from a logo, a title and version column beside it, and an OK button
 * below. All widgets are parented to the dialog, and the layouts are handed to it through the top
 * layout.
 */
#include "app/gui/widgets/AboutDialog.h"

#include "app/gui/widgets/CommandIcons.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace corvala::gui {

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("aboutBox"));
    setWindowTitle(QStringLiteral("About Corvala!"));
    auto* logo = new QLabel(this);
    // The logo is drawn at 96x32 pixels.
    logo->setPixmap(logoIcon().pixmap(96, 32));
    auto* title = new QLabel(QStringLiteral("<b>Corvala!</b>"), this);
    // Object names let these labels be looked up by name.
    title->setObjectName(QStringLiteral("aboutTitle"));
    auto* version = new QLabel(QStringLiteral("Version ") + QLatin1String(Version), this);
    version->setObjectName(QStringLiteral("aboutVersion"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    // OK closes the dialog with accept.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* texts = new QVBoxLayout;
    texts->addWidget(title);
    texts->addWidget(version);
    auto* top = new QHBoxLayout;
    top->addWidget(logo);
    top->addSpacing(12);
    // Stretch 1 gives the text column all the spare width.
    top->addLayout(texts, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
}

} // namespace corvala::gui
