/*
 * Hands the compiler the prebuilt actor list: its count as the image count, and each actor by
 * index.
 */
#include "saver/ArchiveShowCompiler.h"

#include "saver/ShowActorList.h"

namespace corvala::saver {

int ArchiveShowCompiler::getNumImages() const
{
    return m_actors.getCount();
}

script::ImageActor* ArchiveShowCompiler::createImageActor(int index)
{
    return m_actors.getAt(index);
}

} // namespace corvala::saver
