// libvips and Qt both use the word "signals": this file includes no Qt header.
#include "app/gui/thumbs/tests/PictureFiles.h"

#include <vips/vips.h>

#include <vector>

namespace corvala::gui::testing {

bool writePicture(const std::string& path, int width, int height, int orientation)
{
    // Each pixel takes 3 bytes, R, G and B, with rows packed tightly.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned char* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 3];
            // For width 5, columns 0 and 1 are red and columns 2 to 4 are blue. A picture 1 pixel
            // wide is all red.
            const bool left = x < width / 2 || width == 1;
            p[0] = left ? 255 : 0;
            p[1] = 0;
            p[2] = left ? 0 : 255;
        }
    }
    VipsImage* image =
        vips_image_new_from_memory_copy(pixels.data(), pixels.size(), width, height, 3, VIPS_FORMAT_UCHAR);
    if (image == nullptr) {
        return false;
    }
    // Orientation 1 is left unset, so the file carries no orientation tag.
    if (orientation != 1) {
        vips_image_set_int(image, VIPS_META_ORIENTATION, orientation);
    }
    // Only a name ending in ".png" after at least one character is saved as PNG. Everything else
    // becomes a JPEG at quality 95.
    const bool png = path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0;
    const int status =
        png ? vips_pngsave(image, path.c_str(), nullptr) : vips_jpegsave(image, path.c_str(), "Q", 95, nullptr);
    g_object_unref(image);
    return status == 0;
}

} // namespace corvala::gui::testing
