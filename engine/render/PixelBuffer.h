#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace corvala::render {

// Leaves new bytes uninitialised: every picture buffer is written whole right
// after it is sized, and zeroing tens of megabytes first costs as much as a
// good part of the decoding.
template <typename T> struct DefaultInitAllocator : std::allocator<T> {
    template <typename U> struct rebind {
        using other = DefaultInitAllocator<U>;
    };
    DefaultInitAllocator() = default;
    template <typename U> DefaultInitAllocator(const DefaultInitAllocator<U>&) noexcept {}
    template <typename U> void construct(U* p) noexcept { ::new (static_cast<void*>(p)) U; }
    template <typename U, typename... Args> void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

using PixelBytes = std::vector<std::uint8_t, DefaultInitAllocator<std::uint8_t>>;

// The order of rows read back from GL: GL keeps the bottom row first, and a
// reader that turns the picture upright as it converts it (a video encoder's
// colour conversion) spares a pass by taking them so.
enum class RowOrder { TopFirst, BottomFirst };

// An RGBA picture in memory, 4 bytes a pixel, top row first (unless its reader
// asked for RowOrder::BottomFirst), no row padding.
struct PixelBuffer {
    int width = 0;
    int height = 0;
    PixelBytes rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    std::size_t byteSize() const { return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4; }
    // Sizes the buffer, keeping its memory where it is large enough; the
    // contents are undefined until written.
    void allocate(int w, int h)
    {
        width = w;
        height = h;
        rgba.resize(byteSize());
    }
};

} // namespace corvala::render
