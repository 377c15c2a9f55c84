#include "engine/render/PngWriter.h"

#include <png.h>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace corvala::render {

bool encodePng(const PixelBuffer& pixels, std::vector<std::uint8_t>& png)
{
    if (pixels.empty() || pixels.rgba.size() != pixels.byteSize()) {
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(pixels.width);
    image.height = static_cast<png_uint_32>(pixels.height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    if (png_image_write_to_memory(&image, nullptr, &size, 0, pixels.rgba.data(), 0, nullptr) == 0) {
        return false;
    }
    std::vector<std::uint8_t> out(size);
    if (png_image_write_to_memory(&image, out.data(), &size, 0, pixels.rgba.data(), 0, nullptr) == 0) {
        return false;
    }
    out.resize(size);
    png = std::move(out);
    return true;
}

bool writePng(const std::string& path, const PixelBuffer& pixels)
{
    std::vector<std::uint8_t> png;
    if (path.empty() || !encodePng(pixels, png)) {
        return false;
    }
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        return false;
    }
    // A temporary file is private; the finished picture is an ordinary file.
    ::fchmod(fd, 0644);
    std::size_t written = 0;
    while (written < png.size()) {
        const ssize_t n = ::write(fd, png.data() + written, png.size() - written);
        if (n <= 0) {
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    const bool ok = written == png.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

} // namespace corvala::render
