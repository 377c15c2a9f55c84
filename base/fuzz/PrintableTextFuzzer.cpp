// The terminal-safe form of names read from files, on arbitrary bytes: it must
// stay within the input and never let a control byte through.

#include "base/PrintableText.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string out = corvala::base::printableText(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const char c : out) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (byte < 0x20 || byte == 0x7F) {
            std::abort();
        }
    }
    return 0;
}
