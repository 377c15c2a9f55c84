#include "stub/SaverFileName.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using corvala::stub::SaverFileName;

namespace {

// Whether text is UTF-8 that Windows can turn into a file name: every sequence
// whole and shortest, no surrogate, nothing past U+10FFFF.
bool isUtf8(const std::string& text)
{
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80   ? 1
                                   : lead < 0xC2 ? 0
                                   : lead < 0xE0 ? 2
                                   : lead < 0xF0 ? 3
                                   : lead < 0xF5 ? 4
                                                 : 0;
        if (length == 0 || at + length > text.size()) {
            return false;
        }
        std::uint32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            point = point << 6 | (next & 0x3F);
        }
        const std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < smallest[length] || (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF) {
            return false;
        }
        at += length;
    }
    return true;
}

} // namespace

// Whatever name a package's trailer carries, the Windows file name is one plain
// UTF-8 name ending in ".scr", inside the folder: no separator, drive, leading
// dot or character Windows refuses in a name.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string name = SaverFileName::forWindows(std::string(reinterpret_cast<const char*>(data), size));
    if (!isUtf8(name) || name.size() < 5 || name.compare(name.size() - 4, 4, ".scr") != 0 || name[0] == '.') {
        std::abort();
    }
    for (const char c : name) {
        if (static_cast<unsigned char>(c) < 0x20 || std::string("<>:\"/\\|?* ").find(c) != std::string::npos) {
            std::abort();
        }
    }
    return 0;
}
