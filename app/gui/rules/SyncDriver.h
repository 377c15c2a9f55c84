#pragma once

#include "app/project/ProjectDoc.h"

#include <functional>

namespace corvala::gui {

// Folder synchronisation, a batch of new records per timer tick so the window stays
// responsive while thousands of pictures arrive.
//
// request() starts a run on a document: its records' checks are cleared, the
// folders are listed into the pending paths, and the owner's timer calls tick()
// (every TickMs) until it returns false; the last tick checks for missing files.
// A request during a run is not lost: one follow-up run starts when the current
// one ends. cancel() (New, Open, close) drops the run and the follow-up, so the
// pictures of one project's folders never land in the next project.
//
// The progress callback hears of the start (with the number of batches, the
// range of the "Updating:" bar), of every step, and of the end.
class SyncDriver {
public:
    static constexpr int TickMs = 5;

    enum class Event { Started, Stepped, Finished };
    using Progress = std::function<void(Event, int batches)>;

    explicit SyncDriver(Progress progress = {}) : m_progress(std::move(progress)) {}

    void request(app::ProjectDoc& doc);
    // One batch; false once the run is over (and no follow-up began).
    bool tick();
    void cancel();

    bool isRunning() const { return m_doc != nullptr; }
    bool hasFollowUp() const { return m_followUp; }
    int pendingCount() const { return static_cast<int>(m_pending.size()); }

private:
    void start(app::ProjectDoc& doc);
    void notify(Event event, int batches) const;

    Progress m_progress;
    app::ProjectDoc* m_doc = nullptr;
    app::ProjectDoc::PendingList m_pending;
    bool m_followUp = false;
};

} // namespace corvala::gui
