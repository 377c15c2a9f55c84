// Starts the real program on a project, then photographs the screen: the whole
// window with the Styles pane, and the pane alone with each of the four detail
// pages in front. Used by screenshots.sh on its private X server.
// Usage: corvala-styles-shots OUT_FOLDER PROJECT [STYLE]

#include "app/gui/rules/CommandTable.h"
#include "app/gui/widgets/AutoShowDialog.h"
#include "app/gui/widgets/AutoShowPropertySheet.h"
#include "app/gui/widgets/AutoShowStyleList.h"
#include "app/gui/widgets/CorvalaProgram.h"
#include "app/gui/widgets/MainWindow.h"
#include "app/gui/widgets/QtUiPrompts.h"
#include "app/gui/widgets/tests/WindowShots.h"

#include <QApplication>
#include <QDockWidget>

#include <cstdio>

namespace {

using namespace corvala::gui;

using corvala::gui::testing::settle;
using corvala::gui::testing::shootArea;

} // namespace

// Starts the program on a project, optionally selects the style named by the third argument, then
// saves the whole window and the Styles dock once per sheet page. It returns 2 when arguments are
// missing, the start code when starting fails, and 1 when any picture could not be saved.
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // Qt derives its default settings and data locations from these two names, so they are set
    // before the program starts.
    QApplication::setApplicationName(QStringLiteral("Corvala!"));
    QApplication::setOrganizationName(QStringLiteral("Quillon"));
    const QStringList args = QApplication::arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: corvala-styles-shots OUT_FOLDER PROJECT [STYLE]\n");
        return 2;
    }
    QtUiPrompts prompts;
    QtDesktopActions desktop;
    CorvalaProgram program(prompts, desktop);
    // The program receives the executable name and the project path; the output folder is left
    // out.
    if (const int code = program.start({args[0], args[2]}); code != 0) {
        return code;
    }
    MainWindow* window = program.window();
    window->setGeometry(QGuiApplication::primaryScreen()->availableGeometry().adjusted(0, 0, 0, -40));
    settle(1500);
    AutoShowDialog* pane = window->stylesPane();
    if (args.size() > 3) {
        AutoShowStyleList* list = pane->styleList();
        // Every row whose first column equals the STYLE argument is selected in turn, so with
        // duplicate names the last one stays current; no match leaves the selection as it was.
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            if (list->topLevelItem(row)->text(0) == args[3]) {
                list->setCurrentItem(list->topLevelItem(row), 0,
                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                list->scrollToItem(list->topLevelItem(row));
            }
        }
        settle(800);
    }
    const QString out = args[1];
    bool ok = shootArea(out + QStringLiteral("/styles-list.png"), window->frameGeometry());
    QDockWidget* dock = window->dock(cmd::Styles);
    // The dock's area is taken in screen coordinates once, before the loop, and every page shot
    // uses that same rectangle.
    const QRect dockArea(dock->mapToGlobal(QPoint(0, 0)), dock->size());
    // The labels follow the sheet's page order, so page 0 is saved as
    // styles-page-transition-in.png.
    const char* names[] = {"transition-in", "on-screen", "transition-out", "timing"};
    for (int page = 0; page < pane->sheet()->count(); ++page) {
        pane->sheet()->setCurrentIndex(page);
        settle(500);
        // ok stands after the call so that an earlier failure does not skip taking the remaining
        // pages.
        ok = shootArea(out + QStringLiteral("/styles-page-%1.png").arg(QString::fromLatin1(names[page])), dockArea) &&
             ok;
    }
    return ok ? 0 : 1;
}
