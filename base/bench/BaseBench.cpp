// What telling a picture file's format by its content costs: one open and a
// 32-byte read per file, done before every decode and for every file a folder
// listing keeps. Compare with the decode itself (hundreds of milliseconds for a
// camera photo, see docs/benchmarks.md).

#include "base/PictureFormat.h"
#include "base/PrintableText.h"
#include "base/TempFolder.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace {

using namespace corvala::base;

void BM_IdentifyPictureFile(benchmark::State& state)
{
    TempFolder dir;
    const std::string path = dir.file("photo.webp");
    std::ofstream(path, std::ios::binary) << std::string("RIFF\x24\x00\x00\x00WEBPVP8 ", 16) << std::string(4096, 'x');
    for (auto _ : state) {
        benchmark::DoNotOptimize(identifyPictureFile(path));
    }
}
BENCHMARK(BM_IdentifyPictureFile)->Unit(benchmark::kMicrosecond);

void BM_HasPictureExtension(benchmark::State& state)
{
    const std::string path = "/home/someone/Pictures/2024/Holiday in the mountains 0042.HEIC";
    for (auto _ : state) {
        benchmark::DoNotOptimize(hasPictureExtension(path));
    }
}
BENCHMARK(BM_HasPictureExtension);

void BM_PrintableText(benchmark::State& state)
{
    const std::string name = "Crème brûlée au café – photo 0042 (Copy).jpg";
    for (auto _ : state) {
        benchmark::DoNotOptimize(printableText(name));
    }
}
BENCHMARK(BM_PrintableText);

} // namespace

BENCHMARK_MAIN();
