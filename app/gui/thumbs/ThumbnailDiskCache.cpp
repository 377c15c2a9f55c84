/*
 * Maps a picture's path to its file in the shared thumbnail cache, and reads or writes that file.
 * entryPath builds the location from root, the picture's file URI and the flavour's folder. read
 * loads the file and passes its bytes to parse, which checks the size, the dimensions and the
 * stored URI and time before it builds an Entry. write stamps the same keys on an image, encodes
 * it as PNG and saves it after making the folders private. Nothing is kept between calls.
 */
#include "app/gui/thumbs/ThumbnailDiskCache.h"

#include "base/AtomicFile.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QUrl>

#include <sys/stat.h>

#include <cstdlib>

namespace corvala::gui {

namespace {

const char* folderOf(ThumbnailDiskCache::Flavour flavour)
{
    return flavour == ThumbnailDiskCache::Flavour::Normal ? "normal" : "large";
}

// Text that is not a whole number, or is zero or negative, gives 0: "640" gives 640, while "abc"
// or "-5" give 0.
int positiveNumber(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value > 0 ? value : 0;
}

// The thumbnail folders are private to the user (0700), as the convention asks.
bool makePrivateFolder(const QString& dir)
{
    if (QFileInfo(dir).isDir()) {
        return true;
    }
    const QString parent = dir.left(dir.lastIndexOf(QLatin1Char('/')));
    // For .../thumbnails/normal, the parent .../thumbnails is made first by this same function, so
    // it too gets 0700. Folders above it are left to mkpath with its default modes.
    if (parent.endsWith(QStringLiteral("/thumbnails")) && !makePrivateFolder(parent)) {
        return false;
    }
    if (!parent.isEmpty() && !QDir().mkpath(parent)) {
        return false;
    }
    // A failed mkdir still counts as success when the folder exists afterwards, for example when
    // another process made it in the meantime.
    return ::mkdir(QFile::encodeName(dir).constData(), 0700) == 0 || QFileInfo(dir).isDir();
}

} // namespace

QString ThumbnailDiskCache::root()
{
    const char* cache = std::getenv("XDG_CACHE_HOME");
    // A relative XDG_CACHE_HOME is ignored, and ~/.cache is used instead.
    if (cache != nullptr && cache[0] == '/') {
        return QString::fromLocal8Bit(cache) + QStringLiteral("/thumbnails");
    }
    return QDir::homePath() + QStringLiteral("/.cache/thumbnails");
}

QString ThumbnailDiskCache::uriOf(const QString& path)
{
    return QString::fromLatin1(QUrl::fromLocalFile(path).toEncoded());
}

QString ThumbnailDiskCache::entryPath(const QString& path, Flavour flavour)
{
    // The key is the MD5 of the URI's UTF-8 bytes as lowercase hex. Any program using the same
    // scheme finds the same file.
    const QByteArray md5 = QCryptographicHash::hash(uriOf(path).toUtf8(), QCryptographicHash::Md5).toHex();
    return root() + QLatin1Char('/') + QLatin1String(folderOf(flavour)) + QLatin1Char('/') + QString::fromLatin1(md5) +
           QStringLiteral(".png");
}

std::optional<ThumbnailDiskCache::Entry> ThumbnailDiskCache::read(const QString& path, std::int64_t mtime,
                                                                  Flavour flavour)
{
    QFile file(entryPath(path, flavour));
    // The size is checked before any byte is read, so a file larger than MaxEntryBytes (4 MiB) is
    // skipped without loading it.
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxEntryBytes) {
        return std::nullopt;
    }
    return parse(file.read(MaxEntryBytes), uriOf(path), mtime, flavour);
}

std::optional<ThumbnailDiskCache::Entry> ThumbnailDiskCache::parse(const QByteArray& bytes, const QString& uri,
                                                                   std::int64_t mtime, Flavour flavour)
{
    if (bytes.isEmpty() || bytes.size() > MaxEntryBytes) {
        return std::nullopt;
    }
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    reader.setAutoTransform(false);
    // Twice the side leaves room for a writer that rounds differently, and no more.
    const int maxSide = 2 * sideOf(flavour);
    // Only the PNG header has been read at this point, so an oversized picture is refused before
    // any pixel is decoded. For Normal, a side over 256 fails.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > maxSide || size.height() > maxSide) {
        return std::nullopt;
    }
    // Qt counts this limit in megabytes: a decode that needs more than 4 MB of image memory fails.
    reader.setAllocationLimit(4);
    QImage image;
    if (!reader.read(&image) || image.isNull() || image.size() != size) {
        return std::nullopt;
    }
    // A different URI, or a time that is not exactly the decimal form of mtime, makes the entry
    // stale.
    if (image.text(QStringLiteral("Thumb::URI")) != uri ||
        image.text(QStringLiteral("Thumb::MTime")) != QString::number(mtime)) {
        return std::nullopt;
    }
    Entry entry;
    entry.width = positiveNumber(image.text(QStringLiteral("Thumb::Image::Width")));
    entry.height = positiveNumber(image.text(QStringLiteral("Thumb::Image::Height")));
    // The stated size is all or nothing: with Width 640 and no Height, both become 0.
    if (entry.width == 0 || entry.height == 0) {
        entry.width = entry.height = 0;
    }
    entry.image = std::move(image);
    return entry;
}

bool ThumbnailDiskCache::write(const QString& path, std::int64_t mtime, const Entry& entry, Flavour flavour)
{
    const QString destination = entryPath(path, flavour);
    if (!makePrivateFolder(destination.left(destination.lastIndexOf(QLatin1Char('/'))))) {
        return false;
    }
    QImage image = entry.image;
    image.setText(QStringLiteral("Thumb::URI"), uriOf(path));
    image.setText(QStringLiteral("Thumb::MTime"), QString::number(mtime));
    if (entry.width > 0 && entry.height > 0) {
        image.setText(QStringLiteral("Thumb::Image::Width"), QString::number(entry.width));
        image.setText(QStringLiteral("Thumb::Image::Height"), QString::number(entry.height));
    }
    image.setText(QStringLiteral("Software"), QStringLiteral("Corvala!"));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image)) {
        return false;
    }
    // The PNG is encoded completely in memory first, so a failed encode writes nothing. The file
    // is saved with mode 0600.
    return base::AtomicFile::save(QFile::encodeName(destination).toStdString(), bytes.constData(),
                                  static_cast<std::size_t>(bytes.size()), 0600);
}

} // namespace corvala::gui
