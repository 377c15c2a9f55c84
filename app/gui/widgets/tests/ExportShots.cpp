// gui_export_shots: the authoring program with Export Show open, for the
// screenshots of app/gui/tests/export-screenshots.sh.
//   gui_export_shots PROJECT.cpj wizard PAGE   the wizard on page 1 to 4
//   gui_export_shots PROJECT.cpj report OUT    the report of a build into OUT, of the
//                                              kind its extension names
// Everything is the real program with its real dialogs; only the clicks that
// bring a dialog to the page to be shown are made here. It runs until killed.

#include "app/builder/ShowKindTable.h"
#include "app/gui/widgets/BuilderWizard.h"
#include "app/gui/widgets/CorvalaProgram.h"
#include "app/gui/widgets/ExportShowCommand.h"
#include "app/gui/widgets/MainWindow.h"
#include "app/gui/widgets/QtUiPrompts.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

int main(int argc, char** argv)
{
    using namespace corvala::gui;
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvala!"));
    QApplication::setOrganizationName(QStringLiteral("Quillon"));
    const QStringList args = QApplication::arguments();
    if (args.size() != 4) {
        return 2;
    }
    QtUiPrompts prompts;
    QtDesktopActions desktop;
    CorvalaProgram program(prompts, desktop);
    if (const int code = program.start({args[0], args[1]}); code != 0) {
        return code;
    }
    MainWindow* window = program.window();
    prompts.setParent(window);
    if (args[2] == QLatin1String("wizard")) {
        const int page = args[3].toInt();
        // Runs inside the wizard's own event loop, once it shows.
        QTimer::singleShot(300, [page] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (auto* wizard = qobject_cast<BuilderWizard*>(top)) {
                    for (int i = 1; i < page; ++i) {
                        wizard->next();
                    }
                }
            }
        });
        QTimer::singleShot(0, [window] { window->exportCommand().run(); });
    } else {
        QTimer::singleShot(0, [window, out = args[3]] {
            // The kind the file's name says, a screen saver for any other name.
            const auto kind = corvala::app::showKindOfExtension("." + QFileInfo(out).suffix().toStdString());
            window->exportCommand().start(
                {out, kind.value_or(corvala::app::BuilderTypes::ScreenSaver), 75, false, false});
        });
    }
    return QApplication::exec();
}
