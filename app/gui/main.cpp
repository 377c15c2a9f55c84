// corvala: the authoring program. Everything lives in the libraries; the program
// makes the application object and the real dialogs and runs the event loop.
#include "app/gui/widgets/CorvalaProgram.h"
#include "app/gui/widgets/MainWindow.h"
#include "app/gui/widgets/QtUiPrompts.h"

#include <QApplication>
#include <QElapsedTimer>

int main(int argc, char** argv)
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvala!"));
    QApplication::setOrganizationName(QStringLiteral("Quillon"));
    corvala::gui::QtUiPrompts prompts;
    corvala::gui::QtDesktopActions desktop;
    corvala::gui::CorvalaProgram program(prompts, desktop);
    program.setStartClock(sinceStart);
    if (const int code = program.start(QApplication::arguments()); code != 0) {
        return code;
    }
    prompts.setParent(program.window());
    // The layout is kept when the desktop session ends without closing the window.
    QObject::connect(&application, &QGuiApplication::commitDataRequest, program.window(),
                     [&program] { program.window()->saveLayout(); });
    return QApplication::exec();
}
