#pragma once

namespace corvala::script {

class ActorImage;
class ImageActor;

// Turns actors into drawable pictures; installed process-wide with
// ImageActor::setImageLoader by the renderer. Not owned by the engine, and never
// destroyed through this interface.
class ImageLoader {
public:
    // A new picture for the actor, owned by the caller, or null when none can be made.
    virtual ActorImage* loadImage(const ImageActor& actor) const = 0;
    // The actor with this image id no longer needs its picture.
    virtual void releaseImage(unsigned id) = 0;

protected:
    ~ImageLoader() = default;
};

} // namespace corvala::script
