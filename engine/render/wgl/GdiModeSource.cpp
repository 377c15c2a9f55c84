/*
 * Turns the primary display's settings, as EnumDisplaySettingsW reports them, into display modes:
 * the current one and every one the system lists, each with its size, refresh rate and a format
 * chosen from its colour depth.
 */
#include "engine/render/wgl/GdiModeSource.h"

#include <windows.h>

namespace corvala::render {

namespace {

script::D3DDISPLAYMODE modeOf(const DEVMODEW& settings)
{
    script::D3DDISPLAYMODE mode;
    mode.Width = settings.dmPelsWidth;
    mode.Height = settings.dmPelsHeight;
    // 0 and 1 mean "the hardware's default rate".
    mode.RefreshRate = settings.dmDisplayFrequency > 1 ? settings.dmDisplayFrequency : 0;
    // Depths other than 16 and 15, such as 24 or 32, fall to the X8R8G8B8 format.
    mode.Format = GdiModeSource::formatForDepth(settings.dmBitsPerPel);
    return mode;
}

} // namespace

std::uint32_t GdiModeSource::formatForDepth(unsigned depth)
{
    if (depth == 16) {
        return script::D3DFMT_R5G6B5;
    }
    if (depth == 15) {
        return script::D3DFMT_X1R5G5B5;
    }
    return script::D3DFMT_X8R8G8B8;
}

bool GdiModeSource::getCurrentMode(script::D3DDISPLAYMODE& mode)
{
    DEVMODEW settings{};
    // dmSize must hold the structure's size before the call so the system knows which DEVMODEW
    // layout it fills.
    settings.dmSize = sizeof(settings);
    if (EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &settings) == FALSE) {
        return false;
    }
    mode = modeOf(settings);
    return true;
}

std::vector<script::D3DDISPLAYMODE> GdiModeSource::enumerateModes()
{
    std::vector<script::D3DDISPLAYMODE> modes;
    DEVMODEW settings{};
    settings.dmSize = sizeof(settings);
    // Indices count up from 0 until the system answers FALSE past the last mode; the one structure
    // is refilled each time, and each listed entry becomes a mode, with no duplicates removed.
    for (DWORD index = 0; EnumDisplaySettingsW(nullptr, index, &settings) != FALSE; ++index) {
        modes.push_back(modeOf(settings));
    }
    return modes;
}

} // namespace corvala::render
