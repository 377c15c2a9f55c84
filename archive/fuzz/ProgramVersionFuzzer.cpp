// Reads a program's size and version mark from any bytes, as archive-info and
// the installer do from the front of a screen saver file that anybody may have made.

#include "archive/ProgramVersion.h"

#include <algorithm>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace corvala::archive;
    const std::span<const std::uint8_t> bytes(data, size);
    const std::uint64_t found = programSize(bytes.first(std::min(size, programHeadersSize)));
    findProgramVersion(bytes.first(found != 0 && found < size ? found : size));
    return 0;
}
