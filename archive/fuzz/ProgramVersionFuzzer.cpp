// Reads a program's size and version mark from any bytes, as archive-info and
// the installer do from the front of a screen saver file that anybody may have made.

#include "archive/ProgramVersion.h"

#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace corvala::archive;
    const std::span<const std::uint8_t> bytes(data, size);
    const std::uint64_t programSize = elfProgramSize(bytes);
    findProgramVersion(bytes.first(programSize != 0 && programSize < size ? programSize : size));
    return 0;
}
