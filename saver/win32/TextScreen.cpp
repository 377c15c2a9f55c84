#include "saver/TextScreen.h"

#include "engine/render/wgl/Win32ScreenWindow.h"

#include <windows.h>

// The text screens on Windows, drawn with GDI in the system's fixed font: into a
// memory bitmap of the window's size first and then copied, so the window never
// shows a half-drawn screen. The window is the handle's number.

namespace corvala::saver {

namespace {

HWND handleOf(Window window)
{
    return render::Win32ScreenWindow::toHandle(window);
}

} // namespace

struct TextScreen::Painter {
    HWND window;
};

TextScreen::TextScreen(Display*, Window window) : m_painter(std::make_unique<Painter>(Painter{handleOf(window)})) {}

TextScreen::~TextScreen() = default;

void TextScreen::draw(const std::vector<std::string>& lines, unsigned long colour, Alignment alignment)
{
    HWND window = m_painter->window;
    RECT client{};
    if (GetClientRect(window, &client) == FALSE || client.right <= 0 || client.bottom <= 0) {
        return;
    }
    HDC windowDc = GetDC(window);
    if (windowDc == nullptr) {
        return;
    }
    HDC memory = CreateCompatibleDC(windowDc);
    HBITMAP bitmap = CreateCompatibleBitmap(windowDc, client.right, client.bottom);
    HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
    FillRect(memory, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    if (!lines.empty()) {
        HGDIOBJ oldFont = SelectObject(memory, GetStockObject(ANSI_FIXED_FONT)); // never deleted
        SetBkMode(memory, TRANSPARENT);
        SetTextColor(memory, RGB((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF));
        TEXTMETRICW metrics{};
        GetTextMetricsW(memory, &metrics);
        const int lineHeight = metrics.tmHeight;
        int y = alignment == Centred ? (client.bottom - lineHeight * static_cast<int>(lines.size())) / 2 : 0;
        for (const std::string& line : lines) {
            // The texts are ASCII: the product's own lines and the error messages.
            const int length = static_cast<int>(line.size());
            SIZE extent{};
            GetTextExtentPoint32A(memory, line.c_str(), length, &extent);
            const int x = alignment == Centred ? (client.right - extent.cx) / 2 : 0;
            TextOutA(memory, x, y, line.c_str(), length);
            y += lineHeight;
        }
        SelectObject(memory, oldFont);
    }
    BitBlt(windowDc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
    SelectObject(memory, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, windowDc);
    GdiFlush();
}

} // namespace corvala::saver
