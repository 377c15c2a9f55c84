// Moves the pointer of a headless mutter, which has no input devices of its own,
// for the watch tests: through the compositor's remote desktop interface on the
// session bus it makes a virtual pointer and moves it COUNT times by DX, DY
// pixels, 50 ms apart, as a hand on a mouse does. The session lives as long as
// this program, so it waits a little after the moves for the compositor to pass
// them on.
// Usage: mutter_pointer DX DY COUNT

#include <gio/gio.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr const char* service = "org.gnome.Mutter.RemoteDesktop";

GVariant* call(GDBusConnection* bus, const std::string& path, const char* interface, const char* method, GVariant* args)
{
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(bus, service, path.c_str(), interface, method, args, nullptr,
                                                  G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, &error);
    if (reply == nullptr) {
        std::fprintf(stderr, "mutter_pointer: %s: %s\n", method, error->message);
        g_error_free(error);
    }
    return reply;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fputs("usage: mutter_pointer DX DY COUNT\n", stderr);
        return 2;
    }
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (bus == nullptr) {
        std::fprintf(stderr, "mutter_pointer: no session bus: %s\n", error->message);
        g_error_free(error);
        return 1;
    }
    GVariant* created = call(bus, "/org/gnome/Mutter/RemoteDesktop", service, "CreateSession", nullptr);
    if (created == nullptr) {
        return 1;
    }
    const gchar* path = nullptr;
    g_variant_get(created, "(&o)", &path);
    const std::string session = path;
    g_variant_unref(created);

    const std::string sessionInterface = std::string(service) + ".Session";
    GVariant* started = call(bus, session, sessionInterface.c_str(), "Start", nullptr);
    if (started == nullptr) {
        return 1;
    }
    g_variant_unref(started);
    // The virtual pointer appears as a new input device; give the seat a moment.
    g_usleep(300 * 1000);
    for (int i = 0; i < std::atoi(argv[3]); ++i) {
        GVariant* moved = call(bus, session, sessionInterface.c_str(), "NotifyPointerMotionRelative",
                               g_variant_new("(dd)", std::atof(argv[1]), std::atof(argv[2])));
        if (moved == nullptr) {
            return 1;
        }
        g_variant_unref(moved);
        g_usleep(50 * 1000);
    }
    g_usleep(500 * 1000);
    if (GVariant* stopped = call(bus, session, sessionInterface.c_str(), "Stop", nullptr)) {
        g_variant_unref(stopped);
    }
    g_object_unref(bus);
    return 0;
}
