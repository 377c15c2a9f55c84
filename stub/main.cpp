// The installer stub. It takes no arguments: everything it needs is in its own
// file, whose install trailer names the screen saver that follows the stub. With
// a display it asks in a window; without one, on the terminal.

#include "archive/ProgramVersion.h"
#include "stub/SaverFolders.h"
#include "stub/SetupProgram.h"
#include "stub/SetupWindow.h"
#include "stub/TerminalSetup.h"

#include <X11/Xlib.h>

#include <iostream>

// Read by archive-info to tell which Corvala made a self-installing screen saver.
[[gnu::used]] static const char programVersion[] = CORVALA_PROGRAM_VERSION_MARK CORVALA_VERSION;

namespace {

// A request the server refuses (the keyboard asked for a window a window manager
// has not shown yet) is no reason to end the installer.
int ignoreError(Display*, XErrorEvent*)
{
    return 0;
}

} // namespace

int main()
{
    using namespace corvala::stub;
    const char* self = "/proc/self/exe";
    const InstallRoute::Way way =
        InstallRoute::choose(InstallRoute::probeThisSession(SaverFolders::xscreensaverFile()));
    if (Display* display = XOpenDisplay(nullptr)) {
        XSetErrorHandler(ignoreError);
        int status = 0;
        {
            SetupWindow window(display);
            status = SetupProgram::run(
                self, [&](MessageIcon icon, const std::string& text) { window.showMessage(icon, text); },
                [&](SetupDialog& dialog) { return window.run(dialog); }, way);
        }
        XCloseDisplay(display);
        return status;
    }
    TerminalSetup terminal(std::cin, std::cout);
    return SetupProgram::run(
        self, [&](MessageIcon icon, const std::string& text) { terminal.showMessage(icon, text); },
        [&](SetupDialog& dialog) { return terminal.run(dialog); }, way);
}
