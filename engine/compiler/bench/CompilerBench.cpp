// The show compiler's cost and the cost of playing what it compiles.
//
// Compile: 10,000 pictures with a style that enables three effects in each
// direction, compiled to completion (the actors are destroyed between runs).
// Reports time per picture and opcodes per picture.
//
// Play: a compiled show of 1,000 pictures stepped frame by frame, as the
// animator does; reports stage frames per second.

#include "engine/compiler/ListShowCompiler.h"
#include "engine/script/ImageActor.h"
#include "engine/script/PushOpCode.h"
#include "engine/script/ScriptThread.h"
#include "engine/script/Stage.h"
#include "engine/script/ThreadRuntimeEnv.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

// Every heap allocation of the process, counted, so the compile benchmark can report
// allocations per picture (the replacement reaches into the engine library too).
namespace {
std::atomic<long long> g_allocations{0};
}

// GCC cannot see that these deletes pair with the new above, which uses malloc.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace corvala::compiler {
namespace {

AutoShowParams threeEffectStyle()
{
    AutoShowParams params;
    params.setFramesPerSec(50);
    params.setNumImagesPerInterval(2);
    params.setTransInDelay(1.5f);
    for (auto code : {AutoShowTypes::EffectFade, AutoShowTypes::EffectSlideFade, AutoShowTypes::EffectFadeScaleUp}) {
        params.setTransInEffect(code, true);
        params.setTransOutEffect(code, true);
    }
    params.clearAllPositions();
    for (auto p : {script::TopLeft, script::TopRight, script::BottomLeft, script::BottomRight}) {
        params.addPosition(p);
    }
    return params;
}

std::vector<ListShowCompiler::Picture> pictures(int count)
{
    std::vector<ListShowCompiler::Picture> list;
    for (int i = 0; i < count; ++i) {
        list.push_back({1600 + i % 7, 1200 - i % 5, ""});
    }
    return list;
}

// A show of count pictures in the three-effect style, not yet compiled.
struct BenchShow {
    explicit BenchShow(int count) : compiler(stage, params, true, env, pictures(count))
    {
        stage.setStageDimension(1024, 768);
    }
    AutoShowParams params = threeEffectStyle();
    script::ThreadRuntimeEnv env;
    script::Stage stage;
    ListShowCompiler compiler;
};

void Compile(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    BenchShow show(count);
    ListShowCompiler& compiler = show.compiler;
    long long opcodes = 0;
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = g_allocations.load();
        compiler.compileAll();
        allocations += g_allocations.load() - before;
        state.PauseTiming();
        opcodes = 0;
        for (int i = 0; i < compiler.getNumActors(); ++i) {
            opcodes += compiler.getActor(i)->getScriptThread().getNumOpCodes();
        }
        compiler.prepareShowUpdate(); // destroys the actors outside the timing
        state.ResumeTiming();
    }
    state.counters["us_per_picture"] = benchmark::Counter(
        static_cast<double>(count) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::OneK::kIs1000);
    state.counters["opcodes_per_picture"] = static_cast<double>(opcodes) / count;
    state.counters["allocations_per_picture"] =
        static_cast<double>(allocations) / (static_cast<double>(count) * static_cast<double>(state.iterations()));
}
BENCHMARK(Compile)->Arg(10000)->Unit(benchmark::kMillisecond);

void Play(benchmark::State& state)
{
    BenchShow show(static_cast<int>(state.range(0)));
    show.compiler.compileAll();
    for (auto _ : state) {
        benchmark::DoNotOptimize(show.stage.updateFrame(0));
    }
    state.counters["stage_frames_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(Play)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace corvala::compiler

BENCHMARK_MAIN();
