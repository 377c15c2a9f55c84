#pragma once

#include <memory>
#include <vector>

namespace corvala::script {
class ActorImage;
class ImageActor;
class ImageLoader;
} // namespace corvala::script

namespace corvala::render {

class ImageLoadedQueue;

// The worker side of image loading: it asks the loader (the camera) for each
// picture and owns every picture it made until it is deleted or the show ends.
// Touched only by the worker thread, and by its owner once the worker has ended.
class ImageStore {
public:
    explicit ImageStore(const script::ImageLoader& loader) : m_loader(loader) {}
    ~ImageStore();
    ImageStore(const ImageStore&) = delete;
    ImageStore& operator=(const ImageStore&) = delete;

    // Loads the actor's picture and posts it (or null, when it cannot be made).
    void load(const script::ImageActor& actor, unsigned id, ImageLoadedQueue& notify);
    // Deletes a picture this store made; anything else is ignored.
    void remove(script::ActorImage* image);
    int getNumImages() const { return static_cast<int>(m_images.size()); }

private:
    const script::ImageLoader& m_loader;
    std::vector<std::unique_ptr<script::ActorImage>> m_images;
};

} // namespace corvala::render
