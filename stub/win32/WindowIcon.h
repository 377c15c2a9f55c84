#pragma once

#include <windows.h>

namespace corvala::stub {

// Corvala's icon (SetupIcon) as a Windows icon of one size, drawn in code so the
// installer carries no picture file. Owns the icon.
class WindowIcon {
public:
    explicit WindowIcon(int size);
    ~WindowIcon();
    WindowIcon(const WindowIcon&) = delete;
    WindowIcon& operator=(const WindowIcon&) = delete;

    // Null when the system could not make it; the dialog then shows none.
    HICON handle() const { return m_icon; }

private:
    HICON m_icon = nullptr;
};

} // namespace corvala::stub
