#pragma once

#include <cstdint>
#include <functional>

struct wl_buffer;
struct wl_shm;

namespace corvala::saver {

// A buffer of width x height XRGB8888 pixels in a fresh shared-memory file. A
// fresh file reads as zeros, which is black, so draw (given the pixels, one row
// of width after another) writes only what is not black. Null when the size
// comes to nothing or to more than a shared-memory pool can hold (the
// compositor says the size), or when the memory cannot be had.
wl_buffer* makeShmBuffer(wl_shm* shm, int width, int height,
                         const std::function<void(std::uint32_t* pixels)>& draw = {});

} // namespace corvala::saver
