/*
 * Stands in for the program's prompt and desktop interfaces in GUI tests. Each call appends its
 * title, text or path to a public vector that the test reads afterwards, and takes its answer from
 * a queue or field that the test filled beforehand. An empty queue gives the negative answer: No,
 * an empty list or path, an invalid colour or false. The three file choosers all draw from the one
 * files queue in call order, so a test queues one list for each chooser call it expects.
 * RecordingDesktop records URLs, programs and trash requests, and returns the outcomes that its
 * flags and refuse list set.
 */
#pragma once

#include "app/gui/widgets/UiPrompts.h"

#include <QColor>
#include <QDialog>
#include <QFont>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace corvala::gui::testing {

// Remembers every box and question and answers from scripts the test fills, so
// nothing ever waits for a user.
class RecordingPrompts : public UiPrompts {
public:
    // One recorded message or question; linkText stays empty for plain boxes and for questions.
    struct Box {
        QString title;
        QString text;
        QString linkText;
    };

    void showMessage(BoxIcon, const QString& title, const QString& text) override
    {
        boxes.push_back({title, text, {}});
    }
    void showLinkMessage(const QString& title, const QString& text, const QString& linkText, const QUrl&) override
    {
        boxes.push_back({title, text, linkText});
    }
    Answer ask(const QString& title, const QString& question, AskButtons) override
    {
        questions.push_back({title, question, {}});
        // A question with no scripted answer gets No, so a test that queues no answers takes the
        // declining branch.
        if (answers.empty()) {
            return Answer::No;
        }
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    QStringList chooseOpenFiles(const QString& title, const QString& folder, const QString&, FileCount) override
    {
        choosers.push_back(title);
        startFolders.push_back(folder);
        return next(files);
    }
    QString chooseSaveFile(const QString& title, const QString& initialPath, const QString& filter,
                           ExistingFile = ExistingFile::Confirm) override
    {
        choosers.push_back(title);
        saveStarts.push_back(initialPath);
        filters.push_back(filter);
        // Save and folder choosers use only the first path of the queued list; an empty list acts
        // as a cancelled chooser.
        const QStringList chosen = next(files);
        return chosen.isEmpty() ? QString() : chosen.first();
    }
    QString chooseFolder(const QString& title, const QString& folder) override
    {
        choosers.push_back(title);
        startFolders.push_back(folder);
        const QStringList chosen = next(files);
        return chosen.isEmpty() ? QString() : chosen.first();
    }

    bool chooseFont(QFont& font, QColor& colour) override
    {
        choosers.push_back(QStringLiteral("font"));
        // With chosenFont unset the chooser reports a cancel and leaves font and colour as they
        // were.
        if (!chosenFont) {
            return false;
        }
        font = *chosenFont;
        colour = chosenColour;
        return true;
    }
    std::optional<QFont> chosenFont;
    QColor chosenColour;

    QColor chooseColour(const QColor&) override
    {
        choosers.push_back(QStringLiteral("colour"));
        if (colours.empty()) {
            // A default-constructed QColor is invalid, so an empty queue reads as a cancelled
            // colour choice.
            return {};
        }
        const QColor c = colours.front();
        colours.pop_front();
        return c;
    }
    std::deque<QColor> colours;

    // The test looks at (and fills) the dialog; its answer says whether it ended with OK.
    bool runDialog(QDialog& dialog) override
    {
        dialogs.push_back(dialog.objectName());
        // Without a handler every dialog counts as ended with Cancel.
        return dialogHandler ? dialogHandler(dialog) : false;
    }

    std::vector<Box> boxes;
    std::vector<QString> dialogs;
    std::function<bool(QDialog&)> dialogHandler;
    std::vector<Box> questions;
    std::vector<QString> choosers;
    std::vector<QString> startFolders;
    std::vector<QString> saveStarts; // the save chooser's initial paths
    std::vector<QString> filters;    // the save chooser's filters
    std::deque<Answer> answers;
    std::deque<QStringList> files;

private:
    // Pops and returns the front list; an empty queue gives an empty list instead of failing.
    static QStringList next(std::deque<QStringList>& queue)
    {
        if (queue.empty()) {
            return {};
        }
        QStringList front = queue.front();
        queue.pop_front();
        return front;
    }
};

class RecordingDesktop : public DesktopActions {
public:
    bool openUrl(const QUrl& url) override
    {
        opened.push_back(url);
        return openSucceeds;
    }
    // Records the request; nothing is started.
    bool startDetached(const QString& program, const QStringList& arguments) override
    {
        started.push_back(QStringList{program} + arguments);
        return startSucceeds;
    }
    // Records the request; the file itself is never touched.
    bool moveToTrash(const QString& path, QString& error) override
    {
        trashed.push_back(path);
        // A path in refuse fails with an error text, but it has already been added to trashed.
        if (refuse.contains(path)) {
            error = QStringLiteral("no trash");
            return false;
        }
        return true;
    }

    std::vector<QUrl> opened;
    std::vector<QStringList> started;
    bool startSucceeds = true;
    std::vector<QString> trashed;
    QStringList refuse;
    bool openSucceeds = true;
};

} // namespace corvala::gui::testing
