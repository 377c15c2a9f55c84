/*
 * Builds a show archive by appending to an open file descriptor, in the order the pieces lie in
 * the file: an optional installer stub or player image, then the parameter and background records,
 * picture members and their table, audio members and each channel's table, and finally the header
 * and trailer. Every offset the writer records is the write position minus the base, which
 * writeStub sets. The header collects these offsets as each piece is written, so it must be
 * written after everything it points to, and the trailer follows it. Fixed-size records are built
 * in a ByteArchive through their serialize functions and handed to writeRecord.
 */
#include "archive/CvmWriter.h"

#include "base/InputFile.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace corvala::archive {

namespace {

// Audio files are copied through a buffer of this size, so memory use stays the same however large
// the file is.
constexpr std::size_t copyBlock = 64 * 1024;

// Where a path's folders end: at a slash, and on Windows at a backslash as well
// (on Linux a backslash is part of the name).
constexpr char folderSeparators[] = {'/', static_cast<char>(std::filesystem::path::preferred_separator), '\0'};

} // namespace

CvmWriter::CvmWriter() = default;

// Keeps what follows the last separator: "music/intro.wav" gives "intro.wav", and a path with no
// separator comes back whole.
std::string CvmWriter::fileName(const std::string& path)
{
    const std::size_t slash = path.find_last_of(folderSeparators);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The extension is looked for only in the file name, so a dot in a folder name is never cut:
// "shots.v2/beach" gives "beach.jpg" and "beach.png" gives "beach.jpg".
std::string CvmWriter::imageName(const std::string& path)
{
    std::string name = fileName(path);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) {
        name.erase(dot);
    }
    return name + ".jpg";
}

// Loops until every byte is written. A write interrupted by a signal is retried, and a short write
// continues with the rest. A write that returns zero or any other error ends the loop with
// CvmWriteFailed.
CvmResult CvmWriter::write(const void* bytes, std::size_t length)
{
    if (m_fd < 0) {
        return CvmNotAttached;
    }
    const auto* data = static_cast<const std::uint8_t*>(bytes);
    while (length > 0) {
        const ssize_t n = ::write(m_fd, data, length);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return CvmWriteFailed;
        }
        // The position follows what the file holds, even when a write stops half way.
        m_position += static_cast<std::uint64_t>(n);
        data += n;
        length -= static_cast<std::size_t>(n);
    }
    return CvmOk;
}

// The base is set after the stub even when its write fails, so every later offset counts from the
// first byte after whatever reached the file.
CvmResult CvmWriter::writeStub(const std::uint8_t* bytes, std::size_t length)
{
    const CvmResult result = write(bytes, length);
    m_base = m_position;
    return result;
}

CvmResult CvmWriter::writePlayer(const std::uint8_t* bytes, std::size_t length)
{
    return write(bytes, length);
}

CvmResult CvmWriter::writeRaw(const std::uint8_t* bytes, std::size_t length)
{
    return write(bytes, length);
}

// A copy is serialized because storing changes the record: it clamps the position count and zeroes
// unused slots. The offset is taken before the record's bytes are written.
CvmResult CvmWriter::writeParams(const compiler::AutoShowParams::Info& info)
{
    ByteArchive ar;
    compiler::AutoShowParams::Info stored = info;
    serializeParams(ar, stored);
    m_header.paramsOffset = m_position - m_base;
    m_header.paramsSize = cvmParamsSize;
    return writeRecord(ar);
}

CvmResult CvmWriter::writeBackground(std::uint32_t colour, std::uint32_t imageType, std::uint32_t imageLayout)
{
    ByteArchive ar;
    CvmBackgroundRecord{colour, imageType, imageLayout}.serialize(ar);
    m_header.backgroundOffset = m_position - m_base;
    m_header.backgroundSize = cvmBackgroundSize;
    return writeRecord(ar);
}

// A failed encoding is passed back before any byte is written. The size comes from how far the
// position moved, so after a short write it matches what the file holds, and callers add the
// record only on CvmOk.
CvmResult CvmWriter::appendImage(const std::string& path, const CvmEncodedImage& image, CvmTocImgRecord& record)
{
    if (m_fd < 0) {
        return CvmNotAttached;
    }
    if (image.result != CvmOk) {
        return image.result;
    }
    record.width = image.width;
    record.height = image.height;
    record.name = fitName(imageName(path), cvmNameField);
    record.offset = m_position - m_base;
    const std::uint64_t before = m_position;
    const CvmResult result = write(image.jpeg.data(), image.jpeg.size());
    record.size = m_position - before;
    return result;
}

// With no encoder set, a default-constructed image goes to appendImage, which acts on its result.
// The header's background record changes only when all bytes were written.
CvmResult CvmWriter::addBackgroundImage(const std::string& path, int quality)
{
    if (m_fd < 0) {
        return CvmNotAttached;
    }
    // A background fills the screen as it is: never scaled down.
    CvmEncodedImage image;
    if (m_encoder != nullptr) {
        image = m_encoder->encode(path, quality, CvmScaling::Keep);
    }
    CvmTocImgRecord record;
    const CvmResult result = appendImage(path, image, record);
    if (result == CvmOk) {
        m_header.backgroundImage = record;
    }
    return result;
}

CvmResult CvmWriter::addImage(const std::string& path, int quality)
{
    if (m_fd < 0) {
        return CvmNotAttached;
    }
    CvmEncodedImage image;
    if (m_encoder != nullptr) {
        image = m_encoder->encode(path, quality, m_scaleDown ? CvmScaling::ScaleDown : CvmScaling::Keep);
    }
    return addEncodedImage(path, image);
}

CvmResult CvmWriter::addEncodedImage(const std::string& path, const CvmEncodedImage& image)
{
    CvmTocImgRecord record;
    const CvmResult result = appendImage(path, image, record);
    // A picture whose bytes did not all reach the file is left out of the table.
    if (result == CvmOk) {
        m_images.push_back(record);
    }
    return result;
}

// Call this after the last picture: the table's offset is where it begins, and its count is the
// number of pictures recorded so far.
CvmResult CvmWriter::writeImageToc()
{
    ByteArchive ar;
    for (CvmTocImgRecord& record : m_images) {
        record.serialize(ar);
    }
    m_header.imageTocOffset = m_position - m_base;
    m_header.imageCount = static_cast<std::uint32_t>(m_images.size());
    return writeRecord(ar);
}

// Only channels 1 and 2 exist; any other number gives null, and callers turn that into an error
// result.
std::vector<CvmTocAudioRecord>* CvmWriter::channelRecords(int channel)
{
    return channel == 1 ? &m_channel1 : (channel == 2 ? &m_channel2 : nullptr);
}

CvmChannelInfo* CvmWriter::channelInfo(int channel)
{
    return channel == 1 ? &m_header.channel1 : (channel == 2 ? &m_header.channel2 : nullptr);
}

// The length is read once at the start. Source bytes read and archive bytes written are counted
// separately, and copied reports only what reached the archive.
CvmResult CvmWriter::copyFile(const std::string& path, std::uint64_t& copied)
{
    copied = 0;
    if (m_fd < 0) {
        return CvmNotAttached;
    }
    const base::Result<base::InputFile> source = base::InputFile::open(path);
    if (!source) {
        return CvmSourceUnreadable;
    }
    const std::uint64_t length = source.value().size();
    std::vector<std::uint8_t> block(copyBlock);
    const std::uint64_t before = m_position;
    CvmResult result = CvmOk;
    std::uint64_t read = 0;
    while (read < length) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), length - read));
        const std::size_t n = source.value().readAt(read, block.data(), want);
        if (n == 0) {
            break; // the file shrank while being copied: keep what there was
        }
        read += n;
        if (write(block.data(), n) != CvmOk) {
            result = CvmWriteFailed;
            break;
        }
    }
    // The member is what reached the archive, not what the file once claimed.
    copied = m_position - before;
    return result;
}

// A delay item has no member, so its offset and size stay zero. A file item's offset is taken
// before its bytes are copied. An unknown channel gives CvmSourceUnreadable.
CvmResult CvmWriter::addAudioItem(int channel, const CvmAudioItem& item)
{
    std::vector<CvmTocAudioRecord>* records = channelRecords(channel);
    if (records == nullptr) {
        return CvmSourceUnreadable;
    }
    if (item.isDelay) {
        records->push_back(CvmTocAudioRecord{1, item.delay, {}, 0, 0});
        return CvmOk;
    }
    CvmTocAudioRecord record;
    record.name = fitName(fileName(item.path), cvmNameField);
    record.offset = m_position - m_base;
    const CvmResult result = copyFile(item.path, record.size);
    if (result == CvmOk) {
        records->push_back(record);
    }
    return result;
}

// Call this after the channel's last item. The repeat flag is stored as 1 or 0, and the table's
// offset is where its first record begins.
CvmResult CvmWriter::writeChannelToc(int channel, bool repeat, std::int32_t volume, std::int32_t balance)
{
    std::vector<CvmTocAudioRecord>* records = channelRecords(channel);
    CvmChannelInfo* info = channelInfo(channel);
    if (records == nullptr || info == nullptr) {
        return CvmWriteFailed;
    }
    ByteArchive ar;
    for (CvmTocAudioRecord& record : *records) {
        record.serialize(ar);
    }
    info->repeat = repeat ? 1 : 0;
    info->volume = volume;
    info->balance = balance;
    info->itemCount = static_cast<std::uint32_t>(records->size());
    info->tocOffset = m_position - m_base;
    return writeRecord(ar);
}

// The header holds every offset written so far, so it comes after all members and tables. Only the
// trailer may follow it, because a reader finds the archive from the file's end.
CvmResult CvmWriter::writeHeader()
{
    ByteArchive ar;
    m_header.serialize(ar);
    return writeRecord(ar);
}

CvmResult CvmWriter::writeTrailer()
{
    ByteArchive ar;
    m_trailer.serialize(ar);
    return writeRecord(ar);
}

} // namespace corvala::archive
