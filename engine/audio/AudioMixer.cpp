#include "engine/audio/AudioMixer.h"

#include "engine/audio/Sequence.h"

namespace corvala::audio {

// GStreamer starts with the first channel that has a file to play (see
// Sequence::addTrack), so that a show without sound never starts it.
AudioMixer::AudioMixer() = default;
AudioMixer::~AudioMixer() = default;

void AudioMixer::addSequence(std::unique_ptr<Sequence> sequence)
{
    m_sequences.push_back(std::move(sequence));
}

bool AudioMixer::executeFrame()
{
    bool active = false;
    for (auto& sequence : m_sequences)
        active = sequence->executeFrame() || active;
    return active;
}

void AudioMixer::reset()
{
    for (auto& sequence : m_sequences)
        sequence->reset();
}

void AudioMixer::setVolume(long volume)
{
    for (auto& sequence : m_sequences)
        sequence->setVolume(volume);
}

void AudioMixer::removeAllSequences()
{
    reset();
    m_sequences.clear();
}

} // namespace corvala::audio
