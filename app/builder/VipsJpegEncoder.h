#pragma once

#include "archive/CvmImageEncoder.h"

namespace corvala::app {

// Encodes pictures for an archive through libvips: any format it reads, turned
// upright by its EXIF orientation, scaled down by the archive's size rule when
// asked, flattened onto black where it has alpha, and saved as baseline JPEG at
// the quality with every metadata block stripped (a shared screen saver must not
// carry the camera or the place a photo was taken), then given back its JFIF
// segment. Safe on several threads at once. GdiPlusEnv must be started.
class VipsJpegEncoder : public archive::CvmImageEncoder {
public:
    archive::CvmEncodedImage encode(const std::string& path, int quality, archive::CvmScaling scaling) const override;
};

} // namespace corvala::app
