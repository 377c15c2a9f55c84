#include "stub/SetupProgram.h"

#include "stub/InstallPackage.h"

#include "base/PrintableText.h"
#include "stub/SaverFolders.h"
#include "stub/XScreenSaverConfig.h"

namespace corvala::stub {

int SetupProgram::run(const std::string& selfPath, const SetupDialog::Notify& notify, const Drive& drive)
{
    InstallPackage package;
    if (package.open(selfPath) != InstallPackage::OpenResult::Opened) {
        notify(QMessageBox::Warning, QStringLiteral("Unable to open installer file."));
        return 1;
    }
    const std::string folder = SaverFolders::saverFolder();
    // Names and paths are shown with their control characters escaped: the saver's
    // name comes from the file, which anybody may have made.
    const auto shown = [](const std::string& text) { return QString::fromStdString(base::printableText(text)); };
    // Checked before anything is copied: a saver XScreenSaver could not be told
    // about must not be installed and then fail to register.
    if (!XScreenSaverConfig::saverCommand(package.targetPath(folder))) {
        notify(QMessageBox::Warning,
               QStringLiteral("Unable to install %1: its path holds a control character, which XScreenSaver's "
                              "settings cannot carry.")
                   .arg(shown(package.targetPath(folder))));
        return 1;
    }
    SetupDialog dialog(
        shown(package.saverName()), shown(folder),
        [&](QString& failedPath) {
            failedPath = shown(package.targetPath(folder));
            return package.install(folder);
        },
        notify);
    if (drive(dialog) != QDialog::Accepted || !dialog.installed() || !dialog.makeCurrent()) {
        return 0;
    }
    const std::string settings = SaverFolders::xscreensaverFile();
    if (!XScreenSaverConfig::makeCurrentInFile(settings, package.saverName(), package.targetPath(folder))) {
        notify(QMessageBox::Warning, QStringLiteral("Unable to open file %1 for writing.").arg(shown(settings)));
        return 1;
    }
    return 0;
}

} // namespace corvala::stub
