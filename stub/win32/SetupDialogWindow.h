#pragma once

#include "stub/SetupDialog.h"
#include "stub/SetupMessage.h"
#include "stub/win32/WindowIcon.h"

#include <windows.h>

#include <string>

namespace corvala::stub {

// The installer's question as a Windows dialog (Setup.rc) that drives a
// SetupDialog: Yes (also Return, wherever the focus is) runs the copy, No,
// Escape and the close box answer No; Tab moves between the tick and the
// buttons and Space presses the one with the focus, as in every dialog of the
// system. Messages are the system's message boxes, over the dialog while it is
// open.
class SetupDialogWindow {
public:
    explicit SetupDialogWindow(HINSTANCE instance);

    // Runs the dialog until it is answered.
    SetupDialog::Result run(SetupDialog& dialog);
    void showMessage(MessageIcon icon, const std::string& text) const;

private:
    static INT_PTR CALLBACK dialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void open(HWND window);
    void command(int id);

    HINSTANCE m_instance;
    HWND m_window = nullptr;
    SetupDialog* m_dialog = nullptr;
    WindowIcon m_bigIcon;
    WindowIcon m_smallIcon;
};

} // namespace corvala::stub
