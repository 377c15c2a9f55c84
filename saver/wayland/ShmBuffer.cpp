/*
 * Makes one wl_buffer over a memfd shared-memory file: the file is sized, mapped and drawn into
 * when draw is given, then handed to the compositor as a one-buffer pool. The pool and the fd are
 * let go at once, since the buffer made from the pool keeps the memory.
 */
#include "saver/wayland/ShmBuffer.h"

#include "saver/wayland/WaylandProtocols.h"

#include <sys/mman.h>
#include <unistd.h>

#include <limits>

namespace corvala::saver {

wl_buffer* makeShmBuffer(wl_shm* shm, int width, int height, const std::function<void(std::uint32_t* pixels)>& draw)
{
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    const std::int64_t stride = static_cast<std::int64_t>(width) * 4;
    const std::int64_t size = stride * height;
    // The pool size travels as an int32: 1920 x 1080 gives 8294400 bytes, far below, while 32768 x
    // 32768 would not fit.
    if (size > std::numeric_limits<std::int32_t>::max()) {
        return nullptr;
    }
    const int fd = ::memfd_create("corvala-screen", MFD_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    wl_buffer* buffer = nullptr;
    // ftruncate fills the new file with zeros; when it fails the buffer stays null and only the fd
    // is closed.
    if (::ftruncate(fd, static_cast<off_t>(size)) == 0) {
        bool drawn = true;
        if (draw) {
            void* memory = ::mmap(nullptr, static_cast<std::size_t>(size), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
            drawn = memory != MAP_FAILED;
            if (drawn) {
                draw(static_cast<std::uint32_t*>(memory));
                ::munmap(memory, static_cast<std::size_t>(size));
            }
        }
        if (drawn) {
            wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<std::int32_t>(size));
            buffer = wl_shm_pool_create_buffer(pool, 0, width, height, static_cast<std::int32_t>(stride),
                                               WL_SHM_FORMAT_XRGB8888);
            wl_shm_pool_destroy(pool);
        }
    }
    ::close(fd);
    return buffer;
}

} // namespace corvala::saver
