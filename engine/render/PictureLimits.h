#pragma once

#include <cstdint>

namespace corvala::render {

// What a picture may declare before it is refused unread: a header can claim any
// size, and decoding what it claims must not take the machine's memory. 2^27
// pixels (a 134-megapixel panorama) is far above any camera of the day; a file
// above 256 MiB is never a picture worth reading whole into memory.
inline constexpr std::uint64_t maxPicturePixels = std::uint64_t{1} << 27;
inline constexpr std::uint64_t maxPictureFileBytes = std::uint64_t{256} << 20;

inline bool isAcceptablePictureSize(std::uint64_t width, std::uint64_t height)
{
    return width > 0 && height > 0 && width <= 65535 && height <= 65535 && width * height <= maxPicturePixels;
}

} // namespace corvala::render
