#pragma once

#include <QImage>
#include <QString>

#include <cstdint>
#include <optional>

class QByteArray;

namespace corvala::gui {

// The desktop's shared thumbnail cache (the freedesktop thumbnail convention):
// $XDG_CACHE_HOME/thumbnails/normal holds pictures of at most 128 pixels a side,
// .../large of at most 256, each a PNG named after the MD5 of the picture's file
// URI and carrying that URI and the picture's modification time (whole seconds)
// as text. An entry whose URI or time does not match is stale and ignored (and
// replaced by the next write), so a changed photo is never shown with its old
// thumbnail. Entries are written whole under a temporary name and renamed, mode
// 0600, so another program never reads half a file and no other user reads them.
//
// Reading is a parser of files any program may have written: sizes and lengths
// are checked before anything is decoded, and any fault only means "not cached".
class ThumbnailDiskCache {
public:
    enum class Flavour { Normal, Large };
    static constexpr int NormalSide = 128;
    static constexpr int LargeSide = 256;
    // No honest entry comes near this; a larger file is not read.
    static constexpr qint64 MaxEntryBytes = 4 << 20;

    // The flavour that serves a thumbnail size: normal up to 128, large above.
    static Flavour flavourFor(int thumbSize) { return thumbSize <= NormalSide ? Flavour::Normal : Flavour::Large; }
    static int sideOf(Flavour flavour) { return flavour == Flavour::Normal ? NormalSide : LargeSide; }

    // $XDG_CACHE_HOME/thumbnails (or ~/.cache/thumbnails).
    static QString root();
    static QString uriOf(const QString& path);
    static QString entryPath(const QString& path, Flavour flavour);

    struct Entry {
        QImage image;
        int width = 0; // the picture's size as the entry states it; 0 when it does not
        int height = 0;
    };
    // The entry of the picture at path modified at mtime (seconds), if it is fresh.
    static std::optional<Entry> read(const QString& path, std::int64_t mtime, Flavour flavour);
    // The same check on bytes already in memory.
    static std::optional<Entry> parse(const QByteArray& bytes, const QString& uri, std::int64_t mtime, Flavour flavour);
    static bool write(const QString& path, std::int64_t mtime, const Entry& entry, Flavour flavour);
};

} // namespace corvala::gui
