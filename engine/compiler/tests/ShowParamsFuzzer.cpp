// Loads arbitrary bytes as a stored parameter block; whatever loads must store
// again and load back to the same values.

#include "base/ByteArchive.h"
#include "engine/compiler/AutoShowParams.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using corvala::base::ByteArchive;
    using corvala::compiler::AutoShowParams;
    AutoShowParams params;
    ByteArchive in(data, size);
    if (!params.Serialize(in)) {
        return 0;
    }
    ByteArchive out;
    params.Serialize(out);
    AutoShowParams again;
    ByteArchive back(out.buffer().data(), out.buffer().size());
    if (!again.Serialize(back)) {
        std::abort();
    }
    ByteArchive out2;
    again.Serialize(out2);
    if (out2.buffer() != out.buffer()) {
        std::abort();
    }
    return 0;
}
