#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace corvala::base {

// A little-endian byte stream for stored formats: either it stores into a buffer
// or it loads from one. Loading never reads past the end; a read that would sets
// the failed flag, leaves its destination as it was and makes every later read fail
// too, so a caller can read a whole record and check once.
class ByteArchive {
public:
    enum class Mode { Storing, Loading };

    // An archive that stores into its own buffer.
    ByteArchive() : m_mode(Mode::Storing) {}
    // An archive that loads from size bytes at data (not copied; must outlive it).
    ByteArchive(const std::uint8_t* data, std::size_t size) : m_mode(Mode::Loading), m_data(data), m_size(size) {}

    bool isStoring() const { return m_mode == Mode::Storing; }
    bool isLoading() const { return m_mode == Mode::Loading; }
    bool failed() const { return m_failed; }
    std::size_t position() const { return m_pos; }
    std::size_t remaining() const { return m_failed ? 0 : m_size - m_pos; }
    const std::vector<std::uint8_t>& buffer() const { return m_buffer; }

    void writeBytes(const void* data, std::size_t size)
    {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        m_buffer.insert(m_buffer.end(), bytes, bytes + size);
    }
    bool readBytes(void* data, std::size_t size)
    {
        if (m_failed || size > m_size - m_pos) {
            m_failed = true;
            return false;
        }
        // An empty read may come with no buffer at all (an empty vector's data),
        // which memcpy must not be given even for no bytes.
        if (size > 0) {
            std::memcpy(data, m_data + m_pos, size);
        }
        m_pos += size;
        return true;
    }
    bool skip(std::size_t size)
    {
        if (m_failed || size > m_size - m_pos) {
            m_failed = true;
            return false;
        }
        m_pos += size;
        return true;
    }

    void writeU8(std::uint8_t v) { m_buffer.push_back(v); }
    void writeU16(std::uint16_t v) { writeLE(v, 2); }
    void writeU32(std::uint32_t v) { writeLE(v, 4); }
    void writeU64(std::uint64_t v) { writeLE(v, 8); }
    void writeI32(std::int32_t v) { writeU32(static_cast<std::uint32_t>(v)); }
    void writeFloat(float v)
    {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, 4);
        writeU32(bits);
    }
    void writeBool(bool v) { writeU8(v ? 1 : 0); }

    bool readU8(std::uint8_t& v) { return readBytes(&v, 1); }
    bool readU16(std::uint16_t& v) { return readLE(v, 2); }
    bool readU32(std::uint32_t& v) { return readLE(v, 4); }
    bool readU64(std::uint64_t& v) { return readLE(v, 8); }
    bool readI32(std::int32_t& v)
    {
        std::uint32_t u = 0;
        if (!readU32(u)) {
            return false;
        }
        v = static_cast<std::int32_t>(u);
        return true;
    }
    bool readFloat(float& v)
    {
        std::uint32_t bits = 0;
        if (!readU32(bits)) {
            return false;
        }
        std::memcpy(&v, &bits, 4);
        return true;
    }
    // A stored bool is one byte, true when non-zero.
    bool readBool(bool& v)
    {
        std::uint8_t b = 0;
        if (!readU8(b)) {
            return false;
        }
        v = b != 0;
        return true;
    }

    // The same reads returning the value: 0 (false) once the archive has failed,
    // for records read whole and checked once at the end.
    std::int32_t takeI32()
    {
        std::int32_t v = 0;
        readI32(v);
        return v;
    }
    std::uint32_t takeU32()
    {
        std::uint32_t v = 0;
        readU32(v);
        return v;
    }
    float takeFloat()
    {
        float v = 0.0f;
        readFloat(v);
        return v;
    }
    bool takeBool()
    {
        bool v = false;
        readBool(v);
        return v;
    }

    // The count of an array: 2 bytes, or 0xFFFF followed by 4 bytes from 65535 up.
    void writeCount(std::uint32_t n)
    {
        if (n < 0xFFFF) {
            writeU16(static_cast<std::uint16_t>(n));
        } else {
            writeU16(0xFFFF);
            writeU32(n);
        }
    }
    bool readCount(std::uint32_t& n)
    {
        std::uint16_t shortCount = 0;
        if (!readU16(shortCount)) {
            return false;
        }
        if (shortCount != 0xFFFF) {
            n = shortCount;
            return true;
        }
        return readU32(n);
    }

private:
    template <typename T> void writeLE(T v, int bytes)
    {
        for (int i = 0; i < bytes; ++i) {
            m_buffer.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        }
    }
    template <typename T> bool readLE(T& v, int bytes)
    {
        std::uint8_t raw[8] = {};
        if (!readBytes(raw, static_cast<std::size_t>(bytes))) {
            return false;
        }
        T value = 0;
        for (int i = 0; i < bytes; ++i) {
            value = static_cast<T>(value | (static_cast<T>(raw[i]) << (8 * i)));
        }
        v = value;
        return true;
    }

    Mode m_mode;
    std::vector<std::uint8_t> m_buffer;
    const std::uint8_t* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_pos = 0;
    bool m_failed = false;
};

} // namespace corvala::base
