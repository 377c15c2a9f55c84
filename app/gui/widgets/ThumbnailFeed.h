#pragma once

#include "app/gui/rules/ByteBoundedCache.h"
#include "app/gui/thumbs/ThumbnailWorkers.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPixmap>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class QTimer;

namespace corvala::app {
class SlideShowObject;
}

namespace corvala::gui {

// Feeds the thumbnail grid its pictures. The grid says which records it wants,
// in the order it wants them (the first of the first visible row to the last of
// the row below the window); what is not yet known goes to the workers, replacing
// whatever they still had queued, so scrolling away cancels work not yet started.
// Every 5 ms the UI thread takes at most five finished thumbnails, looks their
// records up by id (a record removed meanwhile is no longer found and its
// thumbnail is dropped; so is one made at a size no longer shown), stores the
// picture's size in the record and turns the image into a pixmap.
//
// Thumbnails of wanted records are held while wanted; the others wait in a
// byte-bounded cache (64 MB), so scrolling back costs no decoding.
class ThumbnailFeed : public QObject {
    Q_OBJECT

public:
    static constexpr int TickMs = 5;
    static constexpr int ResultsPerTick = 5;
    static constexpr std::size_t MemoryBudget = std::size_t{64} << 20;

    // lookup finds a live record by its id; null once removed.
    using Lookup = std::function<app::SlideShowObject*(std::uint64_t id)>;
    explicit ThumbnailFeed(Lookup lookup, QObject* parent = nullptr);
    ~ThumbnailFeed() override;

    // Drops every thumbnail (a new size or look); results of the old size in
    // flight are dropped when they arrive.
    void setSize(int size);
    int size() const { return m_size; }
    struct Wanted {
        std::uint64_t id = 0;
        std::string path;
        bool exists = false;
    };
    void want(const std::vector<Wanted>& wanted);

    const QPixmap* pixmap(std::uint64_t id) const;
    bool isSettled() const;
    // The ids whose thumbnails were asked of the workers since the feed began, in order.
    const std::vector<std::uint64_t>& requested() const { return m_requested; }
    int made() const { return m_made; }
    // The time the workers were busy, for thumbnails per second.
    double busySeconds() const;

signals:
    void arrived(const std::vector<std::uint64_t>& ids);
    // Every wanted record that can have a thumbnail has one.
    void settled();

private:
    void tick();
    void start();

    Lookup m_lookup;
    int m_size = 100;
    std::unique_ptr<ThumbnailWorkers> m_workers;
    QTimer* m_timer = nullptr;
    std::unordered_set<std::uint64_t> m_wanted;
    std::unordered_map<std::uint64_t, QPixmap> m_shown;
    ByteBoundedCache<std::uint64_t, QPixmap> m_kept{MemoryBudget};
    std::unordered_set<std::uint64_t> m_failed;
    std::vector<std::uint64_t> m_requested;
    int m_made = 0;
    QElapsedTimer m_busy;
    qint64 m_busyMs = 0;
};

} // namespace corvala::gui
