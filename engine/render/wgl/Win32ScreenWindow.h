#pragma once

#include "engine/render/ScreenWindow.h"

#include <windows.h>

#include <cstdint>

namespace corvala::render {

// An existing Windows window the camera draws into: the player's full-screen
// window or its child in another program's preview window. Not owned.
//
// The window travels through the ScreenWindow interface as its handle's number:
// window handles keep their value in 32 bits on every Windows (that is how 32-
// and 64-bit programs share them), so the number gives back the same handle.
class Win32ScreenWindow final : public ScreenWindow {
public:
    explicit Win32ScreenWindow(HWND window) : m_window(window) {}
    script::Rect getClientRect() const override;
    Display* getNativeDisplay() const override { return nullptr; }
    Window getNativeWindow() const override { return toNumber(m_window); }

    static Window toNumber(HWND window)
    {
        return static_cast<Window>(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(window)));
    }
    static HWND toHandle(Window number)
    {
        // Sign-extended, as the system widens a handle handed over from 32 bits.
        return reinterpret_cast<HWND>(static_cast<std::intptr_t>(static_cast<std::int32_t>(number)));
    }

private:
    HWND m_window;
};

} // namespace corvala::render
