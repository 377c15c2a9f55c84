// The Windows installer. It takes no arguments: everything it needs is in its
// own file, whose install trailer names the screen saver that follows it. It
// asks in a dialog whether to install the saver into the user's screen saver
// folder and, on request, makes it the current screen saver.

#include "archive/ProgramVersion.h"
#include "base/win32/WidePath.h"
#include "stub/win32/SetupDialogWindow.h"
#include "stub/win32/UserSaverFolder.h"
#include "stub/win32/WindowsSetupProgram.h"

#include <windows.h>

#include <commctrl.h>

#include <string>

// Read by archive-info to tell which Corvala made a self-installing screen saver.
[[gnu::used]] static const char programVersion[] = CORVALA_PROGRAM_VERSION_MARK CORVALA_VERSION;

namespace {

// The full path of this program's own file, however long.
std::string ownPath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return {};
        }
        if (length < path.size()) {
            path.resize(length);
            return corvala::base::win32::utf8Path(path);
        }
        path.resize(path.size() * 2);
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    using namespace corvala::stub;
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);
    SetupDialogWindow window(instance);
    return WindowsSetupProgram::run(
        ownPath(), UserSaverFolder::path(),
        [&](MessageIcon icon, const std::string& text) { window.showMessage(icon, text); },
        [&](SetupDialog& dialog) { return window.run(dialog); });
}
