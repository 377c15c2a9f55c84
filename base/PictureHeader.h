#pragma once

#include "base/PictureFormat.h"

#include <cstddef>
#include <cstdint>

namespace corvala::base {

// A picture's upright size read from the first bytes of a JPEG or PNG file
// alone, for the places that size thousands of files at once (a show is fitted
// to its stage picture by picture) and cannot afford a full decoder's loader
// search for each.
//
// The reader only ever gives a size the full decoder would give too: it accepts
// a strict subset of what the decoders accept (plain baseline or progressive
// JPEG, well-formed PNG) and answers Unsure for everything else: damaged, odd or
// rare files, anything the decoders might refuse or read differently. The
// caller then asks the full decoder, so a bad file is refused, or an odd one
// read, exactly as before. JPEG sizes are turned by an EXIF orientation of 5 to
// 8, as the picture is drawn upright.
enum class HeaderSizeStatus {
    Known,
    Unsure,        // let the full decoder decide
    NeedsMoreBytes // the header runs past the bytes given; more may settle it
};

struct HeaderSize {
    HeaderSizeStatus status = HeaderSizeStatus::Unsure;
    int width = 0; // upright; only when Known
    int height = 0;
};

// Reads only within size bytes from data, which hold the start of a file of
// the given format (other formats are Unsure).
HeaderSize readPictureHeaderSize(PictureFormat format, const std::uint8_t* data, std::size_t size);

} // namespace corvala::base
