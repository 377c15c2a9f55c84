/*
 * Runs the installer's steps in order, each failure reported through notify and ending with status
 * 1. It opens and checks the package, requires a folder, and lets drive answer a SetupDialog whose
 * Yes callback installs the package. Only when the copy was made and the tick was set does it
 * write the current saver setting.
 */
#include "stub/win32/WindowsSetupProgram.h"

#include "base/PrintableText.h"
#include "stub/InstallPackage.h"
#include "stub/PackageProblem.h"
#include "stub/win32/CurrentSaverSetting.h"

namespace corvala::stub {

int WindowsSetupProgram::run(const std::string& selfPath, const std::string& folder, const Notify& notify,
                             const Drive& drive)
{
    InstallPackage package;
    if (const auto problem = PackageProblem::message(package.open(selfPath), package, selfPath)) {
        notify(MessageIcon::Warning, *problem);
        return 1;
    }
    // Names and paths are shown with their control characters escaped: the saver's
    // name comes from the file, which anybody may have made.
    const auto shown = [](const std::string& text) { return base::printableText(text); };
    if (folder.empty()) {
        notify(MessageIcon::Warning, "Unable to install " + shown(package.saverFileName()) +
                                         ": Windows names no local application data folder for this user.");
        return 1;
    }
    const std::string target = package.targetPath(folder);
    SetupDialog dialog(
        shown(package.saverName()), shown(folder),
        [&](std::string& failedPath) {
            // Set before installing so a failure message can name the file that was being written.
            failedPath = shown(target);
            return package.install(folder);
        },
        notify);
    // A No, a copy that never succeeded or a clear tick all end here with 0, since nothing more
    // was asked for.
    if (drive(dialog) != SetupDialog::Result::Yes || !dialog.installed() || !dialog.makeCurrent()) {
        return 0;
    }
    if (!CurrentSaverSetting::makeCurrent(target)) {
        notify(MessageIcon::Warning, "Unable to make " + shown(target) + " the current screen saver: the setting " +
                                         CurrentSaverSetting::keyName + "\\SCRNSAVE.EXE could not be written.");
        return 1;
    }
    return 0;
}

} // namespace corvala::stub
