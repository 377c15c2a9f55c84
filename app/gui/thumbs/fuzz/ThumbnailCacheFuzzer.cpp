// A thumbnail cache entry as any program may have left it: the PNG's header, its
// size limits and its text keys, on arbitrary bytes, against the URI and time the
// seed entries carry, in both flavours.

#include "app/gui/thumbs/ThumbnailDiskCache.h"

#include <QByteArray>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using corvala::gui::ThumbnailDiskCache;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString uri = QStringLiteral("file:///tmp/a.jpg");
    ThumbnailDiskCache::parse(bytes, uri, 1700000000, ThumbnailDiskCache::Flavour::Normal);
    ThumbnailDiskCache::parse(bytes, uri, 1700000000, ThumbnailDiskCache::Flavour::Large);
    return 0;
}
