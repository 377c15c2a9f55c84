// The build procedure. On the calling thread, in this order: the carrier's
// program images (stub, player), the parameter and background records, the
// background picture, every picture, the picture table, each channel's audio
// members and table, the header and trailer, and for the self-installing carrier
// the install trailer. A failure of any fixed part abandons the build (status 2);
// a picture or audio file that fails only gives its report line (status 1),
// unless pictures were given and not one of them could be read: that build is
// abandoned too, since its show would be an empty one in place of the one asked
// for (or of the one already there).
// Report lines are handed out as they are made, so a long build shows its
// outcome item by item.
//
// Pictures are encoded ahead on worker threads, at most a few ahead of the
// writer so that memory stays bounded; the writer takes each result in project
// order, which is what makes the bytes identical to those of one thread.

#include "app/builder/ShowBuilder.h"

#include "app/builder/ProgramImageCarrier.h"
#include "app/builder/ShowKindTable.h"
#include "app/builder/VipsJpegEncoder.h"
#include "base/AtomicFile.h"
#include "base/Result.h"
#include "engine/render/full/GdiPlusEnv.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>
#include <vips/vips.h>

namespace corvala::app {

namespace {

using archive::CvmResult;
using archive::CvmWriter;
using Result = ShowBuilder::BuildResult;

std::string missingComponent(const char* name)
{
    return std::string("Missing component ") + name + ". Consider reinstalling Corvala!";
}

// The Windows programs are cross-built, so a Linux-only build has none: say which
// file is missing and how to make it.
std::string missingWindowsProgram(const ProgramImageCarrier& carrier, const char* file, const char* what)
{
    return std::string("Missing component ") + carrier.folder() + "/windows/" + file + " (" + what +
           "). Windows screen savers need it: build Corvala with mingw-w64 (the windows preset, or the default "
           "preset with CORVALA_WINDOWS=ON) or install a package that includes it.";
}

base::Result<std::vector<std::uint8_t>> playerImage(const ProgramImageCarrier& carrier, ShowSystem system)
{
    if (system == ShowSystem::Windows) {
        if (auto image = carrier.loadFile("windows/Somnara.exe")) {
            return std::move(*image);
        }
        return base::Error{missingWindowsProgram(carrier, "Somnara.exe", "the Windows player")};
    }
    if (auto image = carrier.load("libSomnapak.so", "SCR_EXE", 101)) {
        return std::move(*image);
    }
    return base::Error{missingComponent("Somnapak.dll")};
}

base::Result<std::vector<std::uint8_t>> installerImage(const ProgramImageCarrier& carrier, ShowSystem system)
{
    if (system == ShowSystem::Windows) {
        if (auto image = carrier.loadFile("windows/corvala-setup.exe")) {
            return std::move(*image);
        }
        return base::Error{missingWindowsProgram(carrier, "corvala-setup.exe", "the Windows installer")};
    }
    if (auto image = carrier.load("libSetura.so", "SELF_EXE", 101)) {
        return std::move(*image);
    }
    return base::Error{missingComponent("Setura.dll")};
}

void addLine(Result& result, const std::string& path, BuilderTypes::ResultKind kind, const ShowBuilder::Report& report,
             BuilderTypes::ItemKind item = BuilderTypes::PictureItem)
{
    result.lines.push_back({CvmWriter::fileName(path), path, kind, item});
    if (kind != BuilderTypes::ResultSuccess) {
        result.status = BuilderTypes::BuiltWithErrors;
    }
    if (report) {
        report(result.lines.back());
    }
}

std::string noPicturesRead(std::size_t count)
{
    return count == 1
               ? std::string("The picture could not be read, so there is no show to write.")
               : "None of the " + std::to_string(count) + " pictures could be read, so there is no show to write.";
}

Result fail(Result result, std::string message = {})
{
    result.status = BuilderTypes::NotBuilt;
    result.message = std::move(message);
    return result;
}

// Encodes pictures ahead of the writer on worker threads.
class EncodeAhead {
public:
    EncodeAhead(const archive::CvmImageEncoder& encoder, const std::vector<std::string>& paths, int quality,
                archive::CvmScaling scaling, int threads)
        : m_encoder(encoder), m_paths(paths), m_quality(quality), m_scaling(scaling), m_slots(paths.size()),
          m_window(static_cast<std::size_t>(threads) * 2)
    {
        for (int i = 0; i < threads; ++i) {
            m_workers.emplace_back([this] { work(); });
        }
    }
    ~EncodeAhead()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_changed.notify_all();
        for (std::thread& worker : m_workers) {
            worker.join();
        }
    }
    EncodeAhead(const EncodeAhead&) = delete;
    EncodeAhead& operator=(const EncodeAhead&) = delete;

    // The picture at index, waiting for it; indexes must come in order.
    archive::CvmEncodedImage take(std::size_t index)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_slots[index].has_value(); });
        archive::CvmEncodedImage image = std::move(*m_slots[index]);
        m_slots[index].reset();
        m_taken = index + 1;
        lock.unlock();
        m_changed.notify_all();
        return image;
    }

private:
    void work()
    {
        for (;;) {
            std::size_t index = 0;
            {
                std::unique_lock lock(m_mutex);
                m_changed.wait(lock,
                               [&] { return m_stopping || m_next >= m_paths.size() || m_next < m_taken + m_window; });
                if (m_stopping || m_next >= m_paths.size()) {
                    return;
                }
                index = m_next++;
            }
            archive::CvmEncodedImage image = m_encoder.encode(m_paths[index], m_quality, m_scaling);
            {
                std::lock_guard lock(m_mutex);
                m_slots[index] = std::move(image);
            }
            m_changed.notify_all();
        }
    }

    const archive::CvmImageEncoder& m_encoder;
    const std::vector<std::string>& m_paths;
    const int m_quality;
    const archive::CvmScaling m_scaling;
    std::vector<std::optional<archive::CvmEncodedImage>> m_slots;
    const std::size_t m_window;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::size_t m_next = 0;
    std::size_t m_taken = 0;
    bool m_stopping = false;
    std::vector<std::thread> m_workers;
};

} // namespace

Result ShowBuilder::build(const BuildSettings& settings, const Progress& progress, const Report& report)
{
    Result result;
    if (settings.project == nullptr) {
        return fail(std::move(result));
    }
    const ExportProject& project = *settings.project;
    if (render::GdiPlusEnv::init() != 0) {
        return fail(std::move(result), "The picture library could not be started.");
    }
    // Pictures are encoded side by side, one per core; a picture library that also
    // splits each picture over the cores only adds switching between them.
    vips_concurrency_set(1);
    const VipsJpegEncoder encoder;
    CvmWriter writer;
    writer.attach(settings.fd);
    writer.setEncoder(&encoder);

    const ShowKindRow& kind = showKindRow(settings.kind);
    if (kind.video()) {
        return fail(std::move(result), "A video is made by the video writer, not by the show builder.");
    }
    const ProgramImageCarrier carrier;
    std::vector<std::uint8_t> stub;
    if (kind.producer == KindProducer::Installer) {
        auto image = installerImage(carrier, kind.system);
        if (!image) {
            return fail(std::move(result), image.error().message);
        }
        stub = std::move(image.value());
        if (writer.writeStub(stub.data(), stub.size()) != archive::CvmOk) {
            return fail(std::move(result));
        }
    }
    writer.setAllowExtraction(settings.allowExtraction);
    if (kind.screenSaver()) {
        const auto image = playerImage(carrier, kind.system);
        if (!image) {
            return fail(std::move(result), image.error().message);
        }
        if (writer.writePlayer(image.value().data(), image.value().size()) != archive::CvmOk) {
            return fail(std::move(result));
        }
    }
    if (writer.writeParams(project.params) != archive::CvmOk) {
        return fail(std::move(result));
    }
    writer.setScaleDown(project.params.staticScaleOptions.option != compiler::AutoShowTypes::NoStaticScale);
    if (writer.writeBackground(project.backgroundColour, project.backgroundImageType, project.backgroundImageLayout) !=
        archive::CvmOk) {
        return fail(std::move(result));
    }
    const int quality = std::clamp(settings.quality, 10, 95);
    if (project.backgroundImageType == 2) {
        addLine(result, project.backgroundImagePath,
                BuilderTypes::pictureLineKind(writer.addBackgroundImage(project.backgroundImagePath, quality)), report);
    }

    const int total =
        static_cast<int>(project.images.size() + project.channels[0].items.size() + project.channels[1].items.size());
    int done = 0;
    auto step = [&] {
        ++done;
        if (progress) {
            progress(done, total);
        }
    };
    {
        const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        const int threads = settings.threads > 0 ? settings.threads : cores;
        const archive::CvmScaling scaling =
            writer.scaleDown() ? archive::CvmScaling::ScaleDown : archive::CvmScaling::Keep;
        std::optional<EncodeAhead> ahead;
        if (threads > 1 && project.images.size() > 1) {
            ahead.emplace(encoder, project.images, quality, scaling, threads);
        }
        std::size_t pictures = 0;
        for (std::size_t i = 0; i < project.images.size(); ++i) {
            const std::string& path = project.images[i];
            const CvmResult code =
                ahead ? writer.addEncodedImage(path, ahead->take(i)) : writer.addImage(path, quality);
            addLine(result, path, BuilderTypes::pictureLineKind(code), report);
            pictures += code == archive::CvmOk ? 1 : 0;
            step();
        }
        // A show asked for with pictures and left with none is not the show that
        // was asked for: writing it would replace a good show with an empty one.
        if (!project.images.empty() && pictures == 0) {
            result.noPictureRead = true;
            return fail(std::move(result), noPicturesRead(project.images.size()));
        }
    }
    if (writer.writeImageToc() != archive::CvmOk) {
        return fail(std::move(result));
    }
    for (int channel = 1; channel <= 2; ++channel) {
        const ExportProject::Channel& settingsOf = project.channels[static_cast<std::size_t>(channel - 1)];
        for (const archive::CvmAudioItem& item : settingsOf.items) {
            if (item.isDelay) {
                addLine(result, {}, BuilderTypes::audioLineKind(writer.addAudioItem(channel, item)), report,
                        BuilderTypes::DelayItem);
            } else if (item.path.empty()) {
                // Left out: there is nothing to read, and "unreadable" would send
                // the user looking for a file that was never named.
                addLine(result, {}, BuilderTypes::ResultNoFileName, report, BuilderTypes::SoundItem);
            } else {
                addLine(result, item.path, BuilderTypes::audioLineKind(writer.addAudioItem(channel, item)), report,
                        BuilderTypes::SoundItem);
            }
            step();
        }
        if (writer.writeChannelToc(channel, settingsOf.repeat, settingsOf.volume, settingsOf.balance) !=
            archive::CvmOk) {
            return fail(std::move(result));
        }
    }
    if (writer.writeHeader() != archive::CvmOk || writer.writeTrailer() != archive::CvmOk) {
        return fail(std::move(result));
    }
    if (kind.producer == KindProducer::Installer) {
        archive::ByteArchive ar;
        archive::CvmInstallTrailer{settings.saverName, stub.size()}.serialize(ar);
        if (writer.writeRaw(ar.buffer().data(), ar.buffer().size()) != archive::CvmOk) {
            return fail(std::move(result));
        }
    }
    return result;
}

Result ShowBuilder::exportShow(const std::string& outputPath, const ExportProject& project, BuilderTypes::ShowKind kind,
                               int quality, bool allowExtraction, int threads, const Progress& progress,
                               const Report& report)
{
    auto cannotWrite = [&outputPath] {
        char text[4096];
        std::snprintf(text, sizeof text, "Unable to open file %s for writing.", outputPath.c_str());
        return std::string(text);
    };
    std::error_code ec;
    const bool existed = std::filesystem::exists(outputPath, ec);
    // Program carriers must be runnable; an archive is plain data.
    base::AtomicFile file;
    if (!file.open(outputPath, base::AtomicFile::creationMode(showKindRow(kind).screenSaver() ? 0777 : 0666))) {
        Result result = fail(Result{}, cannotWrite());
        result.outputNotCreated = true;
        return result;
    }

    BuildSettings settings;
    settings.fd = file.fd();
    settings.project = &project;
    const std::string name = CvmWriter::fileName(outputPath);
    const std::size_t dot = name.find_last_of('.');
    settings.saverName = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
    settings.kind = kind;
    settings.quality = quality;
    settings.allowExtraction = allowExtraction;
    settings.threads = threads;
    Result result = build(settings, progress, report);

    // A failed build leaves no file behind and the one that was there untouched.
    if (result.status != BuilderTypes::NotBuilt && !file.commit()) {
        result.status = BuilderTypes::NotBuilt;
        if (result.message.empty()) {
            result.message = cannotWrite();
        }
    }
    if (result.noPictureRead && existed) {
        result.message += " " + CvmWriter::fileName(outputPath) + " is left as it was.";
    }
    return result;
}

} // namespace corvala::app
