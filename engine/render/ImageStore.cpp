/*
 * Keeps each picture the loader makes in an owning list, hands a plain pointer to it through the
 * notify queue, and destroys it when remove is given that same pointer.
 */
#include "engine/render/ImageStore.h"

#include "engine/render/ImageLoadedQueue.h"
#include "engine/script/ActorImage.h"
#include "engine/script/ImageActor.h"
#include "engine/script/ImageLoader.h"

#include <algorithm>

namespace corvala::render {

ImageStore::~ImageStore() = default;

void ImageStore::load(const script::ImageActor& actor, unsigned id, ImageLoadedQueue& notify)
{
    std::unique_ptr<script::ActorImage> image(m_loader.loadImage(actor));
    // Taken before the move, which empties image; a failed load still posts, with null, so the
    // requester learns of it.
    script::ActorImage* posted = image.get();
    if (image) {
        m_images.push_back(std::move(image));
    }
    notify.post(ImageLoadedQueue::Result{id, posted});
}

void ImageStore::remove(script::ActorImage* image)
{
    // Linear search by address; a pointer the store never made finds nothing and is ignored.
    auto it = std::find_if(m_images.begin(), m_images.end(), [image](const auto& p) { return p.get() == image; });
    if (it != m_images.end()) {
        m_images.erase(it);
    }
}

} // namespace corvala::render
