#include "engine/audio/GstRef.h"
#include "engine/audio/Sequence.h"
#include "engine/audio/Track.h"

// The Windows player built without its sound layer (CORVALA_WINDOWS_AUDIO off):
// a show's channels are read from the archive as always, but every sequence is
// silent and ends at once, as a channel whose audio cannot play does on Linux.
// Nothing of GStreamer exists here, so no pipeline is ever made.

namespace corvala::audio {

void GstObjectUnref::operator()(void*) const {}

Track::Track(const base::ResourceLocation& location) : m_location(location) {}

Sequence::Sequence()
{
    m_audioDisabled = true;
}

Sequence::~Sequence() = default;

void Sequence::addTrack(std::unique_ptr<Track> track)
{
    m_items.push_back(Item{nullptr, std::move(track)});
}

void Sequence::addDelay(std::chrono::milliseconds) {}

void Sequence::setVolume(long) {}

bool Sequence::executeFrame()
{
    return false;
}

void Sequence::reset()
{
    m_currentItem = 0;
}

} // namespace corvala::audio
