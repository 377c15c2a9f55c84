/*
 * Implements the archive-info command-line command. It takes exactly one FILE and an optional
 * --json flag, then opens the file with CvmReader and turns each open result into an exit status
 * and message. On success it reads the show parameters, which may fail without stopping the
 * command, and prints either lines or one JSON object. Both outputs cover the same ground: the
 * kind, the versions, extraction, the background, the images and the two audio channels. The kind
 * is worked out from the file's layout and first bytes, not from its name.
 */
#include "app/cli/ArchiveInfoCommand.h"

#include "app/builder/ShowKindTable.h"
#include "app/cli/CommandFailure.h"
#include "app/cli/InputFiles.h"
#include "app/cli/ShowDescription.h"
#include "app/cli/ShownText.h"
#include "archive/CvmReader.h"
#include "archive/ProgramVersion.h"

#include <QJsonArray>

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

namespace corvala::cli {

namespace {

using namespace archive;

const char* yesNo(bool value)
{
    return value ? "yes" : "no";
}

// The kind of file as its layout tells it (an install trailer, a player in front
// of the archive, or the archive alone) and as its first bytes tell the system:
// Windows programs begin with "MZ".
const app::ShowKindRow& kindOf(const std::string& path, const CvmReader& reader)
{
    // An install trailer means an installer; otherwise a non-zero paramsOffset means a player;
    // otherwise the file is a bare archive.
    const app::KindProducer producer = reader.hasInstallTrailer()         ? app::KindProducer::Installer
                                       : reader.header().paramsOffset > 0 ? app::KindProducer::Player
                                                                          : app::KindProducer::Archive;
    char magic[2] = {};
    // A file that is shorter than two bytes, or cannot be read, leaves both bytes zero and is
    // taken as Linux.
    std::ifstream(path, std::ios::binary).read(magic, sizeof magic);
    const app::ShowSystem system =
        magic[0] == 'M' && magic[1] == 'Z' ? app::ShowSystem::Windows : app::ShowSystem::Linux;
    // Returns the first row in table order that has this producer and a matching or Any system.
    // For example, Player on Windows gives WindowsScreenSaver, and Archive on either system gives
    // ArchiveMedia.
    for (const app::ShowKindRow& row : app::showKinds) {
        if (row.producer == producer && (row.system == system || row.system == app::ShowSystem::Any)) {
            return row;
        }
    }
    // Used when no row has this producer and system.
    return app::showKindRow(app::BuilderTypes::ArchiveMedia);
}

std::string kindWords(const app::ShowKindRow& row)
{
    // For example, WindowsSelfInstalling gives "self-installing screen saver for Windows", and an
    // Any-system archive gives just "show archive".
    const char* what = row.producer == app::KindProducer::Installer ? "self-installing screen saver"
                       : row.producer == app::KindProducer::Player  ? "screen saver"
                                                                    : "show archive";
    if (row.system == app::ShowSystem::Any) {
        return what;
    }
    return std::string(what) + " for " + (row.system == app::ShowSystem::Windows ? "Windows" : "Linux");
}

QJsonObject imageJson(const CvmTocImgRecord& r)
{
    QJsonObject image;
    image["name"] = jsonText(r.name);
    // Every number is widened to qint64 because QJsonValue holds no unsigned 64-bit type.
    image["width"] = static_cast<qint64>(r.width);
    image["height"] = static_cast<qint64>(r.height);
    image["size"] = static_cast<qint64>(r.size);
    image["offset"] = static_cast<qint64>(r.offset);
    return image;
}

// The version of Corvala whose player a screen saver carries, read from the
// player's mark; nothing for a bare archive or a player made before the mark.
std::optional<std::string> playerVersion(const std::string& path, const CvmReader& reader)
{
    // Only screen saver kinds carry a player to read a version from. The reader's archive base is
    // passed along with the path.
    if (!kindOf(path, reader).screenSaver()) {
        return std::nullopt;
    }
    return readProgramVersion(path, reader.base());
}

void printImage(const char* what, const CvmTocImgRecord& r)
{
    // The PRIu32 and PRIu64 macros keep the format matched to the fixed-width record fields on
    // every platform.
    std::printf("%s %s %" PRIu32 "x%" PRIu32 " %" PRIu64 " bytes at %" PRIu64 "\n", what, shown(r.name).c_str(),
                r.width, r.height, r.size, r.offset);
}

class ArchiveInfoCommand final : public Command {
public:
    void addOptions(CommandOptions& options) override
    {
        // A second FILE is refused with the text in e, so the command only ever handles one path.
        options.setPositional("FILE", [this](const std::string& v, std::string& e) {
            if (!m_path.empty()) {
                e = "one file at a time";
                return false;
            }
            m_path = v;
            return true;
        });
        options.addFlag("--json", "one JSON object instead of lines", [this] { m_json = true; });
    }
    CommandResult run() override;

private:
    void printLines(CvmReader& reader, const compiler::AutoShowParams::Info* params);
    void printJsonObject(CvmReader& reader, const compiler::AutoShowParams::Info* params);

    std::string m_path;
    bool m_json = false;
};

void ArchiveInfoCommand::printLines(CvmReader& reader, const compiler::AutoShowParams::Info* params)
{
    const CvmHeader& h = reader.header();
    const app::ShowKindRow& kind = kindOf(m_path, reader);
    std::printf("carrier: %s (archive base %" PRIu64 ")\n", kind.word, reader.base());
    std::printf("kind: %s\n", kindWords(kind).c_str());
    if (reader.hasInstallTrailer()) {
        std::printf("screen saver name: %s\n", shown(reader.installTrailer().saverName).c_str());
    }
    std::printf("version: %" PRIu32 "\n", reader.trailerVersion());
    // Screen saver kinds always print this line, with a fallback text when no version mark is
    // found.
    if (kind.screenSaver()) {
        const auto version = playerVersion(m_path, reader);
        std::printf("player version: %s\n",
                    version ? version->c_str() : "unknown (a player made before players carried their version)");
    }
    std::printf("allow extraction: %s\n", yesNo(h.allowExtraction == 1));
    // A null params pointer means readParams failed; the rest of the report is still printed.
    if (params != nullptr) {
        printShow(stdout, *params);
    } else {
        std::printf("show: unreadable\n");
    }
    if (const auto bg = reader.readBackground()) {
        std::printf("background: %s\n", backgroundText(bg->colour, bg->imageType, bg->imageLayout).c_str());
    }
    // A background image is listed only when its record has a size greater than zero.
    if (h.backgroundImage.size > 0) {
        printImage("background image:", h.backgroundImage);
    }
    std::printf("images: %" PRIu32 "\n", reader.imageCount());
    for (std::uint32_t i = 0; i < reader.imageCount(); ++i) {
        // Image records that come back null are skipped, so the listing can have fewer lines than
        // the count printed above.
        if (const CvmTocImgRecord* r = reader.imageRecord(i)) {
            printImage("  image", *r);
        }
    }
    // Channels are numbered 1 and 2 in the reader.
    for (int channel = 1; channel <= 2; ++channel) {
        std::printf("channel %d: %" PRIu32 " items, repeat %s, volume %d, balance %d\n", channel,
                    reader.channelItemCount(channel), yesNo(reader.channelRepeat(channel)),
                    reader.channelVolume(channel), reader.channelBalance(channel));
        for (std::uint32_t i = 0; i < reader.channelItemCount(channel); ++i) {
            const CvmTocAudioRecord* r = reader.audioRecord(channel, i);
            // Stops listing this channel at the first missing record instead of skipping it.
            if (r == nullptr) {
                break;
            }
            if (r->isDelay != 0) {
                std::printf("  delay %d s\n", r->delay);
            } else {
                std::printf("  audio %s %" PRIu64 " bytes at %" PRIu64 "\n", shown(r->name).c_str(), r->size,
                            r->offset);
            }
        }
    }
}

void ArchiveInfoCommand::printJsonObject(CvmReader& reader, const compiler::AutoShowParams::Info* params)
{
    const CvmHeader& h = reader.header();
    QJsonObject out;
    out["file"] = jsonText(m_path);
    const app::ShowKindRow& kind = kindOf(m_path, reader);
    out["carrier"] = kind.word;
    out["target"] = app::systemWord(kind.system);
    out["archiveBase"] = static_cast<qint64>(reader.base());
    if (reader.hasInstallTrailer()) {
        out["screenSaverName"] = jsonText(reader.installTrailer().saverName);
    }
    out["version"] = static_cast<qint64>(reader.trailerVersion());
    // playerVersion is a string when a mark is found, null for a screen saver without one, and
    // absent for every other kind.
    if (const auto version = playerVersion(m_path, reader)) {
        out["playerVersion"] = QString::fromStdString(*version);
    } else if (kind.screenSaver()) {
        out["playerVersion"] = QJsonValue();
    }
    out["allowExtraction"] = h.allowExtraction == 1;
    // show is always present and is null when the parameters could not be read.
    out["show"] = params != nullptr ? QJsonValue(showJson(*params)) : QJsonValue();
    if (const auto bg = reader.readBackground()) {
        out["background"] = backgroundJson(bg->colour, bg->imageType, bg->imageLayout);
    }
    // Unlike background, which is left out when missing, backgroundImage is always present and is
    // null when there is none.
    out["backgroundImage"] = h.backgroundImage.size > 0 ? QJsonValue(imageJson(h.backgroundImage)) : QJsonValue();
    QJsonArray images;
    for (std::uint32_t i = 0; i < reader.imageCount(); ++i) {
        if (const CvmTocImgRecord* r = reader.imageRecord(i)) {
            images.append(imageJson(*r));
        }
    }
    out["images"] = images;
    QJsonArray channels;
    for (int channel = 1; channel <= 2; ++channel) {
        QJsonObject c;
        c["repeat"] = reader.channelRepeat(channel);
        c["volume"] = reader.channelVolume(channel);
        c["balance"] = reader.channelBalance(channel);
        QJsonArray items;
        for (std::uint32_t i = 0; i < reader.channelItemCount(channel); ++i) {
            const CvmTocAudioRecord* r = reader.audioRecord(channel, i);
            if (r == nullptr) {
                break;
            }
            QJsonObject item;
            // An item has either delaySeconds or the audio name, size and offset, never both.
            if (r->isDelay != 0) {
                item["delaySeconds"] = r->delay;
            } else {
                item["audio"] = jsonText(r->name);
                item["size"] = static_cast<qint64>(r->size);
                item["offset"] = static_cast<qint64>(r->offset);
            }
            items.append(item);
        }
        c["items"] = items;
        channels.append(c);
    }
    out["channels"] = channels;
    printJson(out);
}

CommandResult ArchiveInfoCommand::run()
{
    // With no FILE given, the result is a usage error instead of an attempt to open an empty path.
    if (m_path.empty()) {
        return failure(ExitStatus::Usage, "which file? (corvala-cli archive-info FILE)");
    }
    // A file that cannot be read fails here with the error from requireReadableFile, before the
    // reader is used.
    if (auto readable = requireReadableFile(m_path); !readable) {
        return readable.error();
    }
    CvmReader reader;
    switch (reader.open(m_path)) {
    case CvmValid:
        break;
    case CvmNewerVersion: {
        // Told by its versions, so that the user knows which Corvala reads it.
        // The program in front of the archive (player or installer) was made by
        // the same Corvala as the archive.
        const auto madeBy = readProgramVersion(m_path, 0);
        return failureAt(ExitStatus::NotCorvala, m_path,
                         "a show archive of format version " + std::to_string(reader.trailerVersion()) +
                             (madeBy ? ", made by Corvala " + *madeBy : std::string()) + "; this Corvala (" +
                             CORVALA_VERSION + ") reads format versions up to " + std::to_string(cvmVersion));
    }
    case CvmNotArchive:
        return failureAt(ExitStatus::NotCorvala, m_path, "not a show archive");
    case CvmCannotOpen:
        return failureAt(ExitStatus::Failed, m_path, "cannot be read");
    }
    // When the parameters cannot be read, the report still goes out, with the show shown as
    // unreadable or null.
    compiler::AutoShowParams::Info params;
    const bool haveParams = reader.readParams(params);
    if (m_json) {
        printJsonObject(reader, haveParams ? &params : nullptr);
    } else {
        printLines(reader, haveParams ? &params : nullptr);
    }
    return ExitStatus::Success;
}

} // namespace

// Each call returns a new command, so the path and flag never carry over from one use to the next.
std::unique_ptr<Command> makeArchiveInfoCommand()
{
    return std::make_unique<ArchiveInfoCommand>();
}

} // namespace corvala::cli
