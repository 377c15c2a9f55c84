// What a channel on DirectShow costs the player's UI thread, measured under
// Wine (see docs/benchmarks.md for how it is run):
//
//   start   from the executeFrame that starts a WAV until its graph is running,
//           and the part of it spent inside executeFrame (the part that holds
//           up the animation), over repeated starts of a looping channel;
//   cpu     the process's processor time while a long WAV plays and the
//           channel is stepped every 10 ms, as a share of one core.
//
// Prints one line per figure; measures, asserts nothing.

#include "engine/audio/ChannelPlayer.h"
#include "engine/audio/Sequence.h"
#include "engine/audio/Track.h"
#include "engine/audio/tests/SoundFiles.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using namespace corvala::audio;

namespace {

double milliseconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

double processSeconds()
{
    FILETIME created, exited, kernel, user;
    ::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user);
    const auto seconds = [](FILETIME t) {
        return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e7;
    };
    return seconds(kernel) + seconds(user);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

} // namespace

int main()
{
    fixtures::writeSineWav("bench-short.wav", 2s, 2, 44100);
    fixtures::writeSineWav("bench-long.wav", 30s, 2, 44100);

    Sequence looping;
    looping.setLooping(true);
    looping.addTrack(std::make_unique<Track>(corvala::base::ResourceLocation("bench-short.wav")));
    if (!looping.getPlayer()) {
        std::printf("no sound output\n");
        return 1;
    }
    std::vector<double> starts;
    std::vector<double> blocking;
    looping.executeFrame();
    looping.getPlayer()->waitUntilPlaying(10s);
    for (int i = 0; i < 20; ++i) {
        looping.onTrackComplete();
        looping.executeFrame(); // past the last item
        const auto start = std::chrono::steady_clock::now();
        looping.executeFrame(); // rewinds and starts the file again
        const auto returned = std::chrono::steady_clock::now();
        if (!looping.getPlayer()->waitUntilPlaying(10s)) {
            std::printf("the file did not start\n");
            return 1;
        }
        const auto playing = std::chrono::steady_clock::now();
        starts.push_back(milliseconds(playing - start));
        blocking.push_back(milliseconds(returned - start));
    }
    looping.reset();
    std::printf("start: median %.1f ms until running, %.1f ms of it inside executeFrame (20 starts)\n", median(starts),
                median(blocking));

    Sequence sequence;
    sequence.addTrack(std::make_unique<Track>(corvala::base::ResourceLocation("bench-long.wav")));
    sequence.executeFrame();
    sequence.getPlayer()->waitUntilPlaying(10s);
    std::this_thread::sleep_for(1s);
    const double cpuBefore = processSeconds();
    const auto wallBefore = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - wallBefore < 10s) {
        sequence.executeFrame();
        std::this_thread::sleep_for(10ms);
    }
    const double cpu = processSeconds() - cpuBefore;
    const double wall = milliseconds(std::chrono::steady_clock::now() - wallBefore) / 1000.0;
    std::printf("cpu: %.1f %% of one core while a 44.1 kHz stereo WAV plays (10 s)\n", 100.0 * cpu / wall);
    return 0;
}
