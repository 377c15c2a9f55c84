#pragma once

#include "archive/CvmWriter.h"

#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace corvala::stub {

// Writes a self-installing screen saver as the builder writes one: the stub, the
// player, a show archive of a few pictures and the install trailer, through the
// archive writer and the trailer record the builder uses. The pictures' bytes
// are stand-ins (nothing here decodes them), so the file is small and made
// without a picture library, on either system.
class SelfInstallingFile {
public:
    static bool write(const std::string& path, const std::string& stub, const std::string& player,
                      const std::string& saverName)
    {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0755);
        if (fd < 0) {
            return false;
        }
        StandIn encoder;
        archive::CvmWriter writer;
        writer.attach(fd);
        writer.setEncoder(&encoder);
        compiler::AutoShowParams::Info info;
        archive::ByteArchive trailer;
        archive::CvmInstallTrailer{saverName, stub.size()}.serialize(trailer);
        const bool written =
            writer.writeStub(bytes(stub), stub.size()) == archive::CvmOk &&
            writer.writePlayer(bytes(player), player.size()) == archive::CvmOk &&
            writer.writeParams(info) == archive::CvmOk && writer.writeBackground(0x00204060, 0, 0) == archive::CvmOk &&
            writer.addImage("first.jpg", 75) == archive::CvmOk && writer.addImage("second.jpg", 75) == archive::CvmOk &&
            writer.writeImageToc() == archive::CvmOk && writer.writeChannelToc(1, false, 0, 0) == archive::CvmOk &&
            writer.writeChannelToc(2, false, 0, 0) == archive::CvmOk && writer.writeHeader() == archive::CvmOk &&
            writer.writeTrailer() == archive::CvmOk &&
            writer.writeRaw(trailer.buffer().data(), trailer.buffer().size()) == archive::CvmOk;
        return ::close(fd) == 0 && written;
    }

    static std::string read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // What the file installs: everything between the stub and the install trailer.
    static std::string saverOf(const std::string& file, std::size_t stubSize)
    {
        return file.substr(stubSize, file.size() - stubSize - archive::cvmInstallTrailerSize);
    }

private:
    class StandIn : public archive::CvmImageEncoder {
    public:
        archive::CvmEncodedImage encode(const std::string& path, int, archive::CvmScaling) const override
        {
            archive::CvmEncodedImage out;
            out.result = archive::CvmOk;
            out.width = 4;
            out.height = 3;
            out.jpeg.assign(path.begin(), path.end());
            return out;
        }
    };

    static const std::uint8_t* bytes(const std::string& text)
    {
        return reinterpret_cast<const std::uint8_t*>(text.data());
    }
};

} // namespace corvala::stub
