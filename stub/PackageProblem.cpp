/*
 * Turns the result of opening the installer's own package into the text shown to the user: nothing
 * on success, an explanation of versions for a newer show format, and one generic sentence for
 * every other failure.
 */
#include "stub/PackageProblem.h"

#include "archive/CvmRecords.h"
#include "archive/ProgramVersion.h"
#include "base/PrintableText.h"

namespace corvala::stub {

std::optional<std::string> PackageProblem::message(InstallPackage::OpenResult opened, const InstallPackage& package,
                                                   const std::string& selfPath)
{
    switch (opened) {
    case InstallPackage::OpenResult::Opened:
        return std::nullopt;
    case InstallPackage::OpenResult::NewerFormat: {
        // The maker's version is read from the installer file itself and is left out of the
        // sentence when it cannot be read; it passes through printableText before it goes into the
        // message.
        const auto madeBy = archive::readProgramVersion(selfPath, 0);
        return "This screen saver's show is of format version " + std::to_string(package.archiveVersion()) +
               (madeBy ? ", made by Corvala " + base::printableText(*madeBy) : "") +
               "; this installer reads format versions up to " + std::to_string(archive::cvmVersion) + ".";
    }
    case InstallPackage::OpenResult::CannotOpen:
    case InstallPackage::OpenResult::BadTrailer:
        break;
    }
    // Reached by CannotOpen and BadTrailer, and by any value outside the enumerators, since the
    // switch has no default.
    return "Unable to open installer file.";
}

} // namespace corvala::stub
