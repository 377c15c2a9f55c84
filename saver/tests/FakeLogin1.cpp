// A stand-in for logind on a private bus, for the watch tests: it owns
// org.freedesktop.login1 on the bus DBUS_SYSTEM_BUS_ADDRESS names and serves the
// caller's session with the one property the watcher reads, LockedHint, which
// SIGUSR1 sets and SIGUSR2 clears. It says "ready" on standard error once it
// owns the name.

#include <gio/gio.h>
#include <glib-unix.h>

#include <csignal>
#include <cstdio>

namespace {

bool g_locked = false;

GVariant* getProperty(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* name, GError**, gpointer)
{
    return g_strcmp0(name, "LockedHint") == 0 ? g_variant_new_boolean(g_locked) : nullptr;
}

gboolean setLocked(gpointer locked)
{
    g_locked = GPOINTER_TO_INT(locked) != 0;
    return G_SOURCE_CONTINUE;
}

gboolean quit(gpointer loop)
{
    g_main_loop_quit(static_cast<GMainLoop*>(loop));
    return G_SOURCE_REMOVE;
}

void nameAcquired(GDBusConnection*, const gchar*, gpointer)
{
    std::fputs("ready\n", stderr);
}

} // namespace

int main()
{
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SYSTEM, nullptr, &error);
    if (bus == nullptr) {
        std::fprintf(stderr, "fake login1: %s\n", error->message);
        return 1;
    }
    GDBusNodeInfo* node =
        g_dbus_node_info_new_for_xml("<node><interface name='org.freedesktop.login1.Session'>"
                                     "<property name='LockedHint' type='b' access='read'/></interface></node>",
                                     nullptr);
    const GDBusInterfaceVTable vtable{nullptr, getProperty, nullptr, {}};
    g_dbus_connection_register_object(bus, "/org/freedesktop/login1/session/auto", node->interfaces[0], &vtable,
                                      nullptr, nullptr, nullptr);
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    g_unix_signal_add(SIGUSR1, setLocked, GINT_TO_POINTER(1));
    g_unix_signal_add(SIGUSR2, setLocked, GINT_TO_POINTER(0));
    g_unix_signal_add(SIGTERM, quit, loop);
    const guint owner = g_bus_own_name_on_connection(bus, "org.freedesktop.login1", G_BUS_NAME_OWNER_FLAGS_NONE,
                                                     nameAcquired, nullptr, nullptr, nullptr);
    g_main_loop_run(loop);
    g_bus_unown_name(owner);
    g_main_loop_unref(loop);
    g_dbus_node_info_unref(node);
    g_object_unref(bus);
    return 0;
}
