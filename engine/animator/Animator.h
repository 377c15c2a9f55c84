#pragma once

#include "engine/animator/MillisecondClock.h"

#include <cstdint>

namespace corvala::audio {
class AudioMixer;
}
namespace corvala::render {
class Camera;
}

namespace corvala::script {
class Stage;
}

namespace corvala::animator {

// The show's clock. The host calls step() far more often than the frame rate;
// each call works out from the millisecond clock how many show frames are due,
// runs that many stage frames, renders once if any ran, and lets the audio mixer
// do its per-call work. When drawing is slow, frames run without being drawn, so
// the show keeps wall-clock pace. Nothing here sleeps or waits: the host asks
// how long until the next frame is due and waits that long, so that a frame
// that took long to draw does not push the next one later still.
class Animator {
public:
    Animator(script::Stage& stage, render::Camera& camera, audio::AudioMixer& mixer,
             MillisecondClock clock = steadyMilliseconds);
    ~Animator();
    Animator(const Animator&) = delete;
    Animator& operator=(const Animator&) = delete;

    // Without a frame rate no frame is ever due.
    void setFramesPerSec(int fps) { m_framesPerMs = fps * 0.001; }
    // Makes the camera ready and restarts the clock from frame 0.
    void init();
    // True once every actor's program has ended.
    bool step();
    void uninit(bool stopAudio);

    // Milliseconds from now until the next show frame is due: 0 when one is due
    // already, at most the given cap (also the answer without a frame rate or
    // before the first step), so the host still calls step for the audio.
    int getMillisecondsToNextFrame(int cap) const;

    script::Stage& getStage() const { return m_stage; }
    render::Camera& getCamera() const { return m_camera; }
    int getFramesDone() const { return m_framesDone; }

private:
    script::Stage& m_stage;
    render::Camera& m_camera;
    audio::AudioMixer& m_mixer;
    MillisecondClock m_clock;
    std::uint32_t m_startTime = 0;
    int m_framesDone = 0;
    double m_framesPerMs = 0.0;
    bool m_restartClock = true;
    bool m_showReady = false;
};

} // namespace corvala::animator
