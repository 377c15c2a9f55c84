// render: picture files in, PNG frames out.
//
// Every picture's size is read from its header (upright) first; a file that is not
// a readable picture is left out with a line on standard error. The show is then
// compiled like any other and stepped one show frame at a time, as a player at
// full speed would: every frame is run, and every Nth is drawn offscreen with the
// authoring side's camera and written to the output folder.

#include "app/cli/RenderCommand.h"

#include "app/cli/CommandOptions.h"
#include "app/cli/PictureFiles.h"
#include "app/cli/ShowOptions.h"
#include "base/PictureFormat.h"
#include "engine/compiler/ListShowCompiler.h"
#include "engine/compiler/StageSetup.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderEngine.h"
#include "engine/render/full/GdiD3DScreenCamera.h"
#include "engine/render/full/GdiPlusEnv.h"
#include "engine/render/full/VipsPicture.h"
#include "engine/script/Stage.h"
#include "engine/script/ThreadRuntimeEnv.h"

#include <cstdio>
#include <filesystem>

namespace corvala::cli {

namespace {

namespace fs = std::filesystem;

struct RenderSettings {
    std::vector<std::string> inputs;
    bool recursive = false;
    ShowOptions show;
    int seconds = 10;
    int every = 1;
    int quality = 2;
    std::optional<unsigned long> background;
    std::string out;
    bool help = false;
};

CommandOptions makeOptions(RenderSettings& s)
{
    CommandOptions options;
    options.setPositional("PICTURE|FOLDER...", [&s](const std::string& v, std::string&) {
        s.inputs.push_back(v);
        return true;
    });
    options.addFlag("--recursive", "include the pictures of subfolders", [&s] { s.recursive = true; });
    s.show.addTo(options, "frame size (default 1024x768)");
    options.add("--seconds", "N", "show time to render (default 10)", CommandOptions::intInRange(s.seconds, 1, 3600));
    options.add("--every", "N", "write every Nth frame (default 1)", CommandOptions::intInRange(s.every, 1, 100000));
    options.add("--quality", "0|1|2", "picture quality (default 2)", CommandOptions::intInRange(s.quality, 0, 2));
    options.add("--background", "RRGGBB", "background colour (default white)", CommandOptions::colour(s.background));
    options.add("--out", "DIR", "folder for the frames (made when missing)", [&s](const std::string& v, std::string&) {
        s.out = v;
        return true;
    });
    options.addFlag("--help", "this list", [&s] { s.help = true; });
    return options;
}

int fail(int status, const std::string& message)
{
    std::fprintf(stderr, "corvala-cli render: %s\n", message.c_str());
    return status;
}

// Starts and stops the process-wide graphics and picture libraries.
struct GraphicsSession {
    GraphicsSession() : ready(render::RenderEngine::initialize() && render::GdiPlusEnv::init() == 0) {}
    ~GraphicsSession()
    {
        render::GdiPlusEnv::uninit();
        render::RenderEngine::uninitialize();
    }
    bool ready;
};

} // namespace

int renderCommand(const std::vector<std::string>& args)
{
    RenderSettings settings;
    const CommandOptions options = makeOptions(settings);
    std::string error;
    if (!options.parse(args, error)) {
        return fail(2, error);
    }
    if (settings.help) {
        std::fputs(options.usage("render").c_str(), stdout);
        return 0;
    }
    if (settings.out.empty()) {
        return fail(2, "--out DIR is needed");
    }
    compiler::AutoShowParams params;
    if (!settings.show.makeParams(params, error)) {
        return fail(2, error);
    }
    std::error_code ec;
    fs::create_directories(settings.out, ec);
    if (!fs::is_directory(settings.out, ec)) {
        return fail(1, "cannot make the folder " + settings.out);
    }

    GraphicsSession graphics;
    if (!graphics.ready) {
        return fail(1, "no OpenGL ES 2 device could be started");
    }
    std::vector<compiler::ListShowCompiler::Picture> pictures;
    for (const std::string& file : collectPictureFiles(settings.inputs, settings.recursive)) {
        const base::Result<base::PictureFormat> format = base::identifyPictureFile(file);
        if (!format) {
            std::fprintf(stderr, "skipped %s\n", format.message().c_str());
            continue;
        }
        int w = 0, h = 0;
        if (!render::readVipsPictureSize(file, w, h) || w <= 0 || h <= 0) {
            std::fprintf(stderr, "skipped %s: a damaged or oversized %s picture\n", file.c_str(),
                         std::string(base::pictureFormatName(format.value())).c_str());
            continue;
        }
        pictures.push_back({w, h, file});
    }
    if (pictures.empty()) {
        return fail(2, "no pictures to show");
    }

    const auto [width, height] = settings.show.stage;
    script::ThreadRuntimeEnv env;
    script::Stage stage;
    compiler::setUpStage(stage, params, width, height);
    if (settings.background) {
        stage.setBckgrndColor(*settings.background);
    }
    settings.show.applySeed();
    compiler::ListShowCompiler compiler(stage, params, params.getRepeatShow(), env, pictures);
    compiler.compileAll();

    render::OffscreenRenderer renderer(std::make_unique<render::GdiD3DScreenCamera>(stage, 0, 1), width, height,
                                       settings.quality);
    if (!renderer.start()) {
        return fail(1, "the offscreen camera could not start");
    }
    const int frames = settings.seconds * static_cast<int>(params.getFramesPerSec());
    render::PixelBuffer frame;
    int written = 0;
    for (int f = 1; f <= frames; ++f) {
        stage.updateFrame(0);
        if (f % settings.every != 0) {
            continue;
        }
        char name[32];
        std::snprintf(name, sizeof name, "frame-%06d.png", f);
        const std::string path = (fs::path(settings.out) / name).string();
        if (!renderer.renderFrame(frame) || !render::writePng(path, frame)) {
            return fail(1, "cannot write " + path);
        }
        ++written;
    }
    renderer.stop();
    std::printf("wrote %d frames of %d pictures (%dx%d, %d frames per second) to %s\n", written,
                static_cast<int>(pictures.size()), width, height, static_cast<int>(params.getFramesPerSec()),
                settings.out.c_str());
    return 0;
}

} // namespace corvala::cli
