#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QUrl>

class QDialog;
class QFont;

namespace corvala::gui {

enum class Answer { Yes, No, Cancel };
enum class AskButtons { YesNo, YesNoCancel, OkCancel }; // OK answers Yes
enum class BoxIcon { Information, Warning, Stop };
enum class FileCount { One, Many };
// Whether the save chooser itself asks before an existing file is chosen; Allow
// where the caller asks its own question.
enum class ExistingFile { Confirm, Allow };

// Every question and message box the windows show, and every file or folder
// chooser, goes through here: the program answers with real dialogs, tests with a
// recording double, so no test ever waits in a modal dialog.
class UiPrompts {
public:
    virtual ~UiPrompts() = default;

    virtual void showMessage(BoxIcon icon, const QString& title, const QString& text) = 0;
    // A box with a link under the text and a single "Exit" button.
    virtual void showLinkMessage(const QString& title, const QString& text, const QString& linkText,
                                 const QUrl& url) = 0;
    virtual Answer ask(const QString& title, const QString& question, AskButtons buttons) = 0;
    // Empty when the user cancels.
    virtual QStringList chooseOpenFiles(const QString& title, const QString& folder, const QString& filter,
                                        FileCount count) = 0;
    virtual QString chooseSaveFile(const QString& title, const QString& initialPath, const QString& filter,
                                   ExistingFile existing = ExistingFile::Confirm) = 0;
    virtual QString chooseFolder(const QString& title, const QString& folder) = 0;
    // The font chooser, then the colour chooser; false when either is cancelled.
    virtual bool chooseFont(QFont& font, QColor& colour) = 0;
    // The colour chooser; an invalid colour when cancelled. Prompts that never
    // show a chooser (benchmarks, scripted runs) answer as a cancel.
    virtual QColor chooseColour(const QColor& initial);
    // Runs one of the program's own modal dialogs; true when it ended with OK.
    virtual bool runDialog(QDialog& dialog) = 0;
};

inline QColor UiPrompts::chooseColour(const QColor& /*initial*/)
{
    return QColor();
}

// What the windows ask of the desktop: to open a document or an address with the
// user's program for it, to start a program on its own, and to move a file to the
// trash (never to delete it).
class DesktopActions {
public:
    virtual ~DesktopActions() = default;
    virtual bool openUrl(const QUrl& url) = 0;
    // The program runs on after Corvala ends; false when it could not be started.
    virtual bool startDetached(const QString& program, const QStringList& arguments) = 0;
    // False with the reason in error when the file could not be moved; the file
    // is then left where it was.
    virtual bool moveToTrash(const QString& path, QString& error) = 0;
};

} // namespace corvala::gui
