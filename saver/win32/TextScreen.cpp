#include "saver/TextScreen.h"

#include "engine/render/wgl/Win32ScreenWindow.h"
#include "saver/TextScreenLayout.h"

#include <windows.h>

// The text screens on Windows, drawn with GDI in the system's fixed font: into a
// memory bitmap of the window's size first and then copied, so the window never
// shows a half-drawn screen. The window is the handle's number.

namespace corvala::saver {

namespace {

class GdiPainter final : public TextScreen::Painter {
public:
    explicit GdiPainter(Window window) : m_window(render::Win32ScreenWindow::toHandle(window)) {}
    bool paint(const std::vector<std::string>& lines, unsigned long colour, TextScreen::Alignment alignment) override;

private:
    HWND m_window;
};

bool GdiPainter::paint(const std::vector<std::string>& lines, unsigned long colour, TextScreen::Alignment alignment)
{
    HWND window = m_window;
    RECT client{};
    if (GetClientRect(window, &client) == FALSE || client.right <= 0 || client.bottom <= 0) {
        return false;
    }
    HDC windowDc = GetDC(window);
    if (windowDc == nullptr) {
        return false;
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
        // The texts are ASCII: the product's own lines and the error messages.
        std::vector<int> widths;
        for (const std::string& line : lines) {
            SIZE extent{};
            GetTextExtentPoint32A(memory, line.c_str(), static_cast<int>(line.size()), &extent);
            widths.push_back(extent.cx);
        }
        const auto boxes = TextScreenLayout::place(widths, metrics.tmHeight, client.right, client.bottom, alignment);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            TextOutA(memory, boxes[i].left, boxes[i].top, lines[i].c_str(), static_cast<int>(lines[i].size()));
        }
        SelectObject(memory, oldFont);
    }
    BitBlt(windowDc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
    SelectObject(memory, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, windowDc);
    GdiFlush();
    return true;
}

} // namespace

TextScreen::TextScreen(Display*, Window window) : m_painter(std::make_unique<GdiPainter>(window)) {}

} // namespace corvala::saver
