/*
 * Makes text printable by keeping printable ASCII and well-formed UTF-8, and writing every other
 * byte as a lower-case \xNN escape.
 */
#include "base/PrintableText.h"

#include <cstdint>

namespace corvala::base {

namespace {

void escape(std::string& out, std::uint8_t byte)
{
    static constexpr char hex[] = "0123456789abcdef";
    out += "\\x";
    out += hex[byte >> 4];
    out += hex[byte & 0x0F];
}

// The length of the well-formed UTF-8 sequence at text[i], or 0.
std::size_t sequenceLength(std::string_view text, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    const std::uint8_t lead = byte(i);
    std::size_t length = 0;
    // The smallest code each length may carry. A smaller code is an overlong form and is refused:
    // E0 80 80 decodes to 0, which is below 0x800.
    std::uint32_t min = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, min = 0x10000;
    } else {
        return 0;
    }
    if (i + length > text.size()) {
        return 0;
    }
    // The mask keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three and 0x07 for
    // four.
    std::uint32_t code = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    // C1 controls are escaped like ASCII controls. C2 85 decodes to 0x85, so the lead comes out as
    // \xc2, and the lone 85 then fails as a lead and comes out as \x85.
    const bool c1Control = code >= 0x80 && code <= 0x9F;
    return code < min || code > 0x10FFFF || surrogate || c1Control ? 0 : length;
}

} // namespace

std::string printableText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<std::uint8_t>(text[i]);
        if (byte >= 0x20 && byte < 0x7F) {
            out += static_cast<char>(byte);
            ++i;
            continue;
        }
        // Bytes below 0x20, and 0x7F, are never taken as a sequence and are escaped one at a time.
        const std::size_t length = byte >= 0x80 ? sequenceLength(text, i) : 0;
        if (length == 0) {
            escape(out, byte);
            ++i;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

} // namespace corvala::base
