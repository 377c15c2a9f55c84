// What one text screen costs the player on a Wayland surface before the
// compositor takes it: a fresh shared-memory buffer of the output's size (black
// as made), the lines drawn into it with the built-in font, and the mapping
// let go, as WaylandTextPainter does on every redraw (at most every 40 ms
// while the show is built).

#include "saver/CShowSaverWnd.h"
#include "saver/TextPixels.h"

#include <benchmark/benchmark.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace corvala::saver {
namespace {

void drawIntoFreshBuffer(benchmark::State& state, const std::vector<std::string>& lines,
                         TextScreen::Alignment alignment)
{
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const auto size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    for (auto _ : state) {
        const int fd = ::memfd_create("corvala-bench", MFD_CLOEXEC);
        if (fd < 0 || ::ftruncate(fd, static_cast<off_t>(size)) != 0) {
            state.SkipWithError("no shared memory");
            break;
        }
        void* memory = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        const PixelArea area{static_cast<std::uint32_t*>(memory), width, height, width};
        benchmark::DoNotOptimize(drawTextPixels(area, lines, 0x00FF00, alignment));
        ::munmap(memory, size);
        ::close(fd);
    }
}

void BM_BuildingScreen(benchmark::State& state)
{
    drawIntoFreshBuffer(state, CShowSaverWnd::buildingScreenLines(false, 3), TextScreen::TopLeft);
}
BENCHMARK(BM_BuildingScreen)->Args({800, 600})->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);

void BM_MessageScreen(benchmark::State& state)
{
    drawIntoFreshBuffer(state, {CShowSaverWnd::errorText(CShowSaverWnd::NoShowFound)}, TextScreen::Centred);
}
BENCHMARK(BM_MessageScreen)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace corvala::saver

BENCHMARK_MAIN();
