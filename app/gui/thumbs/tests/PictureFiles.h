#pragma once

#include <string>

namespace corvala::gui::testing {

// Writes a picture of width x height whose left half is red and right half blue,
// as JPEG or PNG by the name's extension, with an EXIF orientation when one is
// given (the stored pixels stay as they are; a viewer turns them).
bool writePicture(const std::string& path, int width, int height, int orientation = 1);

} // namespace corvala::gui::testing
