/*
 * Declares the Qt-backed implementations of the prompt and desktop-action interfaces. QtUiPrompts
 * keeps one parent widget for all its dialogs, null until setParent is given a window, so prompts
 * shown before then have no parent; QtDesktopActions keeps no state and forwards each call to
 * QDesktopServices, QProcess or QFile.
 */
#pragma once

#include "app/gui/widgets/UiPrompts.h"

class QWidget;

namespace corvala::gui {

// The real dialogs, parented to the main window once it exists.
class QtUiPrompts : public UiPrompts {
public:
    // Only dialogs opened after this call use the new parent.
    void setParent(QWidget* parent) { m_parent = parent; }

    void showMessage(BoxIcon icon, const QString& title, const QString& text) override;
    void showLinkMessage(const QString& title, const QString& text, const QString& linkText, const QUrl& url) override;
    Answer ask(const QString& title, const QString& question, AskButtons buttons) override;
    QStringList chooseOpenFiles(const QString& title, const QString& folder, const QString& filter,
                                FileCount count) override;
    QString chooseSaveFile(const QString& title, const QString& initialPath, const QString& filter,
                           ExistingFile existing = ExistingFile::Confirm) override;
    QString chooseFolder(const QString& title, const QString& folder) override;
    bool chooseFont(QFont& font, QColor& colour) override;
    QColor chooseColour(const QColor& initial) override;
    bool runDialog(QDialog& dialog) override;

private:
    QWidget* m_parent = nullptr;
};

class QtDesktopActions : public DesktopActions {
public:
    bool openUrl(const QUrl& url) override;
    bool startDetached(const QString& program, const QStringList& arguments) override;
    bool moveToTrash(const QString& path, QString& error) override;
};

} // namespace corvala::gui
