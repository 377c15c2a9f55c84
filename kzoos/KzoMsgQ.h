#pragma once

#include "kzoos/CountingSemaphore.h"
#include "kzoos/KzoThread.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace corvala::kzoos {

class KzoMsg;

// A bounded ring of messages handled one at a time, in the order sent, by one
// worker thread that runs at the priority given at construction.
//
// Senders block in sendMsg while the ring is full. Destruction lets the worker
// finish the message it is handling, drops every message still in the ring
// (onDrop, unprocessed), and joins the worker. One thread sends and destroys; the
// worker is the only other thread that touches the ring.
class KzoMsgQ {
public:
    KzoMsgQ(const KzoMsgQ&) = delete;
    KzoMsgQ& operator=(const KzoMsgQ&) = delete;

    // Takes ownership of msg, which must not be null. Blocks while capacity
    // messages are waiting.
    void sendMsg(std::unique_ptr<KzoMsg> msg);
    // Messages sent but not yet taken by the worker (approximate while it runs).
    int getNumWaiting() const { return m_numWaiting.load(); }
    int getCapacity() const { return static_cast<int>(m_ring.size()); }

protected:
    KzoMsgQ(int capacity, KzoThread::PriorityType priority);
    ~KzoMsgQ();

    // Tells the worker to take no further message once the current one is done,
    // without waiting for it. The destructor asks the same (asking twice is
    // harmless); a derived queue calls it first in its own destructor when it
    // must act between the request and the wait, before its own members go.
    void requestStop();

private:
    void run(KzoThread::PriorityType priority);
    std::unique_ptr<KzoMsg> takeHead();

    // Empty slots hold null; a message is owned by its slot until the worker
    // takes it or the destructor drops it.
    std::vector<std::unique_ptr<KzoMsg>> m_ring;
    std::size_t m_head = 0;
    std::size_t m_tail = 0;
    std::mutex m_lock;
    CountingSemaphore m_waitingMsgs{0};
    CountingSemaphore m_freeSlots;
    std::atomic<int> m_numWaiting{0};
    std::atomic<bool> m_stop{false};
    std::thread m_worker;
};

} // namespace corvala::kzoos
