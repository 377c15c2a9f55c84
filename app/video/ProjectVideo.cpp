/*
 * Turns an export project into a video and reports on it. makeProjectVideo checks each picture,
 * records one build line per picture and keeps only the readable ones. It then fills a
 * ShowVideoJob from the project's parameters, sets up a stage with the project's background and
 * compiles the show onto it. Next it starts an offscreen renderer over a camera on that stage and
 * hands stage, renderer and job to encodeShowVideo. describeVideo turns the facts that call
 * returns, plus the written file's size, into the report's text lines.
 */
#include "app/video/ProjectVideo.h"

#include "archive/CvmWriter.h"
#include "base/PictureFormat.h"
#include "engine/compiler/ListShowCompiler.h"
#include "engine/compiler/ShowLength.h"
#include "engine/compiler/StageSetup.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/full/GdiD3DScreenCamera.h"
#include "engine/render/full/VipsPicture.h"
#include "engine/script/Stage.h"
#include "engine/script/ThreadRuntimeEnv.h"

#include <cmath>
#include <cstdio>
#include <memory>

namespace corvala::video {

namespace {

using app::BuilderTypes;

// The size a project without a full-screen size of its own is shown at.
constexpr int fallbackWidth = 1920;
constexpr int fallbackHeight = 1080;

// Rounds to the nearest whole second, then prints minutes and seconds; minutes are not folded into
// hours, so 125.4 gives "2:05" and 3725 gives "62:05".
std::string clock(double seconds)
{
    const auto whole = static_cast<long long>(std::llround(seconds));
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
    return text;
}

// From one mebibyte up the size is shown in MB with one decimal; below that it is rounded up to
// whole KB, so 1500 bytes gives "2 KB" and 0 gives "0 KB".
std::string sizeText(std::uintmax_t bytes)
{
    char text[32];
    if (bytes >= 1024 * 1024) {
        std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
    } else {
        std::snprintf(text, sizeof text, "%.0f KB", std::ceil(static_cast<double>(bytes) / 1024.0));
    }
    return text;
}

} // namespace

ProjectVideo makeProjectVideo(const app::ExportProject& project, const std::string& out, const VideoProgress& progress)
{
    ProjectVideo result;
    std::vector<compiler::ListShowCompiler::Picture> pictures;
    for (const std::string& path : project.images) {
        int width = 0;
        int height = 0;
        // A picture counts only if its file is identified as a picture and its size can be read
        // and is positive in both directions; failing any step marks its line as not an image.
        const bool readable = base::identifyPictureFile(path) && render::readVipsPictureSize(path, width, height) &&
                              width > 0 && height > 0;
        result.lines.push_back({archive::CvmWriter::fileName(path), path,
                                readable ? BuilderTypes::ResultSuccess : BuilderTypes::ResultNotAnImage,
                                BuilderTypes::PictureItem});
        // Only readable pictures reach the show compiler, so the show's length below counts these
        // and not every listed image.
        if (readable) {
            pictures.push_back({width, height, path});
        }
    }
    // The two messages tell a project with no images apart from one whose images all failed; the
    // build lines are returned in both cases.
    if (pictures.empty()) {
        result.made = base::Error{project.images.empty() ? "The project has no pictures, so there is no video to make."
                                                         : "None of the pictures could be read, so there is no "
                                                           "video to make."};
        return result;
    }

    compiler::AutoShowParams params;
    params.setInfo(project.params);
    ShowVideoJob job;
    job.out = out;
    // A zero target full-screen width or height falls back to 1920 or 1080 for that side alone.
    job.width =
        project.params.targetFsMode.Width > 0 ? static_cast<int>(project.params.targetFsMode.Width) : fallbackWidth;
    job.height =
        project.params.targetFsMode.Height > 0 ? static_cast<int>(project.params.targetFsMode.Height) : fallbackHeight;
    // The frame rate is truncated to an int; encodeShowVideo refuses a rate of zero or less.
    job.framesPerSecond = static_cast<int>(params.getFramesPerSec());
    // job.seconds stays empty, so the video lasts one pass of the show as showLength computes it
    // for this many pictures.
    job.showSeconds = compiler::showLength(project.params, static_cast<int>(pictures.size()));
    job.channels = project.channels;

    // Members in the order they depend on each other.
    script::ThreadRuntimeEnv env;
    script::Stage stage;
    compiler::setUpStage(stage, params, job.width, job.height);
    stage.setBckgrndColor(project.backgroundColour);
    // The background image is set only for the custom image type; any other type keeps what
    // setUpStage gave the stage.
    if (project.backgroundImageType == static_cast<std::uint32_t>(script::Stage::CustomImage)) {
        stage.setBackgroundImageType(script::Stage::CustomImage);
        stage.setBackgroundImageLayout(
            static_cast<script::Stage::BackgroundImageLayout>(project.backgroundImageLayout));
        stage.setBackgroundImageFilename(project.backgroundImagePath);
    }
    // The compiler is made after the stage is configured and compiles the whole show onto it
    // before the renderer is made.
    compiler::ListShowCompiler showCompiler(stage, params, params.getRepeatShow(), env, pictures);
    showCompiler.compileAll();
    render::OffscreenRenderer renderer(std::make_unique<render::GdiD3DScreenCamera>(stage, 0, 1), job.width, job.height,
                                       static_cast<int>(params.getImageQuality()));
    // When the renderer cannot start, the result still carries the picture lines; only made holds
    // the error.
    if (!renderer.start()) {
        result.made = base::Error{"The offscreen camera could not start, so there is no video to make."};
        return result;
    }
    result.made = encodeShowVideo(stage, renderer, job, progress);
    // The renderer is stopped whether encoding succeeded or failed, and the encoder's result is
    // returned unchanged.
    renderer.stop();
    return result;
}

// Example: 375 frames at 30 per second give "Length: 0:13 (12.5 seconds, 375 frames)", since clock
// rounds 12.5 up. A line longer than the 160-character buffer is cut short by snprintf.
std::vector<std::string> describeVideo(const ShowVideoFacts& facts, std::uintmax_t fileBytes)
{
    std::vector<std::string> lines;
    char text[160];
    std::snprintf(text, sizeof text, "Length: %s (%.1f seconds, %lld frames)", clock(facts.seconds()).c_str(),
                  facts.seconds(), static_cast<long long>(facts.frames));
    lines.emplace_back(text);
    std::snprintf(text, sizeof text, "Picture: %d x %d, %d frames per second", facts.width, facts.height,
                  facts.framesPerSecond);
    lines.emplace_back(text);
    lines.emplace_back(facts.sound ? "Sound: the show's audio channels, mixed" : "Sound: none");
    // The size comes from the caller, not from reading the file here.
    lines.push_back("File: " + facts.container + " video, " + sizeText(fileBytes));
    for (const std::string& skipped : facts.skippedSounds) {
        lines.push_back("Left out: " + skipped);
    }
    return lines;
}

} // namespace corvala::video
