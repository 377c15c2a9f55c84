#pragma once

#include "archive/CvmResult.h"

#include <cstdint>
#include <string>
#include <vector>

namespace corvala::archive {

// One picture encoded as it goes into an archive.
struct CvmEncodedImage {
    CvmResult result = CvmBadImage;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> jpeg;
};

// Enum rather than bool, so that call sites read.
enum class CvmScaling { Keep, ScaleDown };

// Turns a picture file into the JPEG member of an archive. The archive library
// stays free of any picture library (the player links it); the authoring side
// supplies the encoder. encode must be safe to call from several threads at once.
class CvmImageEncoder {
public:
    virtual ~CvmImageEncoder() = default;
    virtual CvmEncodedImage encode(const std::string& path, int quality, CvmScaling scaling) const = 0;
};

} // namespace corvala::archive
