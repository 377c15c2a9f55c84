#pragma once

#include <memory>

namespace corvala::script {
class ActorImage;
class ImageActor;
class ImageLoader;
} // namespace corvala::script

namespace corvala::render {

class ImageLoadedQueue;
class ImageStore;
class ImageIoMsgQ;

// Asynchronous picture loading: requests go through a bounded queue of 100
// messages to one worker thread at the lowest priority, which decodes with the
// loader and posts each result to the notify queue. Only one picture is decoded
// at a time. Requests come from the UI thread; a full queue blocks it until the
// worker takes the next message.
class ImageIo {
public:
    static constexpr int queueCapacity = 100;

    ImageIo(ImageLoadedQueue& notify, const script::ImageLoader& loader);
    // Stops the worker (the picture being decoded is finished, waiting requests
    // are dropped), then deletes every picture the store still holds.
    ~ImageIo();
    ImageIo(const ImageIo&) = delete;
    ImageIo& operator=(const ImageIo&) = delete;

    // The actor must outlive the show; id comes back with the result.
    void loadImage(const script::ImageActor& actor, unsigned id);
    void deleteImage(script::ActorImage* image);

private:
    ImageLoadedQueue& m_notify;
    std::unique_ptr<ImageStore> m_store;
    std::unique_ptr<ImageIoMsgQ> m_queue;
};

} // namespace corvala::render
