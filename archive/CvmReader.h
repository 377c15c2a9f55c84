#pragma once

#include "archive/CvmRecords.h"
#include "archive/CvmResult.h"
#include "base/InputFile.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace corvala::archive {

// A picture taken out of an archive: its JPEG bytes and what its table says.
struct CvmImage {
    std::vector<std::uint8_t> jpeg;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::string name;
};

// One audio item taken out of an archive.
struct CvmExtractedAudio {
    bool isDelay = false;
    int delay = 0;
    std::string path; // the temporary file the member was written to
    std::string name; // the name the table gives
};

// Reads a show archive from the end of a file: a .cvm, a .scr (player image in
// front) or an .exe (installer stub in front, install trailer behind). Nothing the
// file says is trusted: open refuses records and tables that do not lie inside
// the archive, a member reaching into the tail is cut short, and no allocation is
// larger than the file itself. Parameter values are brought into range.
class CvmReader {
public:
    CvmReader() = default;
    ~CvmReader();
    CvmReader(const CvmReader&) = delete;
    CvmReader& operator=(const CvmReader&) = delete;

    CvmOpenResult open(const std::string& path);
    // The same over bytes in memory (not copied; must outlive the reader).
    CvmOpenResult openMemory(const std::uint8_t* data, std::size_t size);
    void close();
    bool isOpen() const { return m_open; }

    bool readParams(compiler::AutoShowParams::Info& info) const;
    std::optional<CvmBackgroundRecord> readBackground() const;
    // Nothing when the archive carries no background picture or its member is damaged.
    std::optional<CvmImage> readBackgroundImage() const;
    std::uint32_t imageCount() const;
    std::optional<CvmImage> readImage(std::uint32_t index);
    const CvmTocImgRecord* imageRecord(std::uint32_t index);
    // A member's bytes where they lie, for a reader over memory (openMemory):
    // nothing is copied, so a player can map a big archive and hand each picture
    // to its actor in place. Empty when the member is missing, damaged, or the
    // reader reads a file.
    std::span<const std::uint8_t> imageBytes(std::uint32_t index);
    std::span<const std::uint8_t> backgroundImageBytes() const;
    std::uint32_t channelItemCount(int channel) const;
    bool channelRepeat(int channel) const;
    std::int32_t channelVolume(int channel) const;
    std::int32_t channelBalance(int channel) const;
    const CvmTocAudioRecord* audioRecord(int channel, std::uint32_t index);
    // A file item's member goes to tempFolder/chan<channel>t<index>.crv.
    std::optional<CvmExtractedAudio> extractAudioItem(int channel, std::uint32_t index, const std::string& tempFolder);

    const CvmHeader& header() const { return m_header; }
    // Also after open answered CvmNewerVersion: the version the file has.
    std::uint32_t trailerVersion() const { return m_trailer.version; }
    // Where the archive starts in the file (the installer stub's size, else 0).
    std::uint64_t base() const { return m_base; }
    bool hasInstallTrailer() const { return m_hasInstallTrailer; }
    const CvmInstallTrailer& installTrailer() const { return m_installTrailer; }

private:
    CvmOpenResult openSource(std::uint64_t size);
    bool readAt(std::uint64_t filePos, void* dst, std::size_t size) const;
    std::size_t readSome(std::uint64_t filePos, void* dst, std::size_t size) const;
    bool fitsBeforeTail(std::uint64_t offset, std::uint64_t size) const;
    bool loadTable(std::uint64_t offset, std::uint32_t count, std::vector<CvmTocImgRecord>& out) const;
    bool loadTable(std::uint64_t offset, std::uint32_t count, std::vector<CvmTocAudioRecord>& out) const;
    std::optional<std::vector<std::uint8_t>> readMember(std::uint64_t offset, std::uint64_t size) const;
    // The part of a member that lies before the tail: {file position, size}, or
    // nothing when it does not start there.
    std::optional<std::pair<std::uint64_t, std::uint64_t>> memberExtent(std::uint64_t offset, std::uint64_t size) const;
    std::span<const std::uint8_t> memberSpan(std::uint64_t offset, std::uint64_t size) const;
    const CvmChannelInfo* channel(int number) const;
    std::vector<CvmTocAudioRecord>* channelTable(int number);

    base::InputFile m_file;
    const std::uint8_t* m_memory = nullptr;
    std::uint64_t m_size = 0;
    std::uint64_t m_base = 0;
    std::uint64_t m_tail = 0; // file position of the header
    bool m_open = false;
    bool m_hasInstallTrailer = false;
    CvmTrailer m_trailer;
    CvmHeader m_header;
    CvmInstallTrailer m_installTrailer;
    std::optional<std::vector<CvmTocImgRecord>> m_images;
    std::optional<std::vector<CvmTocAudioRecord>> m_channel1;
    std::optional<std::vector<CvmTocAudioRecord>> m_channel2;
};

} // namespace corvala::archive
