#include "kzoos/KzoMsgQ.h"

#include "kzoos/KzoMsg.h"

#include <cassert>

namespace corvala::kzoos {

namespace {
std::size_t ringSize(int capacity)
{
    return capacity > 0 ? static_cast<std::size_t>(capacity) : 1;
}
} // namespace

KzoMsgQ::KzoMsgQ(int capacity, KzoThread::PriorityType priority)
    : m_ring(ringSize(capacity)), m_freeSlots(static_cast<std::ptrdiff_t>(ringSize(capacity)))
{
    m_worker = std::thread([this, priority] { run(priority); });
}

KzoMsgQ::~KzoMsgQ()
{
    requestStop();
    m_worker.join();
    // The worker has ended: whatever is still in the ring was never handled.
    std::lock_guard guard(m_lock);
    for (std::size_t i = 0; i < m_ring.size(); ++i) {
        if (std::unique_ptr<KzoMsg> msg = std::move(m_ring[(m_head + i) % m_ring.size()])) {
            msg->onDrop();
        }
    }
}

void KzoMsgQ::requestStop()
{
    // One wake-up is enough: the worker checks the flag before every message.
    if (!m_stop.exchange(true)) {
        m_waitingMsgs.release();
    }
}

void KzoMsgQ::sendMsg(std::unique_ptr<KzoMsg> msg)
{
    assert(msg != nullptr);
    m_numWaiting.fetch_add(1);
    m_freeSlots.acquire();
    {
        std::lock_guard guard(m_lock);
        m_ring[m_tail] = std::move(msg);
        m_tail = (m_tail + 1) % m_ring.size();
    }
    m_waitingMsgs.release();
}

std::unique_ptr<KzoMsg> KzoMsgQ::takeHead()
{
    std::lock_guard guard(m_lock);
    std::unique_ptr<KzoMsg> msg = std::move(m_ring[m_head]);
    m_head = (m_head + 1) % m_ring.size();
    return msg;
}

void KzoMsgQ::run(KzoThread::PriorityType priority)
{
    // The worker lowers itself; a failure (raising without privilege) keeps the
    // inherited priority, which is harmless.
    KzoThread::setCurrentThreadPriority(priority);
    for (;;) {
        m_waitingMsgs.acquire();
        if (m_stop.load()) {
            return;
        }
        const std::unique_ptr<KzoMsg> msg = takeHead();
        m_freeSlots.release();
        m_numWaiting.fetch_sub(1);
        if (msg != nullptr) {
            msg->process();
            msg->onDrop();
        }
    }
}

} // namespace corvala::kzoos
