/*
 * Runs folder synchronisation of one project document in steps, holding a pointer to the document
 * only during a run, so isRunning() is a null check and tick() does nothing once the run is over.
 */
#include "app/gui/rules/SyncDriver.h"

namespace corvala::gui {

void SyncDriver::request(app::ProjectDoc& doc)
{
    if (isRunning()) {
        m_followUp = true;
        return;
    }
    start(doc);
}

void SyncDriver::start(app::ProjectDoc& doc)
{
    // The pending paths of any earlier run are dropped before prepareSync fills them again and
    // returns the batch count for the Started notice.
    m_doc = &doc;
    m_pending.clear();
    doc.clearStatusChecked();
    notify(Event::Started, doc.prepareSync(m_pending));
}

bool SyncDriver::tick()
{
    if (m_doc == nullptr) {
        return false;
    }
    if (m_doc->addPendingImages(m_pending)) {
        notify(Event::Stepped, 0);
        return true;
    }
    app::ProjectDoc& doc = *m_doc;
    // The document is kept as a local reference because m_doc is cleared first, and a follow-up
    // run restarts on this same document.
    m_doc = nullptr;
    doc.checkMissing();
    notify(Event::Finished, 0);
    if (m_followUp) {
        m_followUp = false;
        start(doc);
        return true;
    }
    return false;
}

void SyncDriver::cancel()
{
    const bool wasRunning = isRunning();
    m_doc = nullptr;
    m_pending.clear();
    m_followUp = false;
    // Finished is sent only when a run was actually dropped, so cancelling an idle driver stays
    // silent.
    if (wasRunning) {
        notify(Event::Finished, 0);
    }
}

void SyncDriver::notify(Event event, int batches) const
{
    if (m_progress) {
        m_progress(event, batches);
    }
}

} // namespace corvala::gui
