// Writes the fuzzer's seed archives into the folder given: an empty archive, one
// with pictures, a background and audio, and the same as a self-installing carrier.
// The member bytes are stand-ins: the reader never decodes them.

#include "archive/CvmWriter.h"

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using namespace corvala::archive;

// Encodes nothing: the picture bytes are the path's own characters and every picture measures 4 by
// 3, so the seeds need no real image files.
class StandIn : public CvmImageEncoder {
public:
    CvmEncodedImage encode(const std::string& path, int, CvmScaling) const override
    {
        CvmEncodedImage out;
        out.result = CvmOk;
        out.width = 4;
        out.height = 3;
        out.jpeg.assign(path.begin(), path.end());
        return out;
    }
};

// Every writer result is ignored; the function returns false only when the file cannot be created.
// content adds pictures, a background image and audio, and installer wraps the archive between a
// stub and an install trailer.
bool write(const std::string& path, bool content, bool installer, const std::string& audio)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        return false;
    }
    StandIn encoder;
    CvmWriter writer;
    writer.attach(fd);
    writer.setEncoder(&encoder);
    const std::string stub = "stub", player = "player";
    if (installer) {
        writer.writeStub(reinterpret_cast<const std::uint8_t*>(stub.data()), stub.size());
        writer.writePlayer(reinterpret_cast<const std::uint8_t*>(player.data()), player.size());
    }
    corvala::compiler::AutoShowParams::Info info;
    info.numPositions = 3;
    writer.writeParams(info);
    // Image type 2 goes with a background image and 0 without one, the same pairing the archive
    // tests use.
    writer.writeBackground(0x00FF8000, content ? 2 : 0, 1);
    if (content) {
        writer.addBackgroundImage("bg", 75);
        writer.addImage("one.png", 75);
        writer.addImage("two.tif", 75);
    }
    writer.writeImageToc();
    if (content) {
        writer.addAudioItem(1, {false, 0, audio});
        // One sound followed by pauses in both channels, so both channel tables hold records.
        writer.addAudioItem(1, {true, 3, {}});
        writer.addAudioItem(2, {true, 1, {}});
    }
    writer.writeChannelToc(1, true, -100, 50);
    writer.writeChannelToc(2, false, 0, 0);
    writer.writeHeader();
    writer.writeTrailer();
    if (installer) {
        ByteArchive ar;
        // The install trailer records the stub's size, which is where the archive's base lies in
        // the .exe seed.
        CvmInstallTrailer{"Seed", stub.size()}.serialize(ar);
        writer.writeRaw(ar.buffer().data(), ar.buffer().size());
    }
    ::close(fd);
    return true;
}

} // namespace

// Exits with 2 on wrong usage and 1 if any archive failed; the && chain stops at the first
// failure.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: cvm_seed_corpus FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    const std::string audio = folder + "/.sound";
    // A shared sound file for addAudioItem to copy; it is deleted again so the folder holds only
    // archives.
    std::ofstream(audio) << "RIFF sound";
    const bool ok = write(folder + "/empty.cvm", false, false, audio) &&
                    write(folder + "/show.cvm", true, false, audio) && write(folder + "/show.exe", true, true, audio);
    ::unlink(audio.c_str());
    return ok ? 0 : 1;
}
