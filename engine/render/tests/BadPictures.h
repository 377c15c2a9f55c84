#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace corvala::render::testing {

// Pictures that must give no image: named, made on the spot from small valid ones.
struct BadPicture {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

std::vector<BadPicture> makeBadPictures();

// A valid JPEG or PNG whose header is rewritten to declare w x h (the PNG's
// header checksum is recomputed, so only the size is wrong).
std::vector<std::uint8_t> jpegDeclaring(int w, int h);
std::vector<std::uint8_t> pngDeclaring(int w, int h);

} // namespace corvala::render::testing
