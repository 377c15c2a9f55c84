#include "app/gui/thumbs/ThumbnailMaker.h"

#include "app/gui/rules/ThumbnailSize.h"
#include "app/gui/thumbs/ThumbnailDiskCache.h"
#include "engine/render/full/VipsPicture.h"

#include <QFile>
#include <QPainter>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

namespace corvala::gui {

namespace {

// The cache entry: the picture at the cache's side, never enlarged.
bool decodeForCache(const std::string& path, int side, ThumbnailDiskCache::Entry& entry)
{
    render::DecodedPicture decoded;
    const auto sizer = [side](int w, int h, int& tw, int& th) {
        const QSize size = thumbnailSize(w, h, std::min(side, std::max(w, h)));
        tw = size.width();
        th = size.height();
    };
    if (!render::decodeVipsPicture(path, sizer, decoded) || decoded.pixels.empty()) {
        return false;
    }
    const render::PixelBuffer& pixels = decoded.pixels;
    QImage image(pixels.width, pixels.height, QImage::Format_RGBA8888);
    for (int y = 0; y < pixels.height; ++y) {
        std::memcpy(image.scanLine(y), pixels.rgba.data() + static_cast<std::size_t>(y) * pixels.width * 4,
                    static_cast<std::size_t>(pixels.width) * 4);
    }
    entry.image = std::move(image);
    entry.width = decoded.sourceWidth;
    entry.height = decoded.sourceHeight;
    return true;
}

// An entry written by another program may state the size as stored in the file,
// before the EXIF turn: follow the entry's own orientation.
void uprightSizeOf(ThumbnailDiskCache::Entry& entry, const std::string& path)
{
    if (entry.width <= 0 || entry.height <= 0) {
        if (!render::readVipsPictureSize(path, entry.width, entry.height)) {
            entry.width = entry.image.width();
            entry.height = entry.image.height();
        }
    }
    const bool imageWide = entry.image.width() > entry.image.height();
    const bool imageTall = entry.image.width() < entry.image.height();
    if ((imageWide && entry.width < entry.height) || (imageTall && entry.width > entry.height)) {
        std::swap(entry.width, entry.height);
    }
}

} // namespace

ThumbnailResult makeThumbnail(const ThumbnailJob& job, DiskCacheUse cache)
{
    ThumbnailResult result;
    result.id = job.id;
    result.size = job.size;
    struct stat st {};
    if (::stat(job.path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return result;
    }
    const QString path = QFile::decodeName(job.path.c_str());
    const auto flavour = ThumbnailDiskCache::flavourFor(job.size);
    const std::int64_t mtime = st.st_mtim.tv_sec;
    const bool inCache = path.startsWith(ThumbnailDiskCache::root() + QLatin1Char('/'));

    ThumbnailDiskCache::Entry entry;
    if (const auto cached = cache == DiskCacheUse::ReadAndWrite && !inCache
                                ? ThumbnailDiskCache::read(path, mtime, flavour)
                                : std::nullopt) {
        entry = *cached;
        uprightSizeOf(entry, job.path);
    } else {
        if (!decodeForCache(job.path, ThumbnailDiskCache::sideOf(flavour), entry)) {
            return result;
        }
        // A thumbnail of a thumbnail is never cached.
        if (cache == DiskCacheUse::ReadAndWrite && !inCache) {
            ThumbnailDiskCache::write(path, mtime, entry, flavour);
        }
    }

    const QSize size = thumbnailSize(entry.width, entry.height, job.size);
    if (size.isEmpty()) {
        return result;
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
    result.ok = true;
    result.width = entry.width;
    result.height = entry.height;
    result.image = std::move(thumb);
    return result;
}

} // namespace corvala::gui
