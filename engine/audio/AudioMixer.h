#pragma once

#include <memory>
#include <vector>

namespace corvala::audio {

class Sequence;

// The show's audio: its channels, each a Sequence the mixer owns once added. The
// animator advances the mixer once per step on the UI thread; see Sequence for
// how a channel plays.
class AudioMixer {
public:
    AudioMixer();
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    void addSequence(std::unique_ptr<Sequence> sequence);
    // Advances every channel by one step, in order; true while any of them still
    // has something to play (the animator may ignore it).
    bool executeFrame();
    // Every channel back to its first item, silent until the next step.
    void reset();
    // Applies at once to every channel's current file.
    void setVolume(long volume);
    // Stops all sound at once and deletes every channel.
    void removeAllSequences();
    int getNumSequences() const { return static_cast<int>(m_sequences.size()); }

private:
    std::vector<std::unique_ptr<Sequence>> m_sequences;
};

} // namespace corvala::audio
