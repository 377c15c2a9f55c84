/*
 * Splits UTF-8 text into code points: the lead byte gives the sequence length, and each
 * continuation byte adds six more bits. A byte that cannot start a whole sequence is returned as
 * its own value.
 */
#include "base/Utf8Characters.h"

namespace corvala::base {

std::vector<std::uint32_t> utf8Characters(std::string_view text)
{
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // 0xC3 >> 5 is 0x6, so 0xC3 0xA9 is two bytes long: (0x03 << 6) | 0x29 gives 0xE9.
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        std::uint32_t code = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        // Only the lead byte is consumed, so the bytes after it are tried again as leads.
        if (!valid) {
            out.push_back(lead);
            ++i;
            continue;
        }
        out.push_back(code);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

} // namespace corvala::base
