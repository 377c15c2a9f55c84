/*
 * Decodes each actor's picture through the base camera, then has the mapped archive drop the pages
 * that held that picture's encoded bytes, so that decoded pictures do not leave their encoded
 * bytes held in memory.
 */
#include "saver/MappedArchiveCamera.h"

#include "engine/script/ImageActor.h"
#include "saver/MappedFile.h"

namespace corvala::saver {

MappedArchiveCamera::MappedArchiveCamera(const script::Stage& stage, int border, int windowed,
                                         const MappedFile& archive)
    : D3DScreenCamera(stage, border, windowed), m_archive(archive)
{
}

script::ActorImage* MappedArchiveCamera::loadImage(const script::ImageActor& actor) const
{
    script::ActorImage* image = D3DScreenCamera::loadImage(actor);
    // This must come after the base call, which reads these bytes; if they touch the pages again
    // later, the pages are read back from the file.
    m_archive.releasePages(actor.getImageData(), static_cast<std::size_t>(actor.getImageDataSize()));
    return image;
}

} // namespace corvala::saver
