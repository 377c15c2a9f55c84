/*
 * Turns the grid's wish list into work for ThumbnailWorkers and their results into pixmaps. want
 * sorts the records into those already shown, those waiting in the byte-bounded cache and those
 * still to decode; a 5 ms timer then drains finished results in tick until the workers are idle.
 * Pixmaps move between the shown map and the cache as records enter and leave the wish list, and
 * failed ids are remembered until setSize clears everything.
 */
#include "app/gui/widgets/ThumbnailFeed.h"

#include "app/project/SlideShowObject.h"

#include <QTimer>

namespace corvala::gui {

namespace {

std::size_t bytesOf(const QPixmap& pixmap)
{
    // Width times height times bytes per pixel, at least one byte per pixel: a 100 by 75 pixmap of
    // depth 32 counts 30000 bytes.
    return static_cast<std::size_t>(pixmap.width()) * static_cast<std::size_t>(pixmap.height()) *
           static_cast<std::size_t>(std::max(1, pixmap.depth() / 8));
}

} // namespace

ThumbnailFeed::ThumbnailFeed(Lookup lookup, QObject* parent) : QObject(parent), m_lookup(std::move(lookup))
{
    m_timer = new QTimer(this);
    m_timer->setInterval(TickMs);
    connect(m_timer, &QTimer::timeout, this, [this] { tick(); });
}

ThumbnailFeed::~ThumbnailFeed() = default;

void ThumbnailFeed::setSize(int size)
{
    m_size = size;
    m_shown.clear();
    m_kept.clear();
    m_failed.clear();
}

void ThumbnailFeed::want(const std::vector<Wanted>& wanted)
{
    std::unordered_set<std::uint64_t> next;
    next.reserve(wanted.size());
    for (const Wanted& w : wanted) {
        next.insert(w.id);
    }
    for (auto it = m_shown.begin(); it != m_shown.end();) {
        if (next.count(it->first) == 0) {
            // A record no longer wanted moves to the cache instead of being dropped.
            m_kept.insert(it->first, it->second, bytesOf(it->second));
            it = m_shown.erase(it);
        } else {
            ++it;
        }
    }
    std::vector<ThumbnailJob> jobs;
    for (const Wanted& w : wanted) {
        // Shown, failed and missing files get no job; a cached pixmap comes back without decoding.
        if (m_shown.count(w.id) != 0 || m_failed.count(w.id) != 0 || !w.exists) {
            continue;
        }
        QPixmap kept;
        if (m_kept.take(w.id, kept)) {
            m_shown.emplace(w.id, std::move(kept));
            continue;
        }
        jobs.push_back({w.id, w.path, m_size});
    }
    m_wanted = std::move(next);
    for (const ThumbnailJob& job : jobs) {
        m_requested.push_back(job.id);
    }
    if (!jobs.empty() && m_workers == nullptr) {
        m_workers = std::make_unique<ThumbnailWorkers>();
    }
    // Scheduled even with no jobs, since the new list replaces whatever the workers still had
    // queued.
    if (m_workers != nullptr) {
        m_workers->schedule(std::move(jobs));
        if (!m_workers->idle()) {
            start();
        }
    }
    // When nothing needs decoding, the feed is settled at once and says so here.
    if (isSettled()) {
        emit settled();
    }
}

void ThumbnailFeed::start()
{
    // The busy clock restarts only with the timer, so a want during a busy spell does not reset
    // it.
    if (!m_timer->isActive()) {
        m_busy.start();
        m_timer->start();
    }
}

const QPixmap* ThumbnailFeed::pixmap(std::uint64_t id) const
{
    const auto it = m_shown.find(id);
    return it == m_shown.end() ? nullptr : &it->second;
}

bool ThumbnailFeed::isSettled() const
{
    return m_workers == nullptr || m_workers->idle();
}

double ThumbnailFeed::busySeconds() const
{
    const qint64 running = m_timer->isActive() ? m_busy.elapsed() : 0;
    return static_cast<double>(m_busyMs + running) / 1000.0;
}

void ThumbnailFeed::tick()
{
    std::vector<std::uint64_t> arrivedIds;
    for (ThumbnailResult& result : m_workers->takeResults(ResultsPerTick)) {
        app::SlideShowObject* record = m_lookup(result.id);
        // A removed record or a result of an old size is dropped before the failure check, so an
        // old size's failure is not remembered.
        if (record == nullptr || result.size != m_size) {
            continue;
        }
        if (!result.made) {
            // Remembered so later wants skip this id until setSize.
            m_failed.insert(result.id);
            continue;
        }
        ++m_made;
        Thumbnail& made = result.made.value();
        record->setDimension(made.width, made.height);
        // The pixmap is made here, on the UI thread, from the worker's image.
        QPixmap pixmap = QPixmap::fromImage(std::move(made.image));
        if (m_wanted.count(result.id) != 0) {
            m_shown[result.id] = std::move(pixmap);
            arrivedIds.push_back(result.id);
        } else {
            // Kept in the cache when no longer wanted, ready for a scroll back.
            m_kept.insert(result.id, pixmap, bytesOf(pixmap));
        }
    }
    if (!arrivedIds.empty()) {
        emit arrived(arrivedIds);
    }
    if (m_workers->idle()) {
        m_timer->stop();
        m_busyMs += m_busy.elapsed();
        emit settled();
    }
}

} // namespace corvala::gui
