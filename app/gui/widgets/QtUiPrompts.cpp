/*
 * Implements the prompt and desktop interfaces with Qt's standard dialogs, message boxes and
 * desktop services. Every dialog is parented to m_parent, which stays null until setParent is
 * called, runs modally, and has its result mapped back into the interface's own enums or values. A
 * cancelled file or folder dialog gives an empty string or list, and chooseFont changes its
 * out-parameters only when both of its dialogs are accepted.
 */
#include "app/gui/widgets/QtUiPrompts.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>

namespace corvala::gui {

void QtUiPrompts::showMessage(BoxIcon icon, const QString& title, const QString& text)
{
    // Any BoxIcon other than Stop and Warning shows as Information.
    const QMessageBox::Icon qtIcon = icon == BoxIcon::Stop      ? QMessageBox::Critical
                                     : icon == BoxIcon::Warning ? QMessageBox::Warning
                                                                : QMessageBox::Information;
    QMessageBox box(qtIcon, title, text, QMessageBox::Ok, m_parent);
    box.exec();
}

void QtUiPrompts::showLinkMessage(const QString& title, const QString& text, const QString& linkText, const QUrl& url)
{
    // The text is set further down, once the rich-text format is on; NoButton leaves the Exit
    // button added below as the only one.
    QMessageBox box(QMessageBox::Critical, title, QString(), QMessageBox::NoButton, m_parent);
    box.setTextFormat(Qt::RichText);
    box.setTextInteractionFlags(Qt::TextBrowserInteraction);
    // The plain text is HTML-escaped before its line breaks become <br>, so a '<' or '&' in the
    // message shows as typed; the URL and the link text are escaped the same way for the anchor.
    box.setText(
        text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")) +
        QStringLiteral("<br><br><a href=\"%1\">%2</a>").arg(url.toString().toHtmlEscaped(), linkText.toHtmlEscaped()));
    box.addButton(QStringLiteral("Exit"), QMessageBox::AcceptRole);
    // Links open in the user's browser rather than in the box.
    for (QLabel* label : box.findChildren<QLabel*>()) {
        label->setOpenExternalLinks(true);
    }
    box.exec();
}

Answer QtUiPrompts::ask(const QString& title, const QString& question, AskButtons buttons)
{
    const QMessageBox::StandardButtons choice = buttons == AskButtons::YesNoCancel
                                                    ? QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel
                                                    : QMessageBox::Yes | QMessageBox::No;
    switch (QMessageBox::question(m_parent, title, question, choice)) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    // Any other result, such as closing the box, counts as No when there is no Cancel to choose,
    // and as Cancel otherwise.
    default:
        return buttons == AskButtons::YesNo ? Answer::No : Answer::Cancel;
    }
}

QStringList QtUiPrompts::chooseOpenFiles(const QString& title, const QString& folder, const QString& filter,
                                         FileCount count)
{
    if (count == FileCount::Many) {
        return QFileDialog::getOpenFileNames(m_parent, title, folder, filter);
    }
    // A cancelled single-file dialog returns an empty name, which becomes an empty list rather
    // than a list holding one empty string.
    const QString file = QFileDialog::getOpenFileName(m_parent, title, folder, filter);
    return file.isEmpty() ? QStringList() : QStringList{file};
}

QString QtUiPrompts::chooseSaveFile(const QString& title, const QString& initialPath, const QString& filter,
                                    ExistingFile existing)
{
    // Allow turns off Qt's overwrite question; Confirm passes the default options, so the dialog
    // asks before an existing file is replaced.
    return QFileDialog::getSaveFileName(m_parent, title, initialPath, filter, nullptr,
                                        existing == ExistingFile::Allow ? QFileDialog::DontConfirmOverwrite
                                                                        : QFileDialog::Options());
}

QString QtUiPrompts::chooseFolder(const QString& title, const QString& folder)
{
    return QFileDialog::getExistingDirectory(m_parent, title, folder, QFileDialog::ShowDirsOnly);
}

bool QtUiPrompts::chooseFont(QFont& font, QColor& colour)
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font, m_parent, QStringLiteral("Thumbnail Font"));
    if (!ok) {
        return false;
    }
    // The colour dialog opens only after an accepted font dialog; an invalid colour means it was
    // cancelled, and then neither out-parameter changes, even though a font was chosen.
    const QColor picked = QColorDialog::getColor(colour, m_parent, QStringLiteral("Thumbnail Font Colour"));
    if (!picked.isValid()) {
        return false;
    }
    font = chosen;
    colour = picked;
    return true;
}

QColor QtUiPrompts::chooseColour(const QColor& initial)
{
    return QColorDialog::getColor(initial, m_parent);
}

bool QtUiPrompts::runDialog(QDialog& dialog)
{
    // Only Accepted gives true; a rejected or closed dialog gives false.
    return dialog.exec() == QDialog::Accepted;
}

bool QtDesktopActions::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

bool QtDesktopActions::startDetached(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

bool QtDesktopActions::moveToTrash(const QString& path, QString& error)
{
    QFile file(path);
    if (file.moveToTrash()) {
        return true;
    }
    // On failure the reason is QFile's error text; on success the error string is left as it was.
    error = file.errorString();
    return false;
}

} // namespace corvala::gui
