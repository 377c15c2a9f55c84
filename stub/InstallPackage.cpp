#include "stub/InstallPackage.h"

#include "archive/CvmReader.h"
#include "archive/CvmRecords.h"
#include "base/AtomicFile.h"
#include "stub/SaverPlatform.h"

#include <array>
#include <vector>

namespace corvala::stub {

namespace {

// The whole of size bytes at position, or false.
bool readAt(const base::InputFile& file, std::uint64_t position, void* data, std::size_t size)
{
    return file.readAt(position, data, size) == size;
}

} // namespace

InstallPackage::OpenResult InstallPackage::open(const std::string& path)
{
    m_file = base::InputFile();
    m_saverName.clear();
    base::Result<base::InputFile> file = base::InputFile::open(path);
    if (!file) {
        return OpenResult::CannotOpen;
    }
    m_file = std::move(file.value());
    const std::uint64_t size = m_file.size();
    if (size < archive::cvmInstallTrailerSize) {
        return OpenResult::BadTrailer;
    }
    std::array<std::uint8_t, archive::cvmInstallTrailerSize> tail{};
    archive::CvmInstallTrailer trailer;
    archive::ByteArchive trailerBytes(tail.data(), tail.size());
    if (!readAt(m_file, size - tail.size(), tail.data(), tail.size()) || !trailer.serialize(trailerBytes)) {
        return OpenResult::BadTrailer;
    }
    // The screen saver runs from stubSize to the install trailer and, like every
    // screen saver, ends with the archive's trailer and its magic.
    const std::uint64_t end = size - tail.size();
    if (trailer.stubSize > end || end - trailer.stubSize < archive::cvmTailSize) {
        return OpenResult::BadTrailer;
    }
    std::array<std::uint8_t, archive::cvmTrailerSize> archiveTail{};
    archive::CvmTrailer archiveTrailer;
    archive::ByteArchive archiveBytes(archiveTail.data(), archiveTail.size());
    if (!readAt(m_file, end - archiveTail.size(), archiveTail.data(), archiveTail.size()) ||
        !archiveTrailer.serialize(archiveBytes) || !archiveTrailer.hasMagic()) {
        return OpenResult::BadTrailer;
    }
    if (trailer.saverName.empty() || trailer.saverName == "." || trailer.saverName == "..") {
        return OpenResult::BadTrailer;
    }
    // The saver must be a whole program followed by a show the player can read:
    // it starts with a program header right where the stub ends (a stub size of
    // 0, or one off by a byte, would copy the stub's bytes or a shifted saver),
    // and the archive at its end opens as the player opens it, from the end.
    const std::string_view magic = SaverPlatform::programMagic();
    std::string programHeader(magic.size(), '\0');
    if (trailer.stubSize == 0 || !readAt(m_file, trailer.stubSize, programHeader.data(), programHeader.size()) ||
        programHeader != magic) {
        return OpenResult::BadTrailer;
    }
    archive::CvmReader show;
    const archive::CvmOpenResult opened = show.open(path);
    m_archiveVersion = show.trailerVersion();
    if (opened == archive::CvmNewerVersion) {
        return OpenResult::NewerFormat;
    }
    if (opened != archive::CvmValid || !show.hasInstallTrailer()) {
        return OpenResult::BadTrailer;
    }
    m_saverName = trailer.saverName;
    m_stubSize = trailer.stubSize;
    m_saverSize = end - trailer.stubSize;
    return OpenResult::Opened;
}

std::string InstallPackage::saverFileName() const
{
    return SaverPlatform::fileName(m_saverName);
}

std::string InstallPackage::targetPath(const std::string& folder) const
{
    return SaverPlatform::inFolder(folder, saverFileName());
}

bool InstallPackage::install(const std::string& folder) const
{
    if (m_saverName.empty() || !SaverPlatform::makeFolder(folder)) {
        return false;
    }
    base::AtomicFile out;
    if (!out.open(targetPath(folder), 0755)) {
        return false;
    }
    std::vector<std::uint8_t> block(1 << 16);
    std::uint64_t position = m_stubSize;
    std::uint64_t left = m_saverSize;
    while (left > 0) {
        const std::size_t size = left < block.size() ? static_cast<std::size_t>(left) : block.size();
        if (!readAt(m_file, position, block.data(), size) || !out.write(block.data(), size)) {
            return false;
        }
        position += size;
        left -= size;
    }
    return out.commit();
}

} // namespace corvala::stub
