#pragma once

#include "stub/SetupDialog.h"
#include "stub/SetupMessage.h"

#include <functional>
#include <string>

namespace corvala::stub {

// The Windows installer from start to end, without its window: read the package
// from the program's own file (every field checked before anything is written),
// ask the question, copy the saver into folder, and when the user ticked "Make
// this the current screen saver", make it Windows' current one
// (CurrentSaverSetting). The question is driven by the caller: the program by
// its dialog, tests by answering it themselves.
class WindowsSetupProgram {
public:
    using Drive = std::function<SetupDialog::Result(SetupDialog&)>;

    // 0 when the user was asked and everything asked for was done.
    static int run(const std::string& selfPath, const std::string& folder, const Notify& notify, const Drive& drive);
};

} // namespace corvala::stub
