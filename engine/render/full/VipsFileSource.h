#pragma once

#include "base/GObjectPtr.h"
#include "base/Result.h"

#include <string>

typedef struct _VipsImage VipsImage;

namespace corvala::render {

// Opens picture files for libvips by their path alone. Given a path, libvips's
// file functions read a trailing "[...]" as loader options, so a photo named
// "Holiday [2019].jpg" would not open, and a name could choose loader options; a
// file source takes the path as it stands. Only files whose content is a format
// of the picture-format table are opened; the table also says which formats
// cannot be streamed and are read from memory instead.

// The picture's header (and lazily its pixels, where a truncated file fails),
// read sequentially; null on failure.
base::GObjectPtr<VipsImage> openVipsFile(const std::string& path);
// The thumbnail operation on the file: upright, shrunk while loading where the
// format allows, resampled to exactly width x height; a truncated file fails.
// The error names the file in its path.
base::Result<base::GObjectPtr<VipsImage>> thumbnailVipsFile(const std::string& path, int width, int height);

} // namespace corvala::render
