#pragma once

#include "base/Result.h"

#include <QImage>

#include <cstdint>
#include <string>

namespace corvala::gui {

// One thumbnail to make: the record it is for (by its process-unique id), the
// picture's path and the thumbnail size.
struct ThumbnailJob {
    std::uint64_t id = 0;
    std::string path;
    int size = 100;
};

struct Thumbnail {
    int width = 0; // the picture's upright size
    int height = 0;
    QImage image; // RGB32, the picture over black, at the thumbnail size
};

// The job's id and size travel with the outcome, so that a late result for a
// record that is gone, or for an older thumbnail size, can be told and dropped.
struct ThumbnailResult {
    std::uint64_t id = 0;
    int size = 0;
    base::Result<Thumbnail> made = base::Error{"not made"};
};

// Makes a record's thumbnail on any thread. The desktop's thumbnail cache is
// asked first; otherwise libvips decodes the picture shrunk while loading (a JPEG
// at an eighth of its size where that is still large enough), upright by its EXIF
// orientation, to the cache's side, and the entry is written for the next time
// and for other programs. The result is then scaled to the thumbnail size: the
// longer side is the size, the other keeps the aspect and is never below 1 pixel.
// A file that cannot be read or decoded gives an error naming it, and no entry.
enum class DiskCacheUse { ReadAndWrite, Off };
ThumbnailResult makeThumbnail(const ThumbnailJob& job, DiskCacheUse cache = DiskCacheUse::ReadAndWrite);

} // namespace corvala::gui
