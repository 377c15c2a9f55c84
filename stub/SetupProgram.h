#pragma once

#include "stub/SetupDialog.h"

#include <functional>
#include <string>

namespace corvala::stub {

// The installer from start to end: read the package from the program's own file,
// run the dialog, and when the user installed the saver and ticked "Make this the
// current screen saver", register it with XScreenSaver. The dialog is driven by
// the caller (the program runs it modally; tests press its buttons).
class SetupProgram {
public:
    using Drive = std::function<int(SetupDialog&)>;

    static int run(const std::string& selfPath, const SetupDialog::Notify& notify, const Drive& drive);
};

} // namespace corvala::stub
