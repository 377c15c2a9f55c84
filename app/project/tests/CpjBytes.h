#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace corvala::app::testing {

// Builds expected project file bytes field by field, so that a fixture reads like
// the file's layout.
class CpjBytes {
public:
    CpjBytes& u8(std::uint8_t v)
    {
        m_bytes.push_back(v);
        return *this;
    }
    CpjBytes& u16(std::uint16_t v) { return u8(static_cast<std::uint8_t>(v)).u8(static_cast<std::uint8_t>(v >> 8)); }
    CpjBytes& u32(std::uint32_t v)
    {
        return u16(static_cast<std::uint16_t>(v)).u16(static_cast<std::uint16_t>(v >> 16));
    }
    CpjBytes& i32(std::int32_t v) { return u32(static_cast<std::uint32_t>(v)); }
    CpjBytes& f32(float f)
    {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &f, 4);
        return u32(bits);
    }
    CpjBytes& raw(const std::string& text)
    {
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
        return *this;
    }
    // A short 8-bit string (below 255 bytes).
    CpjBytes& str(const std::string& text) { return u8(static_cast<std::uint8_t>(text.size())).raw(text); }
    CpjBytes& effects()
    {
        for (int code = 0; code < 12; ++code) {
            u8(code == 2 ? 1 : 0);
        }
        return *this;
    }
    // The show parameter block of freshly made parameters (109 bytes).
    CpjBytes& defaultShowParams()
    {
        u32(1).u32(1).u32(50).u32(0);
        u32(0).u32(10000).u32(0).u32(10000);
        u32(1024).u32(768).u32(23);
        effects().f32(4.0f).f32(2.0f).u32(1).u8(1);
        u32(1).u32(100).u32(100).u8(0);
        u16(1).u32(0);
        f32(2.0f).effects().f32(2.0f).u8(1);
        return *this;
    }
    CpjBytes& emptyChannel() { return u16(0).i32(0).i32(-900).i32(1); }

    const std::vector<std::uint8_t>& bytes() const { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
};

} // namespace corvala::app::testing
