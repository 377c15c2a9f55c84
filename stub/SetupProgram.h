#pragma once

#include "stub/InstallRoute.h"
#include "stub/SetupDialog.h"
#include "stub/WatchModeText.h"

#include <functional>
#include <string>

namespace corvala::stub {

// The installer from start to end: read the package from the program's own file,
// ask the question, and when the user installed the saver and ticked "Make this
// the current screen saver", make it current the way the session listens
// (InstallRoute): registered with XScreenSaver, or started in watch mode now and
// at every login. The question is driven by the caller (the program by its
// window or on the terminal; tests answer it themselves) and the drive returns
// once it is answered.
class SetupProgram {
public:
    using Drive = std::function<SetupDialog::Result(SetupDialog&)>;

    static constexpr int defaultIdleSeconds = WatchModeText::defaultIdleSeconds;

    static int run(const std::string& selfPath, const Notify& notify, const Drive& drive, InstallRoute::Way way);
};

} // namespace corvala::stub
