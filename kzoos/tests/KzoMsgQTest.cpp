#include "kzoos/KzoMsgQ.h"
#include "kzoos/KzoMsg.h"
#include "kzoos/KzoThread.h"
#include "kzoos/tests/ThreadPriorityProbe.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace corvala::kzoos {
namespace {

using namespace std::chrono_literals;

// onStopRequested runs on the destroying thread once the worker has been told
// to stop and before the queue waits for it, so a test can act at that moment.
class TestQueue final : public KzoMsgQ {
public:
    TestQueue(int capacity, KzoThread::PriorityType priority, std::function<void()> onStopRequested = {})
        : KzoMsgQ(capacity, priority), m_onStopRequested(std::move(onStopRequested))
    {
    }
    ~TestQueue()
    {
        requestStop();
        if (m_onStopRequested) {
            m_onStopRequested();
        }
    }

private:
    std::function<void()> m_onStopRequested;
};

// What the messages of one test saw, shared with the test body.
struct Journal {
    std::mutex lock;
    std::vector<int> processed;
    std::vector<int> dropped;
    std::vector<int> destroyed;
    std::vector<int> urgencies; // the worker's priority at each message
    std::thread::id workerId;
};

class RecordMsg final : public KzoMsg {
public:
    RecordMsg(Journal& journal, int n, std::shared_future<void> gate = {})
        : m_journal(journal), m_n(n), m_gate(std::move(gate))
    {
    }
    ~RecordMsg() override
    {
        std::lock_guard guard(m_journal.lock);
        m_journal.destroyed.push_back(m_n);
    }
    void process() override
    {
        if (m_gate.valid()) {
            m_gate.wait();
        }
        std::lock_guard guard(m_journal.lock);
        m_journal.processed.push_back(m_n);
        m_journal.workerId = std::this_thread::get_id();
        m_journal.urgencies.push_back(probe::currentThreadUrgency());
    }

protected:
    void onDrop() override
    {
        {
            std::lock_guard guard(m_journal.lock);
            m_journal.dropped.push_back(m_n);
        }
        KzoMsg::onDrop();
    }

private:
    Journal& m_journal;
    int m_n;
    std::shared_future<void> m_gate;
};

// Waits (generously) until the worker has taken every message sent so far.
void waitUntilTaken(const KzoMsgQ& queue)
{
    for (int i = 0; i < 2000 && queue.getNumWaiting() > 0; ++i) {
        std::this_thread::sleep_for(5ms);
    }
}

TEST(KzoMsgQTest, HandlesMessagesInOrderOnALoweredWorker)
{
    Journal journal;
    {
        TestQueue queue(100, KzoThread::Lowest);
        for (int i = 0; i < 250; ++i) { // more than the capacity: the sender waits for slots
            queue.sendMsg(std::make_unique<RecordMsg>(journal, i));
        }
        waitUntilTaken(queue);
    }
    std::vector<int> expected;
    for (int i = 0; i < 250; ++i) {
        expected.push_back(i);
    }
    EXPECT_EQ(journal.processed, expected);
    EXPECT_EQ(journal.dropped, expected) << "every handled message is released after its work";
    EXPECT_EQ(journal.destroyed, expected) << "and the queue deletes it then";
    EXPECT_NE(journal.workerId, std::this_thread::get_id());
    ASSERT_FALSE(journal.urgencies.empty());
    // The worker lowers its own priority; the sending thread keeps its own.
    if (probe::currentThreadUrgency() > probe::urgencyOf(KzoThread::Lowest)) {
        EXPECT_EQ(journal.urgencies.front(), probe::urgencyOf(KzoThread::Lowest));
    }
}

TEST(KzoMsgQTest, SenderBlocksWhileTheRingIsFull)
{
    Journal journal;
    std::promise<void> open;
    const std::shared_future<void> gate = open.get_future().share();
    TestQueue queue(2, KzoThread::Normal);
    queue.sendMsg(std::make_unique<RecordMsg>(journal, 0, gate)); // taken by the worker, which then waits at the gate
    waitUntilTaken(queue);
    queue.sendMsg(std::make_unique<RecordMsg>(journal, 1));
    queue.sendMsg(std::make_unique<RecordMsg>(journal, 2)); // the ring of two is now full

    std::atomic<bool> sent{false};
    std::thread sender([&] {
        queue.sendMsg(std::make_unique<RecordMsg>(journal, 3));
        sent = true;
    });
    // The sender counts its message as waiting before it waits for room: once it
    // does, only the gate can let it through.
    for (int i = 0; i < 2000 && queue.getNumWaiting() < 3; ++i) {
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_EQ(queue.getNumWaiting(), 3);
    EXPECT_FALSE(sent.load()) << "a full ring must hold the sender back";
    open.set_value();
    sender.join();
    EXPECT_TRUE(sent.load());
    waitUntilTaken(queue);
}

TEST(KzoMsgQTest, DestructionFinishesTheCurrentMessageAndDropsTheRest)
{
    Journal journal;
    std::promise<void> open;
    const std::shared_future<void> gate = open.get_future().share();
    // Message 0 holds the worker until the destruction has told it to stop.
    auto queue = std::make_unique<TestQueue>(100, KzoThread::Normal, [&] { open.set_value(); });
    queue->sendMsg(std::make_unique<RecordMsg>(journal, 0, gate));
    waitUntilTaken(*queue);
    for (int i = 1; i <= 5; ++i) {
        queue->sendMsg(std::make_unique<RecordMsg>(journal, i));
    }
    queue.reset(); // waits for message 0, then drops 1..5 unhandled
    EXPECT_EQ(journal.processed, std::vector<int>{0});
    EXPECT_EQ(journal.dropped, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(journal.destroyed, journal.dropped) << "dropped messages are deleted too";
}

TEST(KzoMsgQTest, AnIdleQueueShutsDownAtOnce)
{
    Journal journal;
    {
        TestQueue queue(100, KzoThread::Lowest);
    }
    EXPECT_TRUE(journal.processed.empty());
}

} // namespace
} // namespace corvala::kzoos
