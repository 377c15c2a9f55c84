// A pointer for compositors that run without input devices (a headless sway):
// it adds one to the seat through the wlroots virtual pointer protocol and moves
// it, so that the show gets real pointer events from the compositor.
//
//   virtual_pointer [--settle MS] [--pause MS] DX,DY...
//       waits MS after the pointer is added (clients bind the seat's new pointer
//       meanwhile), then sends each relative move, MS apart.
//   virtual_pointer --time-close SHOW_PID WATCHER_PID DX,DY...
//       the same, then prints the milliseconds from the last move to the show's
//       window leaving the screen (sway's "close" event for it, read on sway's
//       IPC socket, $SWAYSOCK), to the show's process ending and to the
//       watcher's ending (-1 where a number is 0).

#include "wlr-virtual-pointer-unstable-v1-client.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Globals {
    wl_seat* seat = nullptr;
    zwlr_virtual_pointer_manager_v1* manager = nullptr;
};

void global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t)
{
    auto* globals = static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && globals->seat == nullptr) {
        globals->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    } else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
        globals->manager = static_cast<zwlr_virtual_pointer_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
    }
}

void globalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener registryListener{global, globalRemove};

// sway's IPC: "i3-ipc", the payload's length and the message type, then the payload.
constexpr char ipcMagic[] = "i3-ipc";
constexpr std::uint32_t ipcSubscribe = 2;

bool ipcSend(int fd, std::uint32_t type, const std::string& payload)
{
    std::string message(ipcMagic, 6);
    const auto length = static_cast<std::uint32_t>(payload.size());
    message.append(reinterpret_cast<const char*>(&length), 4);
    message.append(reinterpret_cast<const char*>(&type), 4);
    message += payload;
    return ::write(fd, message.data(), message.size()) == static_cast<ssize_t>(message.size());
}

bool readFully(int fd, char* into, std::size_t size, int timeoutMs)
{
    while (size > 0) {
        pollfd watched{fd, POLLIN, 0};
        if (::poll(&watched, 1, timeoutMs) <= 0) {
            return false;
        }
        const ssize_t got = ::read(fd, into, size);
        if (got <= 0) {
            return false;
        }
        into += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

// The next message's payload; empty after timeoutMs or at the socket's end.
std::string ipcReceive(int fd, int timeoutMs)
{
    char header[14];
    if (!readFully(fd, header, sizeof header, timeoutMs)) {
        return {};
    }
    std::uint32_t length = 0;
    std::memcpy(&length, header + 6, 4);
    std::string payload(length, '\0');
    if (!readFully(fd, payload.data(), payload.size(), timeoutMs)) {
        return {};
    }
    return payload;
}

int ipcSubscribeToWindows()
{
    const char* path = std::getenv("SWAYSOCK");
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path == nullptr || std::strlen(path) >= sizeof address.sun_path) {
        return -1;
    }
    std::strcpy(address.sun_path, path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        !ipcSend(fd, ipcSubscribe, "[\"window\"]") || ipcReceive(fd, 5000).find("true") == std::string::npos) {
        if (fd >= 0) {
            ::close(fd);
        }
        return -1;
    }
    return fd;
}

// json-c spaces its output as it likes: the payload without blanks.
std::string withoutBlanks(std::string text)
{
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n'; }), text.end());
    return text;
}

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Milliseconds from start until process pid has ended; -1 for no process.
double waitForEnd(pid_t pid, Clock::time_point start)
{
    if (pid <= 0) {
        return -1;
    }
    const int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (fd < 0) {
        return millisecondsSince(start); // ended already
    }
    pollfd watched{fd, POLLIN, 0};
    ::poll(&watched, 1, 30000);
    ::close(fd);
    return millisecondsSince(start);
}

bool parseMove(const char* text, double& dx, double& dy)
{
    return std::sscanf(text, "%lf,%lf", &dx, &dy) == 2;
}

} // namespace

int main(int argc, char** argv)
{
    int settleMs = 500;
    int pauseMs = 300;
    bool timing = false;
    pid_t show = 0;
    pid_t watcher = 0;
    std::vector<std::pair<double, double>> moves;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        double dx = 0;
        double dy = 0;
        if (word == "--settle" && i + 1 < argc) {
            settleMs = std::atoi(argv[++i]);
        } else if (word == "--pause" && i + 1 < argc) {
            pauseMs = std::atoi(argv[++i]);
        } else if (word == "--time-close" && i + 2 < argc) {
            timing = true;
            show = static_cast<pid_t>(std::atoi(argv[++i]));
            watcher = static_cast<pid_t>(std::atoi(argv[++i]));
        } else if (parseMove(argv[i], dx, dy)) {
            moves.emplace_back(dx, dy);
        } else {
            std::fprintf(stderr, "usage: %s [--settle MS] [--pause MS] [--time-close SHOW_PID WATCHER_PID] DX,DY...\n",
                         argv[0]);
            return 2;
        }
    }
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        std::fputs("virtual_pointer: no Wayland compositor\n", stderr);
        return 1;
    }
    Globals globals;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, &globals);
    wl_display_roundtrip(display);
    if (globals.seat == nullptr || globals.manager == nullptr) {
        std::fputs("virtual_pointer: the compositor offers no zwlr_virtual_pointer_manager_v1\n", stderr);
        return 1;
    }
    const int ipc = timing ? ipcSubscribeToWindows() : -1;
    if (timing && ipc < 0) {
        std::fputs("virtual_pointer: sway's IPC socket ($SWAYSOCK) does not answer\n", stderr);
        return 1;
    }
    zwlr_virtual_pointer_v1* pointer =
        zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.manager, globals.seat);
    wl_display_roundtrip(display);
    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    Clock::time_point lastMove;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (i > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
        }
        const auto time = static_cast<std::uint32_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count());
        zwlr_virtual_pointer_v1_motion(pointer, time, wl_fixed_from_double(moves[i].first),
                                       wl_fixed_from_double(moves[i].second));
        zwlr_virtual_pointer_v1_frame(pointer);
        wl_display_flush(display);
        lastMove = Clock::now();
        wl_display_roundtrip(display);
    }
    int status = 0;
    if (timing) {
        double gone = -1;
        while (gone < 0) {
            const std::string event = withoutBlanks(ipcReceive(ipc, 30000));
            if (event.empty()) {
                break;
            }
            if (event.find("\"change\":\"close\"") != std::string::npos &&
                event.find("\"app_id\":\"somnara\"") != std::string::npos) {
                gone = millisecondsSince(lastMove);
            }
        }
        std::printf("%.0f %.0f %.0f\n", gone, waitForEnd(show, lastMove), waitForEnd(watcher, lastMove));
        status = gone < 0 ? 1 : 0;
        ::close(ipc);
    }
    zwlr_virtual_pointer_v1_destroy(pointer);
    zwlr_virtual_pointer_manager_v1_destroy(globals.manager);
    wl_seat_destroy(globals.seat);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return status;
}
