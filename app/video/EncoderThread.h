#pragma once

#include "base/Result.h"
#include "engine/render/PixelBuffer.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace corvala::video {

class VideoWriter;

// The hand-over between the thread that draws a video's frames and the one that
// converts and encodes them, so that drawing frame N + 1 (on a software
// renderer, most of a video's time) runs beside the conversion and encoding of
// frame N instead of after it.
//
// The drawing thread takes a free buffer from a small ring, reads the frame
// into it (in GL's row order: the conversion turns it upright) and hands it
// over; the encoding thread converts it, gives the buffer back to the ring and
// pushes the frame into the writer. A frame equal to the last one is handed
// over as a repeat, with no pixels at all. The ring's size bounds the memory
// (8 MB a buffer at 1920 x 1080) and a short queue the frames waiting: a
// drawing thread that gets ahead waits for a buffer or for room. Frames and sound reach the writer in the order they
// were handed over. The first error of the encoding side stops it; every later call returns it.
class EncoderThread {
public:
    EncoderThread(VideoWriter& writer, int buffers);
    // Stops the encoding thread without finishing the video.
    ~EncoderThread();
    EncoderThread(const EncoderThread&) = delete;
    EncoderThread& operator=(const EncoderThread&) = delete;

    // A buffer to read the next frame into, waiting until one is free; an error
    // once the encoding side has failed.
    base::Result<render::PixelBuffer*> freeBuffer();
    // The next frame, read into a buffer from freeBuffer, with its sound.
    void addFrame(render::PixelBuffer* frame, render::RowOrder order, std::vector<std::int16_t> sound);
    // The next frame, the same as the last one, with its sound; waits while the
    // queue is full, and an error once the encoding side has failed.
    base::Result<void> repeatFrame(std::vector<std::int16_t> sound);
    // Waits until every frame handed over has been pushed, ends the thread and
    // finishes the video; the first error on the way.
    base::Result<void> finish();

private:
    struct Item {
        render::PixelBuffer* frame = nullptr; // null: repeat the last frame
        render::RowOrder order = render::RowOrder::TopFirst;
        std::vector<std::int16_t> sound;
    };
    void run();
    enum class Ending { Drain, Abandon };
    void stop(Ending how);

    VideoWriter& m_writer;
    std::vector<render::PixelBuffer> m_buffers;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<render::PixelBuffer*> m_free;
    std::deque<Item> m_items;
    bool m_ending = false;
    bool m_abandoned = false;
    std::optional<base::Error> m_error;
    std::thread m_thread;
};

} // namespace corvala::video
