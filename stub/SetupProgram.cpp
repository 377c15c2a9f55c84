#include "stub/SetupProgram.h"

#include "stub/InstallPackage.h"

#include "base/PrintableText.h"
#include "stub/AutostartEntry.h"
#include "stub/PackageProblem.h"
#include "stub/SaverFolders.h"
#include "stub/WatchCommand.h"
#include "stub/WatchModeText.h"
#include "stub/WatcherStart.h"
#include "stub/XScreenSaverConfig.h"

#include <optional>
#include <vector>

namespace corvala::stub {

int SetupProgram::run(const std::string& selfPath, const Notify& notify, const Drive& drive, InstallRoute::Way way)
{
    InstallPackage package;
    if (const auto problem = PackageProblem::message(package.open(selfPath), package, selfPath)) {
        notify(MessageIcon::Warning, *problem);
        return 1;
    }
    const std::string folder = SaverFolders::saverFolder();
    // Names and paths are shown with their control characters escaped: the saver's
    // name comes from the file, which anybody may have made.
    const auto shown = [](const std::string& text) { return base::printableText(text); };
    // Checked before anything is copied: a saver XScreenSaver could not be told
    // about must not be installed and then fail to register.
    if (!XScreenSaverConfig::saverCommand(package.targetPath(folder))) {
        notify(MessageIcon::Warning, "Unable to install " + shown(package.targetPath(folder)) +
                                         ": its path holds a control character, which XScreenSaver's settings "
                                         "cannot carry.");
        return 1;
    }
    SetupDialog dialog(
        shown(package.saverName()), shown(folder),
        [&](std::string& failedPath) {
            failedPath = shown(package.targetPath(folder));
            return package.install(folder);
        },
        notify);
    if (drive(dialog) != SetupDialog::Result::Yes || !dialog.installed() || !dialog.makeCurrent()) {
        return 0;
    }
    if (way == InstallRoute::Way::WatchMode) {
        const std::string saver = package.targetPath(folder);
        // The new show replaces the watcher before, with the options it had.
        const std::optional<WatchCommand> before = WatchCommand::current();
        const std::vector<std::string> kept = before ? before->kept : std::vector<std::string>{};
        // No entry that starts a watcher which could only give up at every login.
        if (WatcherStart::cannotWatch(saver)) {
            notify(MessageIcon::Warning, WatchModeText::cannotWatch(shown(package.saverName()), shown(saver)));
            return 1;
        }
        if (!AutostartEntry::write(saver, defaultIdleSeconds, package.saverName(), kept)) {
            notify(MessageIcon::Warning, "Unable to open file " + shown(AutostartEntry::path()) + " for writing.");
            return 1;
        }
        if (!WatcherStart::start(saver, defaultIdleSeconds, kept)) {
            notify(MessageIcon::Warning, "Unable to start " + shown(saver) + ".");
            return 1;
        }
        notify(MessageIcon::Information,
               WatchModeText::installed(shown(package.saverName()), defaultIdleSeconds, shown(AutostartEntry::path())));
        return 0;
    }
    const std::string settings = SaverFolders::xscreensaverFile();
    if (!XScreenSaverConfig::makeCurrentInFile(settings, package.saverName(), package.targetPath(folder))) {
        notify(MessageIcon::Warning, "Unable to open file " + shown(settings) + " for writing.");
        return 1;
    }
    return 0;
}

} // namespace corvala::stub
