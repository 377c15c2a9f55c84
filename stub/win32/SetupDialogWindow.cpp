#include "stub/win32/SetupDialogWindow.h"

#include "stub/win32/SetupResources.h"

namespace corvala::stub {

namespace {

// The installer's texts are UTF-8 with control characters escaped
// (printableText); a byte that is still not UTF-8 shows as a replacement mark.
std::wstring wideText(const std::string& text)
{
    const int size = static_cast<int>(text.size());
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
    if (length > 0) {
        ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
    }
    return wide;
}

} // namespace

SetupDialogWindow::SetupDialogWindow(HINSTANCE instance)
    : m_instance(instance), m_bigIcon(::GetSystemMetrics(SM_CXICON)), m_smallIcon(::GetSystemMetrics(SM_CXSMICON))
{
}

SetupDialog::Result SetupDialogWindow::run(SetupDialog& dialog)
{
    m_dialog = &dialog;
    ::DialogBoxParamW(m_instance, MAKEINTRESOURCEW(CORVALA_SETUP_DIALOG), nullptr, dialogProc,
                      reinterpret_cast<LPARAM>(this));
    m_window = nullptr;
    m_dialog = nullptr;
    // A dialog the system could not show was not answered: that is a No.
    if (dialog.result() == SetupDialog::Result::Open) {
        dialog.pressNo();
    }
    return dialog.result();
}

void SetupDialogWindow::showMessage(MessageIcon icon, const std::string& text) const
{
    const UINT style = MB_OK | (icon == MessageIcon::Warning ? MB_ICONEXCLAMATION : MB_ICONINFORMATION) |
                       (m_window == nullptr ? MB_SETFOREGROUND : 0);
    ::MessageBoxW(m_window, wideText(text).c_str(), wideText(SetupDialog::caption()).c_str(), style);
}

INT_PTR CALLBACK SetupDialogWindow::dialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        auto* self = reinterpret_cast<SetupDialogWindow*>(lParam);
        ::SetWindowLongPtrW(window, DWLP_USER, lParam);
        self->open(window);
        return TRUE; // the focus goes to the first control that takes it: the tick
    }
    auto* self = reinterpret_cast<SetupDialogWindow*>(::GetWindowLongPtrW(window, DWLP_USER));
    if (self == nullptr) {
        return FALSE;
    }
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        self->command(LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

void SetupDialogWindow::open(HWND window)
{
    m_window = window;
    ::SetWindowTextW(window, wideText(SetupDialog::caption()).c_str());
    if (m_bigIcon.handle() != nullptr) {
        ::SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_bigIcon.handle()));
        ::SendDlgItemMessageW(window, CORVALA_SETUP_ICON, STM_SETICON, reinterpret_cast<WPARAM>(m_bigIcon.handle()), 0);
    }
    if (m_smallIcon.handle() != nullptr) {
        ::SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_smallIcon.handle()));
    }
    ::SetDlgItemTextW(window, CORVALA_SETUP_QUESTION, wideText(m_dialog->question()).c_str());
    ::SetDlgItemTextW(window, CORVALA_SETUP_MAKE_CURRENT, wideText(SetupDialog::makeCurrentText()).c_str());
    ::SetDlgItemTextW(window, CORVALA_SETUP_WHERE, wideText(m_dialog->where()).c_str());
    ::CheckDlgButton(window, CORVALA_SETUP_MAKE_CURRENT,
                     m_dialog->tick() == SetupDialog::Tick::Ticked ? BST_CHECKED : BST_UNCHECKED);
    // A window started from a file manager may come up behind it.
    ::SetForegroundWindow(window);
}

void SetupDialogWindow::command(int id)
{
    switch (id) {
    case CORVALA_SETUP_MAKE_CURRENT:
        m_dialog->setTick(::IsDlgButtonChecked(m_window, CORVALA_SETUP_MAKE_CURRENT) == BST_CHECKED
                              ? SetupDialog::Tick::Ticked
                              : SetupDialog::Tick::Clear);
        break;
    case IDOK:
        m_dialog->pressYes();
        break;
    case IDCANCEL:
        m_dialog->pressNo();
        break;
    default:
        return;
    }
    // A failed copy keeps the question open, so the user can try again or say No.
    if (m_dialog->result() != SetupDialog::Result::Open) {
        ::EndDialog(m_window, id);
    }
}

} // namespace corvala::stub
