#pragma once

#include "engine/render/D3DScreenCamera.h"

namespace corvala::saver {

class MappedFile;

// The player's camera: its pictures are decoded from the archive mapped from the
// program's own file, and each picture's pages are handed back as soon as it is
// decoded (see MappedFile), so that playing through a big show does not keep
// every picture it showed in memory.
class MappedArchiveCamera final : public render::D3DScreenCamera {
public:
    MappedArchiveCamera(const script::Stage& stage, int border, int windowed, const MappedFile& archive);

    // On the image worker, as the base class's.
    script::ActorImage* loadImage(const script::ImageActor& actor) const override;

private:
    const MappedFile& m_archive;
};

} // namespace corvala::saver
