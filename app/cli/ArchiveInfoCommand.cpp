#include "app/cli/ArchiveInfoCommand.h"

#include "app/cli/CommandOptions.h"
#include "archive/CvmReader.h"

#include <cinttypes>
#include <cstdio>

namespace corvala::cli {

namespace {

using namespace archive;

int fail(int status, const std::string& message)
{
    std::fprintf(stderr, "corvala-cli archive-info: %s\n", message.c_str());
    return status;
}

const char* yesNo(bool value)
{
    return value ? "yes" : "no";
}

void printParams(const CvmReader& reader)
{
    compiler::AutoShowParams::Info p;
    if (!reader.readParams(p)) {
        std::printf("params: unreadable\n");
        return;
    }
    std::printf("params: quality %d, fps %d, margin %d, viewport %d,%d,%d,%d, mode %" PRIu32 "x%" PRIu32 "\n",
                static_cast<int>(p.imageQuality), static_cast<int>(p.framesPerSec), static_cast<int>(p.margin),
                p.viewport.left, p.viewport.top, p.viewport.right, p.viewport.bottom, p.targetFsMode.Width,
                p.targetFsMode.Height);
    std::printf("params: in %.3g s after %.3g s, on stage %.3g s, out %.3g s, %d per interval, %d positions, "
                "scale option %d (%dx%d), random %s, repeat %s\n",
                static_cast<double>(p.transInDuration), static_cast<double>(p.transInDelay),
                static_cast<double>(p.onStageDuration), static_cast<double>(p.transOutDuration), p.numImagesPerInterval,
                p.numPositions, p.staticScaleOptions.option, p.staticScaleOptions.maxWidth,
                p.staticScaleOptions.maxHeight, yesNo(p.randomOrder), yesNo(p.repeatShow));
}

void printImage(const char* what, const CvmTocImgRecord& r)
{
    std::printf("%s %s %" PRIu32 "x%" PRIu32 " %" PRIu64 " bytes at %" PRIu64 "\n", what, r.name.c_str(), r.width,
                r.height, r.size, r.offset);
}

} // namespace

int archiveInfoCommand(const std::vector<std::string>& args)
{
    std::string path;
    bool help = false;
    CommandOptions options;
    options.setPositional("FILE", [&path](const std::string& v, std::string& e) {
        if (!path.empty()) {
            e = "one file at a time";
            return false;
        }
        path = v;
        return true;
    });
    options.addFlag("--help", "this list", [&help] { help = true; });
    std::string error;
    if (!options.parse(args, error)) {
        return fail(2, error);
    }
    if (help) {
        std::fputs(options.usage("archive-info").c_str(), stdout);
        return 0;
    }
    if (path.empty()) {
        return fail(2, "which file?");
    }
    CvmReader reader;
    switch (reader.open(path)) {
    case CvmValid:
        break;
    case CvmNewerVersion:
        return fail(3, path + " is an archive of a newer version");
    case CvmNotArchive:
        return fail(3, path + " is not a show archive");
    case CvmCannotOpen:
        return fail(1, "cannot read " + path);
    }
    const CvmHeader& h = reader.header();
    const char* carrier = reader.hasInstallTrailer() ? "exe" : (h.paramsOffset > 0 ? "scr" : "cvm");
    std::printf("carrier: %s (archive base %" PRIu64 ")\n", carrier, reader.base());
    if (reader.hasInstallTrailer()) {
        std::printf("screen saver name: %s\n", reader.installTrailer().saverName.c_str());
    }
    std::printf("version: %" PRIu32 "\nallow extraction: %s\n", reader.trailerVersion(), yesNo(h.allowExtraction == 1));
    printParams(reader);
    if (const auto bg = reader.readBackground()) {
        std::printf("background: colour %06" PRIX32 ", image type %" PRIu32 ", layout %" PRIu32 "\n",
                    ((bg->colour & 0xFF) << 16) | (bg->colour & 0xFF00) | ((bg->colour >> 16) & 0xFF), bg->imageType,
                    bg->imageLayout);
    }
    if (h.backgroundImage.size > 0) {
        printImage("background image:", h.backgroundImage);
    }
    std::printf("images: %" PRIu32 "\n", reader.imageCount());
    for (std::uint32_t i = 0; i < reader.imageCount(); ++i) {
        if (const CvmTocImgRecord* r = reader.imageRecord(i)) {
            printImage("  image", *r);
        }
    }
    for (int channel = 1; channel <= 2; ++channel) {
        std::printf("channel %d: %" PRIu32 " items, repeat %s, volume %d, balance %d\n", channel,
                    reader.channelItemCount(channel), yesNo(reader.channelRepeat(channel)),
                    reader.channelVolume(channel), reader.channelBalance(channel));
        for (std::uint32_t i = 0; i < reader.channelItemCount(channel); ++i) {
            const CvmTocAudioRecord* r = reader.audioRecord(channel, i);
            if (r == nullptr) {
                break;
            }
            if (r->isDelay != 0) {
                std::printf("  delay %d s\n", r->delay);
            } else {
                std::printf("  audio %s %" PRIu64 " bytes at %" PRIu64 "\n", r->name.c_str(), r->size, r->offset);
            }
        }
    }
    return 0;
}

} // namespace corvala::cli
