/*
 * Turns load and delete requests into messages on a private queue, so the image store is worked on
 * only by that queue's thread. Each message holds references to the store and, for loads, to the
 * notify queue and the actor, and its process call runs the matching store method on that thread.
 */
#include "engine/render/ImageIo.h"

#include "engine/render/ImageStore.h"
#include "engine/script/ActorImage.h"
#include "kzoos/KzoMsg.h"
#include "kzoos/KzoMsgQ.h"

namespace corvala::render {

class ImageIoMsgQ final : public kzoos::KzoMsgQ {
public:
    ImageIoMsgQ() : KzoMsgQ(ImageIo::queueCapacity, kzoos::KzoThread::Lowest) {}
};

namespace {

class LoadImageMsg final : public kzoos::KzoMsg {
public:
    LoadImageMsg(ImageLoadedQueue& notify, const script::ImageActor& actor, unsigned id, ImageStore& store)
        : m_notify(notify), m_actor(actor), m_id(id), m_store(store)
    {
    }
    void process() override { m_store.load(m_actor, m_id, m_notify); }

private:
    ImageLoadedQueue& m_notify;
    const script::ImageActor& m_actor;
    unsigned m_id;
    ImageStore& m_store;
};

class DeleteImageMsg final : public kzoos::KzoMsg {
public:
    DeleteImageMsg(script::ActorImage* image, ImageStore& store) : m_image(image), m_store(store) {}
    void process() override { m_store.remove(m_image); }

private:
    script::ActorImage* m_image;
    ImageStore& m_store;
};

} // namespace

ImageIo::ImageIo(ImageLoadedQueue& notify, const script::ImageLoader& loader)
    : m_notify(notify), m_store(std::make_unique<ImageStore>(loader)), m_queue(std::make_unique<ImageIoMsgQ>())
{
}

ImageIo::~ImageIo()
{
    // The queue goes first because its messages and worker use the store, which must still exist
    // until the worker has ended; resetting them here keeps that order whatever order the members
    // are declared in.
    m_queue.reset();
    m_store.reset();
}

void ImageIo::loadImage(const script::ImageActor& actor, unsigned id)
{
    m_queue->sendMsg(std::make_unique<LoadImageMsg>(m_notify, actor, id, *m_store));
}

void ImageIo::deleteImage(script::ActorImage* image)
{
    m_queue->sendMsg(std::make_unique<DeleteImageMsg>(image, *m_store));
}

} // namespace corvala::render
