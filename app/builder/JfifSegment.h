#pragma once

#include <cstdint>
#include <vector>

namespace corvala::app {

// Archive members are complete JFIF files, but the encoder strips every
// application segment, the JFIF one included. This puts the 18-byte JFIF APP0
// segment (version 1.01, no density unit, 1:1 pixels, no thumbnail) right after
// the start-of-image marker where it belongs. Bytes that already carry it, or
// that are no JPEG at all, are left as they are.
void addJfifSegment(std::vector<std::uint8_t>& jpeg);

} // namespace corvala::app
