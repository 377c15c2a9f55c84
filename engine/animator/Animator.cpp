#include "engine/animator/Animator.h"

#include "engine/audio/AudioMixer.h"
#include "engine/render/Camera.h"
#include "engine/script/Stage.h"
#include "engine/script/Truncate.h"

#include <algorithm>
#include <cmath>

namespace corvala::animator {

using script::Stage;

Animator::Animator(Stage& stage, render::Camera& camera, audio::AudioMixer& mixer, MillisecondClock clock)
    : m_stage(stage), m_camera(camera), m_mixer(mixer), m_clock(std::move(clock))
{
}

Animator::~Animator()
{
    uninit(true);
}

void Animator::init()
{
    m_camera.preShow();
    m_showReady = true;
    m_framesDone = 0;
    m_restartClock = true;
}

bool Animator::step()
{
    const std::uint32_t now = m_clock();
    if (m_restartClock) {
        m_startTime = now;
        m_restartClock = false;
    }
    const std::uint32_t elapsed = now - m_startTime; // right across one wrap
    const int target = script::truncToInt(elapsed * m_framesPerMs);
    bool ended = false;
    // A target below the frames already run (the frame rate was lowered during
    // play) runs nothing until the clock catches up: frames never run backwards.
    if (target > m_framesDone) {
        for (int due = target - m_framesDone; due > 0; --due) {
            ended = m_stage.updateFrame(0);
        }
        m_camera.renderFrame();
        m_framesDone = target;
    }
    m_mixer.executeFrame();
    return ended;
}

int Animator::getMillisecondsToNextFrame(int cap) const
{
    if (m_restartClock || m_framesPerMs <= 0.0) {
        return cap;
    }
    const std::uint32_t elapsed = m_clock() - m_startTime;
    // The first whole millisecond at which step's truncation reaches the next frame.
    const double due = std::ceil(static_cast<double>(m_framesDone + 1) / m_framesPerMs);
    const double wait = due - static_cast<double>(elapsed);
    return static_cast<int>(std::clamp(wait, 0.0, static_cast<double>(cap)));
}

void Animator::uninit(bool stopAudio)
{
    if (stopAudio) {
        m_mixer.removeAllSequences();
    }
    // The camera's show resources are released once, however often uninit runs
    // (the destructor calls it again after the host did).
    if (m_showReady) {
        m_camera.postShow();
        m_showReady = false;
    }
}

} // namespace corvala::animator
