/*
 * Builds the saver folder from the shell's local application data folder, which the call creates
 * if it is missing.
 */
#include "stub/win32/UserSaverFolder.h"

#include "base/win32/WidePath.h"

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

namespace corvala::stub {

std::string UserSaverFolder::path()
{
    PWSTR local = nullptr;
    std::string base;
    if (::SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_CREATE, nullptr, &local) == S_OK) {
        base = base::win32::utf8Path(local);
    }
    ::CoTaskMemFree(local);
    // A failed lookup gives an empty string rather than a bare relative suffix.
    return base.empty() ? std::string() : base + "\\Corvala\\Savers";
}

} // namespace corvala::stub
