#pragma once

#include "stub/SetupDialog.h"

#include <functional>
#include <string>

namespace corvala::stub {

// The installer from start to end: read the package from the program's own file,
// ask the question, and when the user installed the saver and ticked "Make this
// the current screen saver", register it with XScreenSaver. The question is
// driven by the caller (the program by its window or on the terminal; tests
// answer it themselves) and the drive returns once it is answered.
class SetupProgram {
public:
    using Drive = std::function<SetupDialog::Result(SetupDialog&)>;

    static int run(const std::string& selfPath, const Notify& notify, const Drive& drive);
};

} // namespace corvala::stub
