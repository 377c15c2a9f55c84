// Throughput of the script machine in the shape the show compiler emits.
//
// StageFrames: 1,000 actors, each running a counted loop that per pass reads a
// local, multiplies it, stores it back and waits one frame (get/push/mult/set/
// frame), stepped through Stage::updateFrame. Reported as actor-frames per second.
//
// PushPool: takes 100,000 push opcodes from the pool and gives them back.

#include "engine/script/ImageActor.h"
#include "engine/script/OpCodes.h"
#include "engine/script/ScriptThread.h"
#include "engine/script/Stage.h"
#include "engine/script/ThreadRuntimeEnv.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace corvala::script {
namespace {

void addLoopProgram(ScriptThread& thread)
{
    // v = 1.0; loop: v = v * 1.0001; frame; goto loop
    thread.add(*PushOpCode::newOpCode(1.0f));
    thread.add(*PushOpCode::newOpCode("v"));
    thread.add(*SetValueOpCode::newOpCode());
    const int loop = thread.getNumOpCodes();
    thread.add(*PushOpCode::newOpCode("v"));
    thread.add(*GetValueOpCode::newOpCode());
    thread.add(*PushOpCode::newOpCode(1.0001f));
    thread.add(*MultOpCode::newOpCode());
    thread.add(*PushOpCode::newOpCode("v"));
    thread.add(*SetValueOpCode::newOpCode());
    thread.add(*FrameOpCode::newOpCode());
    thread.add(*PushOpCode::newOpCode(loop));
    thread.add(*GotoOpCode::newOpCode());
}

void addLongWait(ScriptThread& thread)
{
    thread.add(*FrameOpCode::newOpCode(1 << 30));
}

// Steps a stage of state.range(0) actors whose programs the writer makes, and
// reports actor-frames per second.
void runStage(benchmark::State& state, void (*writeProgram)(ScriptThread&))
{
    const int numActors = static_cast<int>(state.range(0));
    ThreadRuntimeEnv env;
    Stage stage;
    std::vector<std::unique_ptr<ImageActor>> actors;
    for (int i = 0; i < numActors; ++i) {
        actors.push_back(std::make_unique<ImageActor>(*env.newScriptThread()));
        writeProgram(actors.back()->getScriptThread());
        stage.addActor(actors.back().get());
    }
    int frame = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(stage.updateFrame(++frame));
    }
    state.counters["actor_frames_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * numActors, benchmark::Counter::kIsRate);
    stage.removeAllActors();
    actors.clear();
}

void StageFrames(benchmark::State& state)
{
    runStage(state, addLoopProgram);
}
BENCHMARK(StageFrames)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A waiting actor: the common case in a compiled show, where most pictures sit in
// a long frame wait for their turn.
void WaitingActorFrames(benchmark::State& state)
{
    runStage(state, addLongWait);
}
BENCHMARK(WaitingActorFrames)->Arg(1000)->Unit(benchmark::kMicrosecond);

void PushPool(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    std::vector<ScriptOpCode*> taken;
    taken.reserve(static_cast<std::size_t>(count));
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            taken.push_back(PushOpCode::newOpCode(i));
        }
        for (ScriptOpCode* op : taken) {
            op->deleteThis();
        }
        taken.clear();
    }
    state.counters["ops_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate);
}
BENCHMARK(PushPool)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace corvala::script

BENCHMARK_MAIN();
