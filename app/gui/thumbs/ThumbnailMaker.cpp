/*
 * Turns a ThumbnailJob into a finished thumbnail. thumbnailOf first stats the file. It then either
 * takes a fresh entry from ThumbnailDiskCache and corrects its stated size with uprightSizeOf, or
 * decodes the picture with decodeForCache and writes that entry back. The entry's picture size
 * sets the final dimensions, and its image is painted over black at that size.
 */
#include "app/gui/thumbs/ThumbnailMaker.h"

#include "app/gui/rules/ThumbnailSize.h"
#include "app/gui/thumbs/ThumbnailDiskCache.h"
#include "engine/render/full/VipsPicture.h"

#include <QFile>
#include <QPainter>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace corvala::gui {

namespace {

// The cache entry: the picture at the cache's side, never enlarged.
base::Result<ThumbnailDiskCache::Entry> decodeForCache(const std::string& path, int side)
{
    render::DecodedPicture decoded;
    // The target side is never larger than the picture's own longer side. A 640x480 picture at
    // side 128 becomes 128x96, while a 4x3 picture stays 4x3.
    const auto sizer = [side](int w, int h, int& tw, int& th) {
        const QSize size = thumbnailSize(w, h, std::min(side, std::max(w, h)));
        tw = size.width();
        th = size.height();
    };
    if (!render::decodeVipsPicture(path, sizer, decoded) || decoded.pixels.empty()) {
        return base::Error{"cannot be decoded as a picture", 0, path};
    }
    const render::PixelBuffer& pixels = decoded.pixels;
    QImage image(pixels.width, pixels.height, QImage::Format_RGBA8888);
    for (int y = 0; y < pixels.height; ++y) {
        // The pixels are copied row by row through scanLine, so the QImage's own row stride is
        // respected.
        std::memcpy(image.scanLine(y), pixels.rgba.data() + static_cast<std::size_t>(y) * pixels.width * 4,
                    static_cast<std::size_t>(pixels.width) * 4);
    }
    ThumbnailDiskCache::Entry entry;
    entry.image = std::move(image);
    // The decoder's source size becomes the entry's stated picture size, and write stores it with
    // the entry.
    entry.width = decoded.sourceWidth;
    entry.height = decoded.sourceHeight;
    return entry;
}

// An entry written by another program may state the size as stored in the file,
// before the EXIF turn: follow the entry's own orientation.
void uprightSizeOf(ThumbnailDiskCache::Entry& entry, const std::string& path)
{
    // A missing size is read from the picture itself, and failing that is taken from the cached
    // image.
    if (entry.width <= 0 || entry.height <= 0) {
        if (!render::readVipsPictureSize(path, entry.width, entry.height)) {
            entry.width = entry.image.width();
            entry.height = entry.image.height();
        }
    }
    const bool imageWide = entry.image.width() > entry.image.height();
    const bool imageTall = entry.image.width() < entry.image.height();
    // The stated size is swapped when its shape disagrees with the image's shape. For example, a
    // 96x128 image that states 640x480 becomes 480x640. A square image never causes a swap.
    if ((imageWide && entry.width < entry.height) || (imageTall && entry.width > entry.height)) {
        std::swap(entry.width, entry.height);
    }
}

} // namespace

namespace {

base::Result<Thumbnail> thumbnailOf(const ThumbnailJob& job, DiskCacheUse cache)
{
    struct stat st {};
    if (::stat(job.path.c_str(), &st) != 0) {
        return base::Error{"cannot be read", errno, job.path};
    }
    if (!S_ISREG(st.st_mode)) {
        return base::Error{"is not a file", 0, job.path};
    }
    const QString path = QFile::decodeName(job.path.c_str());
    const auto flavour = ThumbnailDiskCache::flavourFor(job.size);
    const std::int64_t mtime = st.st_mtim.tv_sec;
    // Pictures inside the cache folder are neither looked up nor cached.
    const bool inCache = path.startsWith(ThumbnailDiskCache::root() + QLatin1Char('/'));

    ThumbnailDiskCache::Entry entry;
    // When the cache is off or the path is inside the cache, the condition yields nullopt and the
    // picture is decoded.
    if (const auto cached = cache == DiskCacheUse::ReadAndWrite && !inCache
                                ? ThumbnailDiskCache::read(path, mtime, flavour)
                                : std::nullopt) {
        entry = *cached;
        uprightSizeOf(entry, job.path);
    } else {
        base::Result<ThumbnailDiskCache::Entry> decoded = decodeForCache(job.path, ThumbnailDiskCache::sideOf(flavour));
        if (!decoded) {
            return decoded.error();
        }
        entry = std::move(decoded.value());
        // A thumbnail of a thumbnail is never cached.
        if (cache == DiskCacheUse::ReadAndWrite && !inCache) {
            // A failed write is ignored: the thumbnail is still returned.
            ThumbnailDiskCache::write(path, mtime, entry, flavour);
        }
    }

    // The size comes from the picture's stated size, not from the cached image, so the aspect
    // ratio follows the picture.
    const QSize size = thumbnailSize(entry.width, entry.height, job.size);
    if (size.isEmpty()) {
        return base::Error{"has no size", 0, job.path};
    }
    // 24-bit, transparent parts over black, as the cells draw it.
    QImage thumb(size, QImage::Format_RGB32);
    thumb.fill(Qt::black);
    {
        QPainter painter(&thumb);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(QPoint(0, 0), size),
                          entry.image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    return Thumbnail{entry.width, entry.height, std::move(thumb)};
}

} // namespace

ThumbnailResult makeThumbnail(const ThumbnailJob& job, DiskCacheUse cache)
{
    return ThumbnailResult{job.id, job.size, thumbnailOf(job, cache)};
}

} // namespace corvala::gui
