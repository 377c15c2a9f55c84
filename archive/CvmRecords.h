#pragma once

// The records of a show archive, byte for byte. Every integer is little-endian,
// records follow each other without filler, and every stored offset counts from
// the archive base (the first byte after an installer stub, so a stub can copy the
// screen saver part out without touching a single offset). The archive ends with
// its header and trailer, so a reader finds it from the end of any carrier file.
//
// Each record has one serialize function that lists its fields in file order and
// serves both directions: it writes them when the archive is storing and reads
// them back when it is loading, so the two can never drift apart. It returns false
// only when loading ran out of bytes; a record that failed may hold some of the
// fields read before the failure.

#include "base/ByteArchive.h"
#include "engine/compiler/AutoShowParams.h"

#include <array>
#include <cstdint>
#include <string>

namespace corvala::archive {

using base::ByteArchive;

inline constexpr std::size_t cvmParamsSize = 152;
inline constexpr std::size_t cvmBackgroundSize = 12;
inline constexpr std::size_t cvmTocRecordSize = 104;
inline constexpr std::size_t cvmChannelInfoSize = 24;
inline constexpr std::size_t cvmHeaderSize = 216;
inline constexpr std::size_t cvmTrailerSize = 20;
inline constexpr std::size_t cvmTailSize = cvmHeaderSize + cvmTrailerSize;
inline constexpr std::size_t cvmInstallTrailerSize = 112;
inline constexpr std::size_t cvmNameField = 80;
inline constexpr std::size_t cvmSaverNameField = 104;
inline constexpr std::uint32_t cvmVersion = 1;
inline constexpr char cvmMagic[17] = "<cvm-CoRv0!_CVM>";

// Text in a fixed-width field: cut to fit with its NUL, never inside a UTF-8
// character, so a long name stays valid text.
std::string fitName(const std::string& name, std::size_t field);
// Stores the fitted name padded with NULs, or loads the text up to its first NUL
// (empty when the field cannot be read).
void serializeName(ByteArchive& ar, std::string& name, std::size_t field);

struct CvmTrailer {
    std::uint32_t version = cvmVersion;
    std::array<char, 16> magic{};

    CvmTrailer();
    bool hasMagic() const;
    bool serialize(ByteArchive& ar);
};

struct CvmTocImgRecord {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::string name;
    std::uint64_t offset = 0;
    std::uint64_t size = 0;

    bool serialize(ByteArchive& ar);
};

struct CvmTocAudioRecord {
    std::uint32_t isDelay = 0;
    std::int32_t delay = 0;
    std::string name;
    std::uint64_t offset = 0;
    std::uint64_t size = 0;

    bool serialize(ByteArchive& ar);
};

struct CvmChannelInfo {
    std::uint32_t repeat = 0;
    std::int32_t volume = 0;
    std::int32_t balance = 0;
    std::uint32_t itemCount = 0;
    std::uint64_t tocOffset = 0;

    bool serialize(ByteArchive& ar);
};

struct CvmBackgroundRecord {
    std::uint32_t colour = 0; // 0x00BBGGRR
    std::uint32_t imageType = 0;
    std::uint32_t imageLayout = 0;

    bool serialize(ByteArchive& ar);
};

struct CvmHeader {
    std::uint32_t allowExtraction = 0;
    std::uint64_t paramsOffset = 0;
    std::uint64_t paramsSize = 0;
    std::uint64_t backgroundOffset = 0;
    std::uint64_t backgroundSize = 0;
    CvmTocImgRecord backgroundImage;
    CvmChannelInfo channel1;
    CvmChannelInfo channel2;
    std::uint32_t imageCount = 0;
    std::uint64_t imageTocOffset = 0;

    bool serialize(ByteArchive& ar);
};

struct CvmInstallTrailer {
    std::string saverName;
    std::uint64_t stubSize = 0;

    bool serialize(ByteArchive& ar);
};

// The show parameters as the plain 152-byte snapshot. Loading brings every value
// into the range the show relies on, whatever the file held, and changes info
// only when the whole record could be read.
bool serializeParams(ByteArchive& ar, compiler::AutoShowParams::Info& info);

// The size a picture is encoded at when scaling down is on: at most 1280 wide
// for a landscape picture, otherwise at most 1024 high. The ratio is taken in
// double precision first and the product truncated.
void scaleDownSize(int& width, int& height);

} // namespace corvala::archive
