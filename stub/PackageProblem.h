#pragma once

#include "stub/InstallPackage.h"

#include <optional>
#include <string>

namespace corvala::stub {

// What the installer tells the user when its own file cannot be installed from,
// the same on every system: nothing when the package opened.
class PackageProblem {
public:
    static std::optional<std::string> message(InstallPackage::OpenResult opened, const InstallPackage& package,
                                              const std::string& selfPath);
};

} // namespace corvala::stub
