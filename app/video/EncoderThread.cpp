/*
 * Runs one encoding thread that takes queued frames and pushes them into a VideoWriter, while the
 * drawing thread borrows buffers from the free list and queues items. A single mutex guards the
 * free list, the queue, the two ending flags and the error. A single condition variable wakes both
 * sides on every change. The first failed push records an error; the worker then stops, and later
 * waiting calls return that error. finish drains the queue before finishing the writer, while the
 * destructor abandons whatever is queued.
 */
#include "app/video/EncoderThread.h"

#include "app/video/VideoWriter.h"

namespace corvala::video {

namespace {

// Frames handed over and not yet pushed: enough to ride out a slow frame on
// either side, few enough that the progress shown is the encoder's.
constexpr std::size_t maxWaitingFrames = 8;

} // namespace

EncoderThread::EncoderThread(VideoWriter& writer, int buffers)
    : m_writer(writer), m_buffers(static_cast<std::size_t>(buffers))
{
    // The buffers are sized here only, so pointers to them stay valid for the object's life.
    for (render::PixelBuffer& buffer : m_buffers) {
        m_free.push_back(&buffer);
    }
    // The thread starts last, once the free list is filled, because run reads the shared members.
    m_thread = std::thread([this] { run(); });
}

EncoderThread::~EncoderThread()
{
    stop(Ending::Abandon);
}

void EncoderThread::stop(Ending how)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_ending = true;
        // Both flags are set under the lock so the worker sees them once the notify wakes it.
        m_abandoned = how == Ending::Abandon;
    }
    m_changed.notify_all();
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

base::Result<render::PixelBuffer*> EncoderThread::freeBuffer()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // It also wakes on an error; otherwise a drawing thread could wait forever for a buffer the
    // stopped worker will never return.
    m_changed.wait(lock, [this] { return !m_free.empty() || m_error; });
    if (m_error) {
        return *m_error;
    }
    render::PixelBuffer* buffer = m_free.back();
    m_free.pop_back();
    return buffer;
}

void EncoderThread::addFrame(render::PixelBuffer* frame, render::RowOrder order, std::vector<std::int16_t> sound)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // There is no wait for room here. Each queued frame holds a buffer, so the number of
        // buffers already bounds these items.
        m_items.push_back({frame, order, std::move(sound)});
    }
    m_changed.notify_all();
}

base::Result<void> EncoderThread::repeatFrame(std::vector<std::int16_t> sound)
{
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // Repeats hold no buffer, so the cap of maxWaitingFrames is what bounds them.
        m_changed.wait(lock, [this] { return m_items.size() < maxWaitingFrames || m_error; });
        if (m_error) {
            return *m_error;
        }
        m_items.push_back({nullptr, render::RowOrder::TopFirst, std::move(sound)});
    }
    m_changed.notify_all();
    return {};
}

base::Result<void> EncoderThread::finish()
{
    stop(Ending::Drain);
    // It is read without the lock because stop has joined the worker and no other thread can write
    // it.
    if (m_error) {
        return *m_error;
    }
    return m_writer.finish();
}

void EncoderThread::run()
{
    for (;;) {
        Item item;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_changed.wait(lock, [this] { return !m_items.empty() || m_ending; });
            // Finishing, whatever is still queued is pushed first; abandoned, the
            // file is dropped anyway.
            if (m_items.empty() || m_error || m_abandoned) {
                return;
            }
            item = std::move(m_items.front());
            m_items.pop_front();
        }
        // The writer is called outside the lock, so the drawing thread can take buffers and queue
        // frames while this one encodes.
        base::Result<void> pushed = item.frame != nullptr ? m_writer.addFrame(*item.frame, item.order, item.sound)
                                                          : m_writer.repeatFrame(item.sound);
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            if (item.frame != nullptr) {
                // The buffer returns to the free list only after the writer is done with it.
                m_free.push_back(item.frame);
            }
            if (!pushed) {
                m_error = pushed.error();
            }
        }
        // Wakes freeBuffer and repeatFrame waiters, for a returned buffer, a shorter queue or an
        // error.
        m_changed.notify_all();
    }
}

} // namespace corvala::video
