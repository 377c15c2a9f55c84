/*
 * Opens an archive from a file or from a memory buffer. It first finds the trailer, either at the
 * very end or in front of an install trailer, whose stub size then becomes the base for every
 * offset. It then checks the version, reads the header at the start of the tail, and proves that
 * every fixed record and table lies between base and tail. Later reads go through readSome or
 * readAt, and member extents are clipped at the tail. The image table and each channel table are
 * read on first use and kept until close; direct spans are available only when the reader was
 * opened from memory.
 */
#include "archive/CvmReader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvala::archive {

namespace {

constexpr std::size_t copyBlock = 64 * 1024;

} // namespace

CvmReader::~CvmReader()
{
    close();
}

// Resets every field, so a failed open leaves a fully closed reader. m_memory is only forgotten
// here, never freed.
void CvmReader::close()
{
    m_file = base::InputFile();
    m_memory = nullptr;
    m_size = 0;
    m_base = 0;
    m_tail = 0;
    m_open = false;
    m_hasInstallTrailer = false;
    m_header = {};
    m_trailer = {};
    m_installTrailer = {};
    m_images.reset();
    m_channel1.reset();
    m_channel2.reset();
}

CvmOpenResult CvmReader::open(const std::string& path)
{
    // Closing first means a reader that was open before never mixes old state into the new
    // archive.
    close();
    base::Result<base::InputFile> file = base::InputFile::open(path);
    if (!file) {
        return CvmCannotOpen;
    }
    m_file = std::move(file.value());
    return openSource(m_file.size());
}

CvmOpenResult CvmReader::openMemory(const std::uint8_t* data, std::size_t size)
{
    close();
    // The bytes are not copied: reads and the spans handed out point into data, so it must stay
    // alive while the reader is open.
    m_memory = data;
    return openSource(size);
}

// Clamps the read to the source size, so it can return fewer bytes than asked, and 0 at or past
// the end. The file path can also return a short count.
std::size_t CvmReader::readSome(std::uint64_t filePos, void* dst, std::size_t size) const
{
    if (filePos >= m_size) {
        return 0;
    }
    size = static_cast<std::size_t>(std::min<std::uint64_t>(size, m_size - filePos));
    if (m_memory != nullptr) {
        std::memcpy(dst, m_memory + filePos, size);
        return size;
    }
    return m_file.readAt(filePos, dst, size);
}

// Repeats readSome until all bytes arrive; a read that returns 0 makes the whole read fail.
bool CvmReader::readAt(std::uint64_t filePos, void* dst, std::size_t size) const
{
    auto* bytes = static_cast<std::uint8_t*>(dst);
    while (size > 0) {
        const std::size_t n = readSome(filePos, bytes, size);
        if (n == 0) {
            return false;
        }
        filePos += n;
        bytes += n;
        size -= n;
    }
    return true;
}

CvmOpenResult CvmReader::openSource(std::uint64_t size)
{
    m_size = size;
    // The source must at least hold the tail.
    if (size < cvmTailSize) {
        close();
        return CvmNotArchive;
    }
    std::uint8_t raw[cvmInstallTrailerSize];
    std::uint64_t end = size;
    // Reads the trailer that ends at archiveEnd and accepts it only when it parses and carries the
    // magic.
    auto loadTrailer = [&](std::uint64_t archiveEnd) {
        ByteArchive ar(raw, cvmTrailerSize);
        return readAt(archiveEnd - cvmTrailerSize, raw, cvmTrailerSize) && m_trailer.serialize(ar) &&
               m_trailer.hasMagic();
    };
    if (!loadTrailer(end)) {
        // Not at the very end: a self-installing carrier keeps its install
        // trailer behind the archive, and its stub in front of it.
        if (size < cvmTailSize + cvmInstallTrailerSize) {
            close();
            return CvmNotArchive;
        }
        ByteArchive ar(raw, cvmInstallTrailerSize);
        // The archive now ends where the install trailer begins, and the trailer is looked for
        // there.
        end = size - cvmInstallTrailerSize;
        // The stub must leave room for the tail before that end, or base and tail would cross.
        if (!readAt(end, raw, cvmInstallTrailerSize) || !m_installTrailer.serialize(ar) || !loadTrailer(end) ||
            m_installTrailer.stubSize > end - cvmTailSize) {
            close();
            return CvmNotArchive;
        }
        m_hasInstallTrailer = true;
        m_base = m_installTrailer.stubSize;
    }
    if (m_trailer.version > cvmVersion) {
        const std::uint32_t version = m_trailer.version;
        // close clears m_trailer, so the version is saved and put back for the caller.
        close();
        m_trailer.version = version; // for the caller to report
        return CvmNewerVersion;
    }
    // The tail is the last cvmTailSize bytes before the archive's end, and the header is read from
    // its start.
    m_tail = end - cvmTailSize;
    std::uint8_t header[cvmHeaderSize];
    ByteArchive ar(header, cvmHeaderSize);
    if (!readAt(m_tail, header, cvmHeaderSize) || !m_header.serialize(ar)) {
        close();
        return CvmNotArchive;
    }
    // Every fixed record and every table must lie between the base and the tail;
    // an archive that says otherwise is damaged, and counts it states cannot make
    // anyone allocate or loop beyond what the file holds.
    const CvmHeader& h = m_header;
    // Counts are widened to 64 bits before multiplying, so a large stated count cannot wrap into a
    // small size that passes the check.
    if (!fitsBeforeTail(h.paramsOffset, cvmParamsSize) || !fitsBeforeTail(h.backgroundOffset, cvmBackgroundSize) ||
        !fitsBeforeTail(h.imageTocOffset, std::uint64_t{h.imageCount} * cvmTocRecordSize) ||
        !fitsBeforeTail(h.channel1.tocOffset, std::uint64_t{h.channel1.itemCount} * cvmTocRecordSize) ||
        !fitsBeforeTail(h.channel2.tocOffset, std::uint64_t{h.channel2.itemCount} * cvmTocRecordSize)) {
        close();
        return CvmNotArchive;
    }
    m_open = true;
    return CvmValid;
}

bool CvmReader::fitsBeforeTail(std::uint64_t offset, std::uint64_t size) const
{
    const std::uint64_t room = m_tail - m_base;
    // Written as size <= room - offset after offset <= room, so offset + size can never overflow.
    // Example: room 1000, offset 900, size 200 fails because 200 > 100.
    return offset <= room && size <= room - offset;
}

bool CvmReader::readParams(compiler::AutoShowParams::Info& info) const
{
    std::uint8_t raw[cvmParamsSize];
    if (!m_open || !readAt(m_base + m_header.paramsOffset, raw, sizeof raw)) {
        return false;
    }
    ByteArchive ar(raw, sizeof raw);
    return serializeParams(ar, info);
}

std::optional<CvmBackgroundRecord> CvmReader::readBackground() const
{
    std::uint8_t raw[cvmBackgroundSize];
    if (!m_open || !readAt(m_base + m_header.backgroundOffset, raw, sizeof raw)) {
        return std::nullopt;
    }
    ByteArchive ar(raw, sizeof raw);
    CvmBackgroundRecord record;
    if (!record.serialize(ar)) {
        return std::nullopt;
    }
    return record;
}

// Gives the absolute start and the length of a member. There is none for an empty member or one
// that starts at or past the tail; otherwise the member is clipped. Example: room 1000, offset
// 900, size 300 gives (base + 900, 100).
std::optional<std::pair<std::uint64_t, std::uint64_t>> CvmReader::memberExtent(std::uint64_t offset,
                                                                               std::uint64_t size) const
{
    const std::uint64_t room = m_tail - m_base;
    if (!m_open || size == 0 || offset >= room) {
        return std::nullopt;
    }
    // A member running into the tail is cut where the tail starts.
    return std::make_pair(m_base + offset, std::min(size, room - offset));
}

std::optional<std::vector<std::uint8_t>> CvmReader::readMember(std::uint64_t offset, std::uint64_t size) const
{
    const auto extent = memberExtent(offset, size);
    if (!extent) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(extent->second));
    // Only one readSome call is made, and the vector is shrunk to what came back, so a short file
    // read yields a shorter member.
    const std::size_t got = readSome(extent->first, bytes.data(), bytes.size());
    bytes.resize(got);
    return bytes;
}

std::span<const std::uint8_t> CvmReader::memberSpan(std::uint64_t offset, std::uint64_t size) const
{
    const auto extent = memberExtent(offset, size);
    // A file-backed reader has no bytes in memory to point at, so it always gets an empty span.
    if (m_memory == nullptr || !extent) {
        return {};
    }
    return {m_memory + extent->first, static_cast<std::size_t>(extent->second)};
}

std::span<const std::uint8_t> CvmReader::backgroundImageBytes() const
{
    return memberSpan(m_header.backgroundImage.offset, m_header.backgroundImage.size);
}

// Not const, because the first call may load and cache the image table.
std::span<const std::uint8_t> CvmReader::imageBytes(std::uint32_t index)
{
    const CvmTocImgRecord* record = imageRecord(index);
    return record == nullptr ? std::span<const std::uint8_t>{} : memberSpan(record->offset, record->size);
}

std::optional<CvmImage> CvmReader::readBackgroundImage() const
{
    const CvmTocImgRecord& record = m_header.backgroundImage;
    auto bytes = readMember(record.offset, record.size);
    if (!bytes) {
        return std::nullopt;
    }
    return CvmImage{std::move(*bytes), record.width, record.height, record.name};
}

std::uint32_t CvmReader::imageCount() const
{
    return m_open ? m_header.imageCount : 0;
}

bool CvmReader::loadTable(std::uint64_t offset, std::uint32_t count, std::vector<CvmTocImgRecord>& out) const
{
    // The count was checked against the room before the tail when the archive was opened, so this
    // allocation is bounded by the archive's size.
    std::vector<std::uint8_t> raw(std::size_t{count} * cvmTocRecordSize);
    if (!readAt(m_base + offset, raw.data(), raw.size())) {
        return false;
    }
    ByteArchive ar(raw.data(), raw.size());
    out.resize(count);
    for (CvmTocImgRecord& record : out) {
        record.serialize(ar);
    }
    // A record that fails to parse sets the archive's failed flag; it is checked once, after all
    // records.
    return !ar.failed();
}

bool CvmReader::loadTable(std::uint64_t offset, std::uint32_t count, std::vector<CvmTocAudioRecord>& out) const
{
    std::vector<std::uint8_t> raw(std::size_t{count} * cvmTocRecordSize);
    if (!readAt(m_base + offset, raw.data(), raw.size())) {
        return false;
    }
    ByteArchive ar(raw.data(), raw.size());
    out.resize(count);
    for (CvmTocAudioRecord& record : out) {
        record.serialize(ar);
    }
    return !ar.failed();
}

const CvmTocImgRecord* CvmReader::imageRecord(std::uint32_t index)
{
    if (!m_open || index >= m_header.imageCount) {
        return nullptr;
    }
    // A failed load is not cached, so the next call tries again.
    if (!m_images) {
        std::vector<CvmTocImgRecord> table;
        if (!loadTable(m_header.imageTocOffset, m_header.imageCount, table)) {
            return nullptr;
        }
        m_images = std::move(table);
    }
    return &(*m_images)[index];
}

std::optional<CvmImage> CvmReader::readImage(std::uint32_t index)
{
    const CvmTocImgRecord* record = imageRecord(index);
    if (record == nullptr) {
        return std::nullopt;
    }
    auto bytes = readMember(record->offset, record->size);
    if (!bytes) {
        return std::nullopt;
    }
    return CvmImage{std::move(*bytes), record->width, record->height, record->name};
}

const CvmChannelInfo* CvmReader::channel(int number) const
{
    if (!m_open) {
        return nullptr;
    }
    // Only channels 1 and 2 exist; any other number gives null.
    return number == 1 ? &m_header.channel1 : (number == 2 ? &m_header.channel2 : nullptr);
}

std::vector<CvmTocAudioRecord>* CvmReader::channelTable(int number)
{
    const CvmChannelInfo* info = channel(number);
    if (info == nullptr) {
        return nullptr;
    }
    // Each channel has its own cache, filled once on first use.
    std::optional<std::vector<CvmTocAudioRecord>>& table = number == 1 ? m_channel1 : m_channel2;
    if (!table) {
        std::vector<CvmTocAudioRecord> records;
        if (!loadTable(info->tocOffset, info->itemCount, records)) {
            return nullptr;
        }
        table = std::move(records);
    }
    return &*table;
}

std::uint32_t CvmReader::channelItemCount(int number) const
{
    const CvmChannelInfo* info = channel(number);
    return info == nullptr ? 0 : info->itemCount;
}

bool CvmReader::channelRepeat(int number) const
{
    const CvmChannelInfo* info = channel(number);
    // Only a stored value of exactly 1 means repeat.
    return info != nullptr && info->repeat == 1;
}

std::int32_t CvmReader::channelVolume(int number) const
{
    const CvmChannelInfo* info = channel(number);
    return info == nullptr ? 0 : info->volume;
}

std::int32_t CvmReader::channelBalance(int number) const
{
    const CvmChannelInfo* info = channel(number);
    return info == nullptr ? 0 : info->balance;
}

const CvmTocAudioRecord* CvmReader::audioRecord(int number, std::uint32_t index)
{
    std::vector<CvmTocAudioRecord>* table = channelTable(number);
    if (table == nullptr || index >= table->size()) {
        return nullptr;
    }
    return &(*table)[index];
}

std::optional<CvmExtractedAudio> CvmReader::extractAudioItem(int number, std::uint32_t index,
                                                             const std::string& tempFolder)
{
    const CvmTocAudioRecord* record = audioRecord(number, index);
    if (record == nullptr) {
        return std::nullopt;
    }
    CvmExtractedAudio out;
    // A delay item has no bytes to write; only its length is returned.
    if (record->isDelay != 0) {
        out.isDelay = true;
        out.delay = record->delay;
        return out;
    }
    // Channel and index make the name, so two files of one name never collide.
    std::string folder = tempFolder;
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    // Example: channel 2, item 5 in "/tmp/x" gives "/tmp/x/chan2t5.crv". O_TRUNC below overwrites
    // an earlier extraction of the same item.
    out.path = folder + "chan" + std::to_string(number) + "t" + std::to_string(index) + ".crv";
    out.name = record->name;
    const int fd = ::open(out.path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // When the file cannot be created, the result still carries the path and name.
    if (fd < 0) {
        return out;
    }
    const std::uint64_t room = m_tail - m_base;
    std::uint64_t pos = record->offset;
    // The end is clipped at the tail as in memberExtent; an offset at or past the room makes end
    // equal pos, and nothing is copied.
    const std::uint64_t end =
        record->offset < room ? record->offset + std::min(record->size, room - record->offset) : pos;
    std::vector<std::uint8_t> block(copyBlock);
    while (pos < end) {
        const std::size_t n = readSome(m_base + pos, block.data(),
                                       static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), end - pos)));
        // Copies in 64 KiB blocks and stops at the first short read or incomplete write.
        if (n == 0 || ::write(fd, block.data(), n) != static_cast<ssize_t>(n)) {
            break;
        }
        pos += n;
    }
    ::close(fd);
    return out;
}

} // namespace corvala::archive
