#pragma once

#include "archive/CvmImageEncoder.h"
#include "archive/CvmRecords.h"
#include "archive/CvmResult.h"

#include <cstdint>
#include <string>
#include <vector>

namespace corvala::archive {

// One item of an audio channel: a pause of whole seconds or a sound file.
struct CvmAudioItem {
    bool isDelay = false;
    int delay = 0;
    std::string path;
};

// Writes a show archive, section after section, into a file the caller opened
// and closes. The position counts every byte written (stub and player images
// included) and always equals what the file really holds, so offsets stay right
// even after a failed write; the offsets stored are counted from the base.
class CvmWriter {
public:
    CvmWriter();

    void attach(int fd) { m_fd = fd; }
    // Pictures are encoded by this; without one, every picture fails with CvmBadImage.
    void setEncoder(const CvmImageEncoder* encoder) { m_encoder = encoder; }

    CvmResult writeStub(const std::uint8_t* bytes, std::size_t length);
    CvmResult writePlayer(const std::uint8_t* bytes, std::size_t length);
    void setAllowExtraction(bool allow) { m_header.allowExtraction = allow ? 1 : 0; }
    void setScaleDown(bool on) { m_scaleDown = on; }
    bool scaleDown() const { return m_scaleDown; }
    CvmResult writeParams(const compiler::AutoShowParams::Info& info);
    CvmResult writeBackground(std::uint32_t colour, std::uint32_t imageType, std::uint32_t imageLayout);
    CvmResult addBackgroundImage(const std::string& path, int quality);
    CvmResult addImage(const std::string& path, int quality);
    // addImage with the encoding done elsewhere (on another thread): the same bytes.
    CvmResult addEncodedImage(const std::string& path, const CvmEncodedImage& image);
    CvmResult writeImageToc();
    CvmResult addAudioItem(int channel, const CvmAudioItem& item);
    CvmResult writeChannelToc(int channel, bool repeat, std::int32_t volume, std::int32_t balance);
    CvmResult writeHeader();
    CvmResult writeTrailer();
    CvmResult writeRaw(const std::uint8_t* bytes, std::size_t length);

    std::uint64_t position() const { return m_position; }
    std::uint64_t base() const { return m_base; }
    const CvmHeader& header() const { return m_header; }

    // The name an image is listed under: the file's name with ".jpg" for its extension.
    static std::string imageName(const std::string& path);
    // A file's name without its folder.
    static std::string fileName(const std::string& path);

private:
    CvmResult write(const void* bytes, std::size_t length);
    CvmResult writeRecord(const ByteArchive& ar) { return write(ar.buffer().data(), ar.buffer().size()); }
    CvmResult appendImage(const std::string& path, const CvmEncodedImage& image, CvmTocImgRecord& record);
    CvmResult copyFile(const std::string& path, std::uint64_t& copied);
    std::vector<CvmTocAudioRecord>* channelRecords(int channel);
    CvmChannelInfo* channelInfo(int channel);

    int m_fd = -1;
    const CvmImageEncoder* m_encoder = nullptr;
    std::uint64_t m_position = 0;
    std::uint64_t m_base = 0;
    bool m_scaleDown = false;
    CvmHeader m_header;
    CvmTrailer m_trailer;
    std::vector<CvmTocImgRecord> m_images;
    std::vector<CvmTocAudioRecord> m_channel1;
    std::vector<CvmTocAudioRecord> m_channel2;
};

} // namespace corvala::archive
