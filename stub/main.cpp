// The installer stub. It takes no arguments: everything it needs is in its own
// file, whose install trailer names the screen saver that follows the stub.

#include "stub/SetupDialog.h"
#include "stub/SetupProgram.h"

#include <QApplication>

int main(int argc, char** argv)
{
    using corvala::stub::SetupDialog;
    QApplication application(argc, argv);
    QApplication::setWindowIcon(SetupDialog::icon());
    return corvala::stub::SetupProgram::run("/proc/self/exe", &SetupDialog::showMessage,
                                            [](SetupDialog& dialog) { return dialog.exec(); });
}
