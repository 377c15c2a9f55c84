#pragma once

#include "app/gui/widgets/UiPrompts.h"

namespace corvala::gui::bench {

// Seams that answer nothing and show nothing, so a benchmark never waits for a user.
class QuietPrompts : public UiPrompts {
public:
    void showMessage(BoxIcon, const QString&, const QString& text) override { lastMessage = text; }
    void showLinkMessage(const QString&, const QString&, const QString&, const QUrl&) override {}
    // Every yes/no question gets No, so callers always take the declining branch.
    Answer ask(const QString&, const QString&, AskButtons) override { return Answer::No; }
    QStringList chooseOpenFiles(const QString&, const QString&, const QString&, FileCount) override { return {}; }
    QString chooseSaveFile(const QString&, const QString&, const QString&, ExistingFile) override { return {}; }
    QString chooseFolder(const QString&, const QString&) override { return {}; }
    bool chooseFont(QFont&, QColor&) override { return false; }
    bool runDialog(QDialog&) override { return false; }

    // Overwritten by each showMessage and empty if no message was shown; ExportBench prints it.
    QString lastMessage;
};

// Every desktop action does nothing and returns false.
class QuietDesktop : public DesktopActions {
public:
    bool openUrl(const QUrl&) override { return false; }
    bool startDetached(const QString&, const QStringList&) override { return false; }
    bool moveToTrash(const QString&, QString&) override { return false; }
};

} // namespace corvala::gui::bench
