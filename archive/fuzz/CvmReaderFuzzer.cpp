// Opens the bytes as an archive and reads every part it claims to have.

#include "archive/CvmReader.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace corvala::archive;
    CvmReader reader;
    if (reader.openMemory(data, size) != CvmValid) {
        return 0;
    }
    corvala::compiler::AutoShowParams::Info info;
    reader.readParams(info);
    reader.readBackground();
    reader.readBackgroundImage();
    for (std::uint32_t i = 0; i < reader.imageCount(); ++i) {
        reader.readImage(i);
    }
    for (int channel = 1; channel <= 2; ++channel) {
        for (std::uint32_t i = 0; i < reader.channelItemCount(channel); ++i) {
            reader.audioRecord(channel, i);
        }
    }
    return 0;
}
