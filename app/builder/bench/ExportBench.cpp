// Exports a folder of pictures as a .cvm at quality 75 with scaling down on, once
// with one encoding thread and once with one per core. The pictures are not part
// of the repository: export-bench.sh makes 200 twelve-megapixel JPEGs and names
// the folder in CORVALA_EXPORT_BENCH_DIR. Without it, a few small pictures made
// here stand in so that the program still runs.

#include "app/builder/ShowBuilder.h"
#include "engine/render/full/GdiPlusEnv.h"

#include <benchmark/benchmark.h>
#include <vips/vips.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace corvala;

std::vector<std::string> pictures()
{
    static std::vector<std::string> files = [] {
        std::vector<std::string> found;
        const char* dir = std::getenv("CORVALA_EXPORT_BENCH_DIR");
        if (dir != nullptr) {
            for (const auto& entry : fs::directory_iterator(dir)) {
                if (entry.path().extension() == ".jpg") {
                    found.push_back(entry.path().string());
                }
            }
            std::sort(found.begin(), found.end());
            return found;
        }
        const fs::path temp = fs::temp_directory_path() / "corvala-export-bench";
        fs::create_directories(temp);
        for (int i = 0; i < 8; ++i) {
            const std::string path = (temp / ("p" + std::to_string(i) + ".jpg")).string();
            VipsImage* noise = nullptr;
            VipsImage* bytes = nullptr;
            if (vips_gaussnoise(&noise, 2000, 1500, "mean", 128.0, "sigma", 40.0, nullptr) == 0 &&
                vips_cast_uchar(noise, &bytes, nullptr) == 0) {
                vips_image_write_to_file(bytes, path.c_str(), nullptr);
                found.push_back(path);
            }
            g_clear_object(&noise);
            g_clear_object(&bytes);
        }
        return found;
    }();
    return files;
}

void exportPictures(benchmark::State& state)
{
    render::GdiPlusEnv::init();
    app::ExportProject project;
    project.images = pictures();
    project.params.staticScaleOptions.option = compiler::AutoShowTypes::FitInsideMargins;
    const int threads = state.range(0) == 0 ? static_cast<int>(std::max(1u, std::thread::hardware_concurrency()))
                                            : static_cast<int>(state.range(0));
    const std::string out = (fs::temp_directory_path() / "corvala-export-bench.cvm").string();
    for (auto _ : state) {
        const auto result =
            app::ShowBuilder::exportShow(out, project, app::BuilderTypes::ArchiveMedia, 75, false, threads);
        if (result.status != app::BuilderTypes::Built) {
            state.SkipWithError("the export failed");
        }
    }
    fs::remove(out);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(project.images.size()));
    state.counters["threads"] = threads;
}

} // namespace

// 1: one encoding thread; 0: one per core.
BENCHMARK(exportPictures)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

BENCHMARK_MAIN();
