// render: picture files in, PNG frames or a video file out.
//
// Every picture's size is read from its header (upright) first; a file that is not
// a readable picture is left out with a line on standard error (and the exit
// status says so). The frames that will be written are checked before anything
// is drawn: an existing one that is no PNG, or that is one of the pictures, is
// refused. The show is then compiled like any other and stepped one show frame at
// a time, as a player at full speed would: every frame is run, and every Nth is
// drawn offscreen with the authoring side's camera and written to the output
// folder, with progress on standard error. Given a video file name (.mp4, .webm,
// .mkv), every frame is drawn and encoded, with the show's two audio channels, by
// RenderVideo.

#include "app/cli/RenderCommand.h"

#include "app/cli/CommandFailure.h"
#include "app/cli/InputFiles.h"
#include "app/cli/OutputCheck.h"
#include "app/cli/OutputNames.h"
#include "app/cli/PictureFiles.h"
#include "app/cli/PictureProblem.h"
#include "app/cli/ProgressReporter.h"
#include "app/cli/ProjectInput.h"
#include "app/cli/RenderVideo.h"
#include "app/cli/ShowContentOptions.h"
#include "app/cli/ShowOptions.h"
#include "app/cli/ShownText.h"
#include "app/project/ProjectParams.h"
#include "app/video/VideoFormat.h"
#include "base/PictureFormat.h"
#include "engine/compiler/ListShowCompiler.h"
#include "engine/compiler/ShowLength.h"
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

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace corvala::cli {

namespace {

namespace fs = std::filesystem;

// The upper bound that --seconds passes to parseSeconds; the option's error message quotes the
// same 3600.
constexpr double maxSeconds = 3600.0;

// Starts and stops the process-wide graphics and picture libraries.
struct GraphicsSession {
    // ready is true only when RenderEngine::initialize succeeds and GdiPlusEnv::init returns 0.
    // The && skips GdiPlusEnv::init entirely when the first call fails.
    GraphicsSession() : ready(render::RenderEngine::initialize() && render::GdiPlusEnv::init() == 0) {}
    // The destructor shuts the libraries down in the reverse order of starting them, and it does
    // so even when ready is false.
    ~GraphicsSession()
    {
        render::GdiPlusEnv::uninit();
        render::RenderEngine::uninitialize();
    }
    bool ready;
};

// A compiled show on a stage of the frame size, with the offscreen camera that
// draws it; members in the order they depend on each other.
struct OffscreenShow {
    // Members are destroyed in reverse order of declaration. The renderer (whose camera is built
    // from the stage) and the compiler (built on the stage and env) therefore go before the stage
    // and env they were given.
    script::ThreadRuntimeEnv env;
    script::Stage stage;
    std::unique_ptr<compiler::ListShowCompiler> compiler;
    std::unique_ptr<render::OffscreenRenderer> renderer;
};

// The option callbacks fill the fields below. run checks them and then writes PNG frames or, when
// m_out names a video, hands over to runVideo.
class RenderCommand final : public Command {
public:
    void addOptions(CommandOptions& options) override;
    CommandResult run() override;

private:
    std::vector<compiler::ListShowCompiler::Picture> readPictures(int& leftOut) const;
    std::string framePath(int frame) const;
    base::Result<void> checkFrames(int frames, const std::vector<compiler::ListShowCompiler::Picture>& pictures) const;
    CommandResult runVideo(const compiler::AutoShowParams& params,
                           const std::vector<compiler::ListShowCompiler::Picture>& pictures) const;
    // Compiles the show and starts its camera; an error when no camera starts.
    base::Result<void> startShow(OffscreenShow& show, const compiler::AutoShowParams& params,
                                 const std::vector<compiler::ListShowCompiler::Picture>& pictures) const;

    // The frame size: as given, else the project's full-screen size, else the display's.
    std::pair<int, int> frameSize() const;

    std::vector<std::string> m_inputs;
    std::optional<app::ExportProject> m_project; // when the input is a project
    bool m_recursive = false;
    ShowOptions m_show;
    std::optional<double> m_seconds; // PNG frames: 10 s unless given
    // Index 0 holds the options registered with the suffix "1", and index 1 those registered with
    // "2".
    ChannelOptions m_channels[2];
    std::optional<int> m_kbps;
    // Kept between 1 and 100000 by its option; it divides the frame numbers in checkFrames and in
    // the drawing loop.
    int m_every = 1;
    // When unset, startShow uses the project's colour, or black when there is no project.
    std::optional<unsigned long> m_background;
    std::string m_out;
    bool m_force = false;
};

void RenderCommand::addOptions(CommandOptions& options)
{
    // Every word is collected here. Whether the words are one project is settled later in run by
    // isProjectInput.
    options.setPositional("PICTURE|FOLDER...|PROJECT.cpj", [this](const std::string& v, std::string&) {
        m_inputs.push_back(v);
        return true;
    });
    options.addFlag("--recursive", "include the pictures of subfolders", [this] { m_recursive = true; });
    m_show.addTo(options, "frame size (default: this display's, else 1920x1080)");
    m_show.addPictureQualityTo(options);
    m_show.addSeedTo(options);
    options.add("--seconds", "SECONDS",
                "show time to render, fractions allowed (default 10; a video: one pass of the show)",
                [this](const std::string& v, std::string& e) {
                    // parseSeconds caps the value at maxSeconds, and zero or less is refused here,
                    // so a set m_seconds always lies above 0 and at most 3600.
                    const auto seconds = CommandOptions::parseSeconds(v, maxSeconds);
                    if (!seconds || *seconds <= 0.0) {
                        e = "expected seconds above 0, up to 3600";
                        return false;
                    }
                    m_seconds = *seconds;
                    return true;
                });
    options.add("--every", "N", "write every Nth frame (default 1)", CommandOptions::intInRange(m_every, 1, 100000));
    options.add("--background-color", "RRGGBB", "background colour (default 000000, black)",
                CommandOptions::colour(m_background));
    addChannelOptions(options, m_channels[0], "1");
    addChannelOptions(options, m_channels[1], "2");
    options.add("--bitrate", "KBPS", "a video's picture bitrate in kilobits a second (default: from the frame size)",
                CommandOptions::intInRange(m_kbps, 100, 100000));
    options.add("--out", "DIR|FILE", "folder for the frames (made when missing), or a video file: .mp4, .webm, .mkv",
                [this](const std::string& v, std::string&) {
                    m_out = v;
                    return true;
                });
    options.addFlag("--force", "replace existing frame files even when they are no PNG pictures",
                    [this] { m_force = true; });
}

// Pictures come from the project's image list when a project was read, and otherwise from the
// files collected from the inputs. A file is kept only if it is identified as a picture and has a
// positive width and height. For example, two photos and a text file give two pictures and leftOut
// 1.
std::vector<compiler::ListShowCompiler::Picture> RenderCommand::readPictures(int& leftOut) const
{
    std::vector<compiler::ListShowCompiler::Picture> pictures;
    leftOut = 0;
    for (const std::string& file :
         m_project ? m_project->images : collectPictureFiles(m_inputs, m_recursive, "render")) {
        int w = 0, h = 0;
        if (!base::identifyPictureFile(file) || !render::readVipsPictureSize(file, w, h) || w <= 0 || h <= 0) {
            printError("render", "left out " + file + ": " + whyUnreadable(file));
            ++leftOut;
            continue;
        }
        pictures.push_back({w, h, file});
    }
    return pictures;
}

// The frame number is zero-padded to six digits, so frame 7 becomes "frame-000007.png" inside
// m_out. Name order then matches frame order up to frame 999999.
std::string RenderCommand::framePath(int frame) const
{
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06d.png", frame);
    return (fs::path(m_out) / name).string();
}

// Every frame file that is there already, before the first one is written.
base::Result<void> RenderCommand::checkFrames(int frames,
                                              const std::vector<compiler::ListShowCompiler::Picture>& pictures) const
{
    std::vector<std::string> inputs;
    for (const auto& picture : pictures) {
        inputs.push_back(picture.path);
    }
    // Checks exactly the frames the drawing loop will write: the multiples of m_every up to
    // frames. With 250 frames and --every 100, that is frames 100 and 200. The check stops at the
    // first refusal.
    for (int f = m_every; f <= frames; f += m_every) {
        auto writable = checkOutput(framePath(f), OutputKind::PngPicture,
                                    m_force ? Overwrite::Anything : Overwrite::OnlySameKind, inputs);
        if (!writable) {
            return writable;
        }
    }
    return {};
}

CommandResult RenderCommand::run()
{
    // Usage errors are returned before anything touches files, the graphics libraries or the
    // project.
    if (m_out.empty()) {
        return failure(ExitStatus::Usage, "--out DIR is needed");
    }
    if (m_inputs.empty()) {
        return failure(ExitStatus::Usage, "no pictures given");
    }
    if (auto present = requireExisting(m_inputs); !present) {
        return present.error();
    }
    if (auto refused = refuseOtherKind(m_out, {NamedKind::Video}); !refused) {
        return refused.error();
    }
    // Video or frames is decided by m_out's name alone.
    const bool toVideo = video::isVideoPath(m_out);
    const auto projectInput = isProjectInput(m_inputs);
    if (!projectInput) {
        return projectInput.error();
    }
    // Sound files are gathered from both channels, skipping delays. This lets them be refused for
    // PNG output and checked for existence before anything else is read.
    std::vector<std::string> soundFiles;
    for (const ChannelOptions& channel : m_channels) {
        for (const archive::CvmAudioItem& item : channel.items) {
            if (!item.isDelay) {
                soundFiles.push_back(item.path);
            }
        }
    }
    if (!toVideo && !soundFiles.empty()) {
        return failure(ExitStatus::Usage, "sound goes only into a video (--out FILE.mp4, .webm or .mkv)");
    }
    if (auto present = requireExisting(soundFiles); !present) {
        return present.error();
    }
    // With a project, --recursive and audio options are refused. The project read here then
    // replaces the inputs as the source of pictures, channels, background and frame size.
    if (projectInput.value()) {
        if (m_recursive) {
            return failure(ExitStatus::Usage, "--recursive applies to folders, not to a project");
        }
        if (!soundFiles.empty()) {
            return failure(ExitStatus::Usage,
                           "--audio1 and --audio2 do not apply to a project; it has its own channels");
        }
        auto read = readProjectShow(m_inputs[0]);
        if (!read) {
            return read.error();
        }
        m_project = std::move(read.value());
    }
    // For PNG frames, m_out must be a folder or not exist yet; an existing plain file stops the
    // command here.
    std::error_code ec;
    if (!toVideo && fs::exists(m_out, ec) && !fs::is_directory(m_out, ec)) {
        return failureAt(ExitStatus::Failed, m_out, "a file, not a folder");
    }
    compiler::AutoShowParams params;
    // The project's parameters go in first, so show options given on the command line are applied
    // over them.
    if (m_project) {
        params.setInfo(m_project->params);
    }
    if (auto applied = m_show.applyTo(params); !applied) {
        return applied.error();
    }

    // The session lives until run returns. The libraries therefore stay up through all drawing and
    // encoding and are shut down on every return after this point.
    GraphicsSession graphics;
    if (!graphics.ready) {
        return failure(ExitStatus::Failed, "no OpenGL ES 2 device could be started");
    }
    int leftOut = 0;
    const std::vector<compiler::ListShowCompiler::Picture> pictures = readPictures(leftOut);
    if (pictures.empty()) {
        return nothingReadable("none of the pictures given could be read");
    }
    // A video that succeeds while pictures were left out is returned as WithErrors. A failed
    // status is returned unchanged.
    if (toVideo) {
        CommandResult status = runVideo(params, pictures);
        if (status && leftOut > 0) {
            return ExitStatus::WithErrors;
        }
        return status;
    }
    // The frame count is seconds times the frame rate, rounded, with a minimum of 1. The rate is
    // cut to a whole number first. At 25 frames a second, the default 10 s gives 250 frames, and
    // 0.01 s gives lround(0.25) = 0, raised to 1.
    const int frames = std::max(
        1, static_cast<int>(std::lround(m_seconds.value_or(10.0) * static_cast<int>(params.getFramesPerSec()))));
    // Existing frame files are checked before the folder is made, so a refusal leaves no new
    // folder behind.
    if (auto writable = checkFrames(frames, pictures); !writable) {
        return writable.error();
    }
    // The error from create_directories is not acted on directly; the is_directory test decides.
    // ENOTDIR is reported when no error code was set.
    fs::create_directories(m_out, ec);
    if (!fs::is_directory(m_out, ec)) {
        return cannotWrite(m_out, ec.value() != 0 ? ec.value() : ENOTDIR);
    }
    // Writability is probed with the first frame the loop will actually write, frame m_every.
    if (auto writable = checkWritable(framePath(m_every)); !writable) {
        return writable.error();
    }

    const auto [width, height] = frameSize();
    OffscreenShow show;
    if (auto started = startShow(show, params, pictures); !started) {
        return started.error();
    }
    script::Stage& stage = show.stage;
    render::OffscreenRenderer& renderer = *show.renderer;
    ProgressReporter progress("render", "frames", ProgressReporter::styleForStandardError(quiet()));
    render::PixelBuffer frame;
    int written = 0;
    // Every frame is stepped with updateFrame(0), so the show advances one show frame per
    // iteration whether or not that frame is drawn. Only multiples of m_every are rendered; with
    // --every 3, these are frames 3, 6, 9 and so on.
    for (int f = 1; f <= frames; ++f) {
        stage.updateFrame(0);
        progress.update(f, frames);
        if (f % m_every != 0) {
            continue;
        }
        const std::string path = framePath(f);
        // The progress line is ended before the failure is returned, so the error message does not
        // share a line with the bar.
        if (!renderer.renderFrame(frame)) {
            progress.finish();
            return failure(ExitStatus::Failed, "the offscreen camera could not draw frame " + std::to_string(f));
        }
        // errno is cleared first so that an older value is not reported for this write; EIO is
        // used when writePng leaves errno at 0.
        errno = 0;
        if (!render::writePng(path, frame)) {
            progress.finish();
            return cannotWrite(path, errno != 0 ? errno : EIO);
        }
        ++written;
    }
    // written counts files actually written; pictures.size() excludes the pictures that were left
    // out.
    renderer.stop();
    progress.finish();
    std::printf("wrote %d %s of %d %s (%dx%d, %d frames per second) to %s\n", written,
                written == 1 ? "frame" : "frames", static_cast<int>(pictures.size()),
                pictures.size() == 1 ? "picture" : "pictures", width, height,
                static_cast<int>(params.getFramesPerSec()), shown(m_out).c_str());
    // All frames were written, but left-out pictures still make the status WithErrors.
    return leftOut > 0 ? ExitStatus::WithErrors : ExitStatus::Success;
}

CommandResult RenderCommand::runVideo(const compiler::AutoShowParams& params,
                                      const std::vector<compiler::ListShowCompiler::Picture>& pictures) const
{
    // The picture paths are the inputs the video file must not overwrite, as checkFrames does for
    // PNG frames.
    std::vector<std::string> inputs;
    for (const auto& picture : pictures) {
        inputs.push_back(picture.path);
    }
    if (auto writable =
            checkOutput(m_out, OutputKind::Video, m_force ? Overwrite::Anything : Overwrite::OnlySameKind, inputs);
        !writable) {
        return writable.error();
    }
    if (auto writable = checkWritable(m_out); !writable) {
        return writable.error();
    }
    VideoRenderJob job;
    job.out = m_out;
    std::tie(job.width, job.height) = frameSize();
    job.framesPerSecond = static_cast<int>(params.getFramesPerSec());
    // job.seconds stays unset when --seconds was not given. showSeconds carries the show's length
    // for this number of pictures alongside it.
    job.seconds = m_seconds;
    job.showSeconds = compiler::showLength(params.getInfo(), static_cast<int>(pictures.size()));
    job.kbps = m_kbps;
    job.quiet = quiet();
    // A project's channels are taken as they are. Otherwise each channel starts from
    // ProjectParams::Channel's defaults, and the --audio options are applied on top by
    // applyChannel.
    if (m_project) {
        job.channels = m_project->channels;
    } else {
        // A new project's channels: they repeat, a little below full volume.
        const app::ProjectParams::Channel defaults;
        for (int c = 0; c < 2; ++c) {
            job.channels[c].repeat = defaults.repeat;
            job.channels[c].volume = defaults.volume;
            job.channels[c].balance = defaults.balance;
            applyChannel(m_channels[c], job.channels[c]);
        }
    }

    OffscreenShow show;
    if (auto started = startShow(show, params, pictures); !started) {
        return started.error();
    }
    return renderVideo(show.stage, *show.renderer, job);
}

base::Result<void> RenderCommand::startShow(OffscreenShow& show, const compiler::AutoShowParams& params,
                                            const std::vector<compiler::ListShowCompiler::Picture>& pictures) const
{
    // The stage is set up at the frame size before anything is drawn on it. The background, the
    // seed and the compiled show all follow in that order, and the camera starts last.
    const auto [width, height] = frameSize();
    compiler::setUpStage(show.stage, params, width, height);
    // Black, as a screen saver's screen is, unless the project or the option says
    // otherwise; the stage's own default is white.
    show.stage.setBckgrndColor(m_background.value_or(m_project ? m_project->backgroundColour : 0));
    // A project's custom background image is used only when its type equals Stage::CustomImage;
    // any other type leaves the stage's own setting.
    if (m_project && m_project->backgroundImageType == static_cast<std::uint32_t>(script::Stage::CustomImage)) {
        show.stage.setBackgroundImageType(script::Stage::CustomImage);
        show.stage.setBackgroundImageLayout(
            static_cast<script::Stage::BackgroundImageLayout>(m_project->backgroundImageLayout));
        show.stage.setBackgroundImageFilename(m_project->backgroundImagePath);
    }
    // The seed is applied right before the compiler is built and compileAll runs.
    m_show.applySeed();
    show.compiler =
        std::make_unique<compiler::ListShowCompiler>(show.stage, params, params.getRepeatShow(), show.env, pictures);
    show.compiler->compileAll();
    // The renderer draws at the same size as the stage, with the picture quality taken from
    // params.
    show.renderer =
        std::make_unique<render::OffscreenRenderer>(std::make_unique<render::GdiD3DScreenCamera>(show.stage, 0, 1),
                                                    width, height, static_cast<int>(params.getImageQuality()));
    if (!show.renderer->start()) {
        return failure(ExitStatus::Failed, "the offscreen camera could not start");
    }
    return {};
}

// The project's full-screen size is used only when no size was given on the command line and both
// of its dimensions are positive. For example, a project at 1280x720 with no size option renders
// at 1280x720. In every other case stageSize decides.
std::pair<int, int> RenderCommand::frameSize() const
{
    if (m_project && !m_show.stage) {
        const auto& mode = m_project->params.targetFsMode;
        if (mode.Width > 0 && mode.Height > 0) {
            return {static_cast<int>(mode.Width), static_cast<int>(mode.Height)};
        }
    }
    return m_show.stageSize();
}

} // namespace

// The only way to get this command; its type stays in the anonymous namespace.
std::unique_ptr<Command> makeRenderCommand()
{
    return std::make_unique<RenderCommand>();
}

} // namespace corvala::cli
