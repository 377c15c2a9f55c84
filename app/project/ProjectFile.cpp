/*
 * Reads and writes a project file as one binary archive: a version, the path the file was saved
 * at, the show parameters, the records, the folders, audio channels 1 and 2, and the background,
 * always in this order on both sides. Writing builds the whole buffer in memory. Reading fills new
 * parameter objects and hands them to the caller only once every field was read, so a damaged file
 * changes nothing the caller holds. When the saved path differs from the current one, the
 * relocator is activated with both folders before records, folders, audio items and the background
 * are read, and each of them is given it.
 */
#include "app/project/ProjectFile.h"

#include "app/project/AppSettings.h"
#include "app/project/ProjectDocPathRelocator.h"
#include "base/ByteArchive.h"

#include <QString>

#include <filesystem>

namespace corvala::app {

namespace {

using base::ByteArchive;

// Each version and the list marker are written but, when reading, only read past and never
// compared.
constexpr std::uint32_t DocumentVersion = 1;
constexpr std::uint32_t ParamsVersion = 1;
constexpr std::uint32_t RecordsVersion = 1;
constexpr std::uint32_t RecordVersion = 1;
constexpr std::uint32_t ListElementMarker = 1;
constexpr std::uint32_t AudioItemVersion = 1;

// The length that follows a string's marker byte 0xFF (or the 16-bit marker).
bool readLongLength(ByteArchive& ar, std::uint32_t& length, bool& wide)
{
    std::uint16_t shortLength = 0;
    if (!ar.readU16(shortLength)) {
        return false;
    }
    // 0xFFFE marks a string of 16-bit units, whose length follows in the same byte, 16-bit and
    // 32-bit scheme.
    if (shortLength == 0xFFFE) {
        wide = true;
        std::uint8_t first = 0;
        if (!ar.readU8(first)) {
            return false;
        }
        if (first != 0xFF) {
            length = first;
            return true;
        }
        if (!ar.readU16(shortLength)) {
            return false;
        }
        if (shortLength == 0xFFFE) {
            ar.skip(ar.remaining() + 1); // the 16-bit marker cannot repeat: fails the archive
            return false;
        }
    }
    if (shortLength != 0xFFFF) {
        length = shortLength;
        return true;
    }
    return ar.readU32(length);
}

// Each item is its marker, version and kind, then a path for an audio file or a number of seconds
// for anything else; balance, volume and repeat (1 or 0) follow the items.
void writeChannel(ByteArchive& ar, const ProjectParams::Channel& channel)
{
    ar.writeCount(static_cast<std::uint32_t>(channel.items.size()));
    for (const AudioObject& item : channel.items) {
        ar.writeU32(ListElementMarker);
        ar.writeU32(AudioItemVersion);
        ar.writeU32(item.getKind());
        if (item.getKind() == AudioObject::AudioFile) {
            ProjectFile::writeString(ar, item.getPath());
        } else {
            ar.writeU32(static_cast<std::uint32_t>(item.getPauseSeconds()));
        }
    }
    ar.writeI32(channel.balance);
    ar.writeI32(channel.volume);
    ar.writeI32(channel.repeat ? 1 : 0);
}

// Appends to channel.items without clearing them; read passes a fresh ProjectParams, so each
// channel starts empty.
bool readChannel(ByteArchive& ar, ProjectParams::Channel& channel, PathRelocator* relocator)
{
    std::uint32_t count = 0;
    if (!ar.readCount(count)) {
        return false;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t marker = 0;
        std::uint32_t version = 0;
        std::uint32_t kind = 0;
        if (!ar.readU32(marker) || !ar.readU32(version) || !ar.readU32(kind)) {
            return false;
        }
        std::string path;
        std::uint32_t seconds = 0;
        // The kind chooses the field, as in writeChannel: AudioFile reads a string, any other kind
        // reads seconds.
        if (kind == AudioObject::AudioFile ? !ProjectFile::readString(ar, path) : !ar.readU32(seconds)) {
            return false;
        }
        channel.items.push_back(AudioObject::stored(kind, std::move(path), seconds, relocator));
    }
    std::int32_t repeat = 0;
    if (!ar.readI32(channel.balance) || !ar.readI32(channel.volume) || !ar.readI32(repeat)) {
        return false;
    }
    channel.repeat = repeat != 0;
    return true;
}

} // namespace

// Always writes the narrow form. Length 10 is the single byte 10; 300 is 0xFF then a 16-bit 300;
// 70000 is 0xFF, 0xFFFF, then a 32-bit 70000. 255 already needs the marker, because 0xFF itself is
// the marker byte.
void ProjectFile::writeString(ByteArchive& ar, const std::string& text)
{
    const std::size_t n = text.size();
    if (n < 0xFF) {
        ar.writeU8(static_cast<std::uint8_t>(n));
    } else if (n < 0xFFFE) {
        ar.writeU8(0xFF);
        ar.writeU16(static_cast<std::uint16_t>(n));
    } else {
        ar.writeU8(0xFF);
        ar.writeU16(0xFFFF);
        ar.writeU32(static_cast<std::uint32_t>(n));
    }
    ar.writeBytes(text.data(), n);
}

// text is replaced only when the whole string was read; on failure it keeps its old value.
bool ProjectFile::readString(ByteArchive& ar, std::string& text)
{
    std::uint8_t first = 0;
    if (!ar.readU8(first)) {
        return false;
    }
    std::uint32_t length = first;
    bool wide = false;
    if (first == 0xFF && !readLongLength(ar, length, wide)) {
        return false;
    }
    // Check the length against what is left before making room for it.
    const std::uint64_t bytes = wide ? std::uint64_t{length} * 2 : length;
    // A wide string of length 100 needs 200 bytes left. A length taken from a damaged file thus
    // fails here instead of allocating a huge buffer.
    if (bytes > ar.remaining()) {
        ar.skip(ar.remaining() + 1); // fails the archive
        return false;
    }
    if (!wide) {
        std::string read(length, '\0');
        if (!ar.readBytes(read.data(), length)) {
            return false;
        }
        text = std::move(read);
        return true;
    }
    std::u16string units(length, u'\0');
    for (char16_t& unit : units) {
        std::uint16_t v = 0;
        if (!ar.readU16(v)) {
            return false;
        }
        unit = static_cast<char16_t>(v);
    }
    // Wide strings are decoded from UTF-16 and stored as UTF-8, so the stored text may be longer
    // than length.
    text = QString::fromUtf16(units.data(), static_cast<qsizetype>(units.size())).toStdString();
    return true;
}

// Ignores case, so "/Home/a.prj" and "/home/a.prj" count as the same and no relocation starts,
// although the relocator compares names with case.
bool ProjectFile::pathsDiffer(const std::string& a, const std::string& b)
{
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) != 0;
}

// A relative path is made absolute against the current directory and normalised without touching
// the disk, so "a/../b.prj" becomes "<cwd>/b.prj". An empty path, or one the library cannot make
// absolute, is returned as it is.
std::string ProjectFile::fullPath(const std::string& path)
{
    if (path.empty()) {
        return path;
    }
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    return ec ? path : absolute.lexically_normal().string();
}

std::vector<std::uint8_t> ProjectFile::write(const std::string& savedPath, const compiler::AutoShowParams& showParams,
                                             const ProjectParams& projectParams)
{
    ByteArchive ar;
    ar.writeU32(DocumentVersion);
    writeString(ar, savedPath);
    // Serialize does not change the parameters when storing.
    compiler::AutoShowParams copy(showParams);
    copy.Serialize(ar);
    ar.writeU32(ParamsVersion);
    // ParamsVersion, the count and RecordsVersion must stay in this order: read takes the same
    // three in the same order.
    ar.writeCount(static_cast<std::uint32_t>(projectParams.recordCount()));
    ar.writeU32(RecordsVersion);
    for (const auto& record : projectParams.records()) {
        ar.writeU32(RecordVersion);
        writeString(ar, record->getPath());
    }
    ar.writeCount(static_cast<std::uint32_t>(projectParams.folders().size()));
    for (const ProjectFolder& folder : projectParams.folders()) {
        writeString(ar, folder.path);
        ar.writeBool(folder.relativePath);
        ar.writeBool(folder.includeSubfolders);
    }
    writeChannel(ar, projectParams.channel(1));
    writeChannel(ar, projectParams.channel(2));
    ar.writeU32(projectParams.backgroundColor);
    ar.writeU32(projectParams.backgroundType);
    ar.writeU32(projectParams.backgroundLayout);
    writeString(ar, projectParams.backgroundImagePath);
    ar.writeU32(projectParams.preserveBackgroundAspect ? 1 : 0);
    return ar.buffer();
}

// On failure contents is left untouched; the relocator may already have been activated by then.
base::Result<void> ProjectFile::read(const std::uint8_t* data, std::size_t size, const std::string& currentPath,
                                     ProjectDocPathRelocator& relocator, Contents& contents)
{
    // Every failed read returns this same error, naming the file being read, not the saved path.
    const base::Error damaged{.message = "The project file is truncated or damaged.", .path = currentPath};
    ByteArchive ar(data, size);
    std::uint32_t version = 0;
    std::string savedPath;
    if (!ar.readU32(version) || !readString(ar, savedPath)) {
        return damaged;
    }
    // Deactivating first keeps the folders of an earlier read from applying when the two paths now
    // match.
    relocator.deactivate();
    if (pathsDiffer(savedPath, currentPath)) {
        relocator.activate(AppSettings::folderOf(savedPath), AppSettings::folderOf(currentPath));
    }
    auto showParams = std::make_unique<compiler::AutoShowParams>();
    if (!showParams->Serialize(ar)) {
        return damaged;
    }
    auto params = std::make_unique<ProjectParams>();
    std::uint32_t count = 0;
    if (!ar.readU32(version) || !ar.readCount(count) || !ar.readU32(version)) {
        return damaged;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string path;
        if (!ar.readU32(version) || !readString(ar, path)) {
            return damaged;
        }
        params->insertRecord(std::make_unique<SlideShowObject>(std::move(path), &relocator), -1);
    }
    if (!ar.readCount(count)) {
        return damaged;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        ProjectFolder folder;
        if (!readString(ar, folder.path) || !ar.readBool(folder.relativePath) ||
            !ar.readBool(folder.includeSubfolders)) {
            return damaged;
        }
        folder.refreshStatus(&relocator);
        params->folders().push_back(std::move(folder));
    }
    if (!readChannel(ar, params->channel(1), &relocator) || !readChannel(ar, params->channel(2), &relocator)) {
        return damaged;
    }
    std::uint32_t keepAspect = 0;
    if (!ar.readU32(params->backgroundColor) || !ar.readU32(params->backgroundType) ||
        !ar.readU32(params->backgroundLayout) || !readString(ar, params->backgroundImagePath) ||
        !ar.readU32(keepAspect)) {
        return damaged;
    }
    params->preserveBackgroundAspect = keepAspect != 0;
    // Any background type other than 2 drops its stored image path, so refreshBackground sees an
    // empty one.
    if (params->backgroundType != 2) {
        params->backgroundImagePath.clear();
    }
    params->refreshBackground(&relocator);
    // Contents is filled only here, after every field was read.
    contents.savedPath = std::move(savedPath);
    contents.showParams = std::move(showParams);
    contents.projectParams = std::move(params);
    return {};
}

} // namespace corvala::app
