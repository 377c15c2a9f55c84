#include "stub/InstallPackage.h"

#include "archive/CvmReader.h"
#include "archive/CvmRecords.h"
#include "base/AtomicFile.h"
#include "stub/SaverFileName.h"
#include "stub/SaverFolders.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace corvala::stub {

namespace {

bool readAt(int fd, std::uint64_t position, void* data, std::size_t size)
{
    auto* bytes = static_cast<std::uint8_t*>(data);
    while (size > 0) {
        const ssize_t done = ::pread(fd, bytes, size, static_cast<off_t>(position));
        if (done < 0 && errno == EINTR) {
            continue;
        }
        if (done <= 0) {
            return false;
        }
        bytes += done;
        size -= static_cast<std::size_t>(done);
        position += static_cast<std::uint64_t>(done);
    }
    return true;
}

} // namespace

InstallPackage::~InstallPackage()
{
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

InstallPackage::OpenResult InstallPackage::open(const std::string& path)
{
    if (m_fd >= 0) {
        ::close(m_fd);
    }
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0) {
        return OpenResult::CannotOpen;
    }
    struct stat info {};
    if (::fstat(m_fd, &info) != 0) {
        return OpenResult::CannotOpen;
    }
    const auto size = static_cast<std::uint64_t>(info.st_size);
    if (size < archive::cvmInstallTrailerSize) {
        return OpenResult::BadTrailer;
    }
    std::array<std::uint8_t, archive::cvmInstallTrailerSize> tail{};
    archive::CvmInstallTrailer trailer;
    archive::ByteArchive trailerBytes(tail.data(), tail.size());
    if (!readAt(m_fd, size - tail.size(), tail.data(), tail.size()) || !trailer.serialize(trailerBytes)) {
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
    if (!readAt(m_fd, end - archiveTail.size(), archiveTail.data(), archiveTail.size()) ||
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
    std::array<std::uint8_t, 4> programHeader{};
    if (trailer.stubSize == 0 || !readAt(m_fd, trailer.stubSize, programHeader.data(), programHeader.size()) ||
        programHeader != std::array<std::uint8_t, 4>{0x7F, 'E', 'L', 'F'}) {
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
    return SaverFileName::forShow(m_saverName);
}

std::string InstallPackage::targetPath(const std::string& folder) const
{
    return folder + "/" + saverFileName();
}

bool InstallPackage::install(const std::string& folder) const
{
    if (m_fd < 0 || m_saverName.empty() || !SaverFolders::makeFolder(folder)) {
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
        if (!readAt(m_fd, position, block.data(), size) || !out.write(block.data(), size)) {
            return false;
        }
        position += size;
        left -= size;
    }
    return out.commit();
}

} // namespace corvala::stub
