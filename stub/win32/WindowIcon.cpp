/*
 * Builds one icon of one size entirely in code. SetupIcon's pixels go into a 32-bit top-down DIB
 * section with its own alpha, paired with an all-clear monochrome mask. CreateIconIndirect copies
 * both bitmaps into the icon, so they are deleted at once and only the icon handle is kept until
 * destruction.
 */
#include "stub/win32/WindowIcon.h"

#include "stub/SetupIcon.h"

#include <cstring>
#include <vector>

namespace corvala::stub {

WindowIcon::WindowIcon(int size)
{
    // A 32-bit colour bitmap with its own alpha; the mask is then only a
    // formality, all clear.
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof header;
    header.bV5Width = size;
    header.bV5Height = -size; // rows from the top, as SetupIcon gives them
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_BITFIELDS;
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = 0xFF000000;
    void* bits = nullptr;
    HDC screen = ::GetDC(nullptr);
    HBITMAP colour =
        ::CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
    ::ReleaseDC(nullptr, screen);
    if (colour == nullptr) {
        // Without a colour bitmap m_icon stays null and handle() reports no icon.
        return;
    }
    const std::vector<std::uint32_t> pixels = SetupIcon::pixels(size);
    std::memcpy(bits, pixels.data(), pixels.size() * sizeof pixels[0]);
    // Each mask row is padded to a 16-bit word: a size of 32 gives (32+15)/16 = 2 words, 4 bytes a
    // row, 128 bytes in all.
    const std::vector<std::uint8_t> clear(static_cast<std::size_t>((size + 15) / 16 * 2 * size), 0);
    HBITMAP mask = ::CreateBitmap(size, size, 1, 1, clear.data());
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmColor = colour;
    info.hbmMask = mask;
    m_icon = ::CreateIconIndirect(&info);
    ::DeleteObject(mask);
    ::DeleteObject(colour);
}

WindowIcon::~WindowIcon()
{
    if (m_icon != nullptr) {
        ::DestroyIcon(m_icon);
    }
}

} // namespace corvala::stub
