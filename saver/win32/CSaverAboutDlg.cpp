#include "saver/CSaverAboutDlg.h"

#include "base/win32/WidePath.h"
#include "saver/ProductInfo.h"

#include <windows.h>

#include <string>

// The about box on Windows: the same lines as on Linux, in the system's message
// box (its OK button closes it).

namespace corvala::saver {

int CSaverAboutDlg::doModal()
{
    std::string text;
    for (const std::string& line : lines()) {
        if (line != "[ OK ]") {
            text += line + "\n";
        }
    }
    MessageBoxW(nullptr, base::win32::widePath(text).c_str(), base::win32::widePath(ProductInfo::aboutCaption).c_str(),
                MB_OK | MB_ICONINFORMATION);
    return 0;
}

} // namespace corvala::saver
