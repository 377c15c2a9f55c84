// Picture pipeline and drawing speed.
//
// Pipeline: 24-megapixel JPEGs (6000 x 4000, made here, never kept) decoded and
// fitted onto the texture of quality "best" on a 1920-wide desktop (2048 x 2048
// for a photo fitted into a 1920 x 1080 stage), through the lean path (libjpeg-
// turbo DCT scaling + our resampler) and the full path (libvips thumbnail).
// Render: 9 on-stage 1024 x 1024 textures (or none) drawn into a 1920 x 1080 offscreen
// target per frame, presented, and finished (glFinish) so the time is real.
//
// `render_bench --write-samples DIR` only writes the sample JPEGs, for the
// comparison script against vipsthumbnail and ImageMagick.

#include "engine/render/D3DScreenCamera.h"
#include "engine/render/DisplayModeSource.h"
#include "engine/render/FileBytes.h"
#include "engine/render/GlApi.h"
#include "engine/render/OffscreenWindow.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/RenderEngine.h"
#include "engine/render/TextureSettings.h"
#include "engine/render/full/GdiPlusEnv.h"
#include "engine/render/full/VipsPicture.h"
#include "engine/script/ImageActor.h"
#include "engine/script/Stage.h"
#include "engine/script/ThreadRuntimeEnv.h"

#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace corvala;

constexpr int photoWidth = 6000;
constexpr int photoHeight = 4000;
constexpr int samples = 4;

class Desktop1920 final : public render::DisplayModeSource {
public:
    bool getCurrentMode(script::D3DDISPLAYMODE& mode) override
    {
        mode = {1920, 1080, 60, script::D3DFMT_X8R8G8B8};
        return true;
    }
    std::vector<script::D3DDISPLAYMODE> enumerateModes() override { return {{1920, 1080, 60, 22}}; }
};

// A photo-like picture: smooth gradients with fine texture, so that the JPEG
// carries a realistic amount of detail.
std::vector<std::uint8_t> makePhoto(int w, int h, int seed)
{
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * h * 3);
    std::uint32_t noise = 12345u + static_cast<std::uint32_t>(seed);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            noise = noise * 1664525u + 1013904223u;
            const int grain = static_cast<int>(noise >> 28) - 8;
            std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
            p[0] = static_cast<std::uint8_t>(std::clamp(x * 255 / w + grain, 0, 255));
            p[1] = static_cast<std::uint8_t>(std::clamp(y * 255 / h + grain, 0, 255));
            p[2] = static_cast<std::uint8_t>(std::clamp(
                128 + static_cast<int>(100 * std::sin((x + seed * 100) * 0.01) * std::cos(y * 0.013)) + grain, 0, 255));
        }
    }
    tjhandle handle = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    tjCompress2(handle, rgb.data(), w, w * 3, h, TJPF_RGB, &jpeg, &size, TJSAMP_420, 90, 0);
    std::vector<std::uint8_t> bytes(jpeg, jpeg + size);
    tjFree(jpeg);
    tjDestroy(handle);
    return bytes;
}

const std::vector<std::string>& samplePhotos()
{
    static std::vector<std::string> paths = [] {
        const auto dir = std::filesystem::temp_directory_path() / "corvala-render-bench";
        std::filesystem::create_directories(dir);
        std::vector<std::string> list;
        for (int i = 0; i < samples; ++i) {
            const std::string path = (dir / ("photo" + std::to_string(i) + ".jpg")).string();
            if (!std::filesystem::exists(path)) {
                const std::vector<std::uint8_t> jpeg = makePhoto(photoWidth, photoHeight, i);
                std::ofstream(path, std::ios::binary)
                    .write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
            }
            list.push_back(path);
        }
        return list;
    }();
    return paths;
}

// The texture a 6000 x 4000 photo gets when fitted into a 1920 x 1080 stage at
// quality "best" on a 1920-wide desktop.
void textureSizeFor(int& tw, int& th)
{
    render::TextureLimits limits{16384, 16384, false, 1920, 2};
    const float s = std::min(1920.0f / photoWidth, 1080.0f / photoHeight);
    render::TextureSettings::computeTextureSize(static_cast<int>(photoWidth * s), static_cast<int>(photoHeight * s),
                                                limits, tw, th);
}

void BM_LeanPicturePipeline(benchmark::State& state)
{
    int tw = 0, th = 0;
    textureSizeFor(tw, th);
    samplePhotos(); // made once, before the clock runs
    std::size_t i = 0;
    for (auto _ : state) {
        std::vector<std::uint8_t> bytes;
        render::readFileBytes(samplePhotos()[i++ % samples], 1u << 30, bytes);
        render::DecodedPicture picture;
        const bool ok = render::decodePicture(
            bytes.data(), bytes.size(),
            [&](int, int, int& w, int& h) {
                w = tw;
                h = th;
            },
            picture);
        if (!ok) {
            state.SkipWithError("decode failed");
            break;
        }
        benchmark::DoNotOptimize(picture.pixels.rgba.data());
    }
    state.SetLabel(std::to_string(tw) + "x" + std::to_string(th));
}
BENCHMARK(BM_LeanPicturePipeline)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FullPicturePipeline(benchmark::State& state)
{
    if (render::GdiPlusEnv::init() != 0) {
        state.SkipWithError("libvips did not start");
        return;
    }
    int tw = 0, th = 0;
    textureSizeFor(tw, th);
    samplePhotos();
    std::size_t i = 0;
    for (auto _ : state) {
        render::DecodedPicture picture;
        if (!render::decodeVipsPicture(
                samplePhotos()[i++ % samples],
                [&](int, int, int& w, int& h) {
                    w = tw;
                    h = th;
                },
                picture)) {
            state.SkipWithError("decode failed");
            break;
        }
        benchmark::DoNotOptimize(picture.pixels.rgba.data());
    }
    state.SetLabel(std::to_string(tw) + "x" + std::to_string(th));
}
BENCHMARK(BM_FullPicturePipeline)->Unit(benchmark::kMillisecond)->UseRealTime();

// What a benchmark frame changes: the whole frame drawn as after an expose, one
// picture fading (only its rectangle is drawn again), or nothing (not drawn).
enum class FrameChange { Whole = 0, OneFading = 1, Nothing = 2 };

void BM_RenderTextures(benchmark::State& state)
{
    static Desktop1920 desktop;
    render::RenderEngine::setDisplayModeSource(&desktop);
    if (!render::RenderEngine::initialize()) {
        state.SkipWithError("no EGL");
        return;
    }
    script::ThreadRuntimeEnv env;
    script::Stage stage;
    stage.setStageDimension(1920, 1080);
    std::vector<std::vector<std::uint8_t>> pictures;
    std::vector<std::unique_ptr<script::ImageActor>> actors;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        pictures.push_back(makePhoto(1024, 1024, i));
    }
    for (int i = 0; i < count; ++i) {
        auto actor = std::make_unique<script::ImageActor>(*env.newScriptThread());
        actor->setImageData(pictures[static_cast<std::size_t>(i)].data(), pictures[static_cast<std::size_t>(i)].size());
        actor->setScale(0.6f, 0.34f); // a 3 x 3 grid of 614 x 348 pictures
        actor->setPosition(script::Position(320 + (i % 3) * 640, 180 + (i / 3) * 360));
        stage.addActor(actor.get());
        actor->enterStage();
        actors.push_back(std::move(actor));
    }
    {
        render::OffscreenWindow window(1920, 1080);
        render::D3DScreenCamera camera(stage, 0, 1);
        camera.attach(&window);
        camera.preShow();
        camera.renderFrame();
        camera.waitForPendingImages(60000);
        camera.renderFrame();
        const auto change = static_cast<FrameChange>(state.range(1));
        int opacity = 100;
        for (auto _ : state) {
            if (change == FrameChange::Whole) {
                camera.invalidate();
            } else if (change == FrameChange::OneFading && count > 0) {
                opacity = opacity == 100 ? 99 : 100;
                actors[static_cast<std::size_t>(count / 2)]->setOpacity(opacity);
            }
            camera.renderFrame();
            glFinish(); // the frame counts once it is drawn, not once it is queued
        }
        state.counters["fps"] =
            benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
        camera.postShow();
        camera.unattach();
    }
    stage.removeAllActors();
}
// The arguments: the number of pictures on stage (0 measures the frame itself:
// clear, present; 9 a grid of nine) and what changes from frame to frame (a
// FrameChange: everything, one picture's opacity, nothing).
BENCHMARK(BM_RenderTextures)
    ->Args({0, 0})
    ->Args({9, 0})
    ->Args({9, 1})
    ->Args({9, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--write-samples") == 0) {
        std::filesystem::create_directories(argv[2]);
        for (int i = 0; i < samples; ++i) {
            const std::string path = std::string(argv[2]) + "/photo" + std::to_string(i) + ".jpg";
            const std::vector<std::uint8_t> jpeg = makePhoto(photoWidth, photoHeight, i);
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
            std::printf("%s\n", path.c_str());
        }
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
