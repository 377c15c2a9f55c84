#include "stub/SetupProgram.h"

#include "stub/InstallPackage.h"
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
    SetupDialog dialog(
        QString::fromStdString(package.saverName()), QString::fromStdString(folder),
        [&](QString& failedPath) {
            failedPath = QString::fromStdString(package.targetPath(folder));
            return package.install(folder);
        },
        notify);
    if (drive(dialog) != QDialog::Accepted || !dialog.installed() || !dialog.makeCurrent()) {
        return 0;
    }
    const std::string settings = SaverFolders::xscreensaverFile();
    if (!XScreenSaverConfig::makeCurrentInFile(settings, package.saverName(), package.targetPath(folder))) {
        notify(QMessageBox::Warning,
               QStringLiteral("Unable to open file %1 for writing.").arg(QString::fromStdString(settings)));
        return 1;
    }
    return 0;
}

} // namespace corvala::stub
