// The two costs the audio mixer puts on the animator's UI thread.
//
// ExecuteFrameWhilePlaying: Sequence::executeFrame while a long WAV plays in real
// time: the step the animator pays on every frame (a look at the bus and at the
// current track).
//
// StartTrack: a looping channel of one local MP3 coming round again, from the
// executeFrame that starts the file until the pipeline is playing it (decoders
// plugged, first samples at the output). Reported as the wall time of the whole
// start; "blocking_ms" is the part spent inside executeFrame, the only part that
// holds up the animation.
//
// Both play into "fakesink sync=true" unless CORVALA_AUDIO_SINK says otherwise.

#include "engine/audio/ChannelPlayer.h"
#include "engine/audio/Sequence.h"
#include "engine/audio/Track.h"
#include "engine/audio/tests/AudioTestFiles.h"

#include <benchmark/benchmark.h>
#include <gst/gst.h>

#include <cstdlib>

namespace corvala::audio {
namespace {

using namespace std::chrono_literals;
using namespace fixtures;

bool waitUntilPlaying(Sequence& sequence)
{
    return sequence.getPlayer() && sequence.getPlayer()->waitUntilPlaying(10s);
}

void ExecuteFrameWhilePlaying(benchmark::State& state)
{
    TempDir dir;
    const std::string file = dir.file("long.wav");
    writeSineWav(file, 60s, 2, 16000);
    Sequence sequence;
    sequence.addTrack(std::make_unique<Track>(base::ResourceLocation(file)));
    sequence.executeFrame();
    if (!waitUntilPlaying(sequence)) {
        state.SkipWithError("the file did not start");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(sequence.executeFrame());
    if (sequence.getCurrentItem() != 0)
        state.SkipWithError("the file ended during the measurement");
}
BENCHMARK(ExecuteFrameWhilePlaying);

void StartTrack(benchmark::State& state)
{
    TempDir dir;
    const std::string file = dir.file("tone.mp3");
    if (!encodeSine(file, "lamemp3enc", 2s)) {
        state.SkipWithError("cannot make the MP3 (lamemp3enc missing?)");
        return;
    }
    Sequence sequence;
    sequence.setLooping(true);
    sequence.addTrack(std::make_unique<Track>(base::ResourceLocation(file)));
    sequence.executeFrame();
    if (!waitUntilPlaying(sequence)) {
        state.SkipWithError("the file did not start");
        return;
    }

    double blocking = 0;
    for (auto _ : state) {
        // The file ends; the next step reports it and moves past the last item.
        sequence.onTrackComplete();
        sequence.executeFrame();
        const auto start = std::chrono::steady_clock::now();
        sequence.executeFrame(); // rewinds and starts the file again
        const auto started = std::chrono::steady_clock::now();
        if (!waitUntilPlaying(sequence)) {
            state.SkipWithError("the file did not start");
            return;
        }
        const auto playing = std::chrono::steady_clock::now();
        blocking += std::chrono::duration<double, std::milli>(started - start).count();
        state.SetIterationTime(std::chrono::duration<double>(playing - start).count());
    }
    state.counters["blocking_ms"] = benchmark::Counter(blocking, benchmark::Counter::kAvgIterations);
}
BENCHMARK(StartTrack)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

} // namespace
} // namespace corvala::audio

int main(int argc, char** argv)
{
    setenv("CORVALA_AUDIO_SINK", "fakesink sync=true", 0);
    gst_init(nullptr, nullptr);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
