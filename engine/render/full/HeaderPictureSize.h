#pragma once

#include <string>

namespace corvala::render {

// The upright size of a JPEG or PNG file read from its first bytes by the base
// library's header reader, without libvips: false whenever that reader is
// unsure (any other format, an odd or damaged header) or the size is beyond the
// picture limits, and the caller asks libvips instead. Where it answers, the
// answer is the one libvips gives.
bool readHeaderPictureSize(const std::string& path, int& width, int& height);

} // namespace corvala::render
