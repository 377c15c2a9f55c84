#pragma once

#include <string>

namespace corvala::render {

// The file of the desktop's wallpaper where the desktop reports one through its
// settings (GSettings org.gnome.desktop.background), with white space trimmed;
// empty when there is none or no such setting exists.
std::string getDesktopWallpaperPath();

} // namespace corvala::render
