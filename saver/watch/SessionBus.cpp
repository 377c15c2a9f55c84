/*
 * Loads GIO at run time with dlopen and drives its D-Bus client through plain function pointers.
 * open checks that a bus can be reached, resolves each needed function into a Gio and connects to
 * the session or system bus; the SessionBus then owns both the library handle and the connection.
 * Every query goes through call, a blocking call with a reply type, no auto start and a 2 s limit,
 * and then unpacks the reply variant. A missing library, function or bus gives nullptr with why;
 * an unanswered or mistyped reply gives nullopt.
 */
#include "saver/watch/SessionBus.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdlib>

namespace corvala::saver {

// GIO's calls as the library exports them; its types stay opaque here.
struct SessionBus::Gio {
    void* handle = nullptr;
    void* (*busGetSync)(int busType, void* cancellable, void** error) = nullptr;
    void* (*callSync)(void* connection, const char* service, const char* path, const char* interface,
                      const char* method, void* parameters, const void* replyType, int flags, int timeoutMs,
                      void* cancellable, void** error) = nullptr;
    const void* (*variantTypeNew)(const char* text) = nullptr;
    void (*variantTypeFree)(const void* type) = nullptr;
    void* (*variantNew)(const char* format, ...) = nullptr;
    void (*variantGet)(void* value, const char* format, ...) = nullptr;
    void (*variantUnref)(void* value) = nullptr;
    int (*variantIsOfType)(void* value, const void* type) = nullptr;
    void (*objectUnref)(void* object) = nullptr;
    void (*errorFree)(void* error) = nullptr;

    // Closes only a handle that was opened, so a Gio dropped on an early return in open releases
    // just what it took.
    ~Gio()
    {
        if (handle != nullptr) {
            ::dlclose(handle);
        }
    }
};

namespace {

constexpr int systemBusType = 1;    // G_BUS_TYPE_SYSTEM
constexpr int sessionBusType = 2;   // G_BUS_TYPE_SESSION
constexpr int noAutoStart = 1 << 0; // G_DBUS_CALL_FLAGS_NO_AUTO_START: never start a service to ask it
// Caps each blocking call, so a service that never answers holds the caller at most 2 s per query.
constexpr int callTimeoutMs = 2000;

template <typename Function> bool resolve(void* handle, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(::dlsym(handle, name));
    return function != nullptr;
}

// G_VARIANT_TYPE_BOOLEAN: a variant type is its type string.
const void* booleanType()
{
    // The literal lasts the whole program, so unlike the type made in call it is never freed.
    return "b";
}

} // namespace

std::unique_ptr<SessionBus> SessionBus::open(std::string& why, Which which)
{
    // Without an address or the user's bus socket GIO would launch a bus of its
    // own for the X display, which no desktop service is on.
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat info {};
    // Only the session bus is checked; e.g. with DBUS_SESSION_BUS_ADDRESS empty and no
    // $XDG_RUNTIME_DIR/bus, open fails before GIO is even loaded.
    if (which == Which::Session && (address == nullptr || address[0] == '\0') &&
        (runtime == nullptr || ::stat((std::string(runtime) + "/bus").c_str(), &info) != 0)) {
        why = "no session bus";
        return nullptr;
    }
    auto gio = std::make_unique<Gio>();
    gio->handle = ::dlopen("libgio-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (gio->handle == nullptr) {
        why = "libgio-2.0.so.0 is not installed";
        return nullptr;
    }
    void* h = gio->handle;
    // Every function is required: one missing fails the whole open, and gio's destructor closes
    // the library again.
    if (!resolve(h, "g_bus_get_sync", gio->busGetSync) || !resolve(h, "g_dbus_connection_call_sync", gio->callSync) ||
        !resolve(h, "g_variant_type_new", gio->variantTypeNew) ||
        !resolve(h, "g_variant_type_free", gio->variantTypeFree) || !resolve(h, "g_variant_new", gio->variantNew) ||
        !resolve(h, "g_variant_get", gio->variantGet) || !resolve(h, "g_variant_unref", gio->variantUnref) ||
        !resolve(h, "g_variant_is_of_type", gio->variantIsOfType) || !resolve(h, "g_object_unref", gio->objectUnref) ||
        !resolve(h, "g_error_free", gio->errorFree)) {
        why = "libgio-2.0.so.0 lacks the D-Bus calls";
        return nullptr;
    }
    void* error = nullptr;
    void* connection = gio->busGetSync(which == Which::System ? systemBusType : sessionBusType, nullptr, &error);
    if (connection == nullptr) {
        if (error != nullptr) {
            gio->errorFree(error);
        }
        why = which == Which::System ? "no system bus" : "no session bus";
        return nullptr;
    }
    return std::unique_ptr<SessionBus>(new SessionBus(std::move(gio), connection));
}

SessionBus::SessionBus(std::unique_ptr<Gio> gio, void* connection) : m_gio(std::move(gio)), m_connection(connection) {}

SessionBus::~SessionBus()
{
    // Runs in the destructor's body, before m_gio is destroyed and dlclose unloads the library
    // this function lives in.
    m_gio->objectUnref(m_connection);
}

void* SessionBus::call(const Method& method, void* parameters, const char* replyType)
{
    // Made and freed on each call; GIO checks the reply against it and reports a mismatch as an
    // error.
    const void* type = m_gio->variantTypeNew(replyType);
    void* error = nullptr;
    // A floating parameters variant from g_variant_new is consumed by this call, so callers never
    // unref it.
    void* reply = m_gio->callSync(m_connection, method.service, method.path, method.interface, method.name, parameters,
                                  type, noAutoStart, callTimeoutMs, nullptr, &error);
    m_gio->variantTypeFree(type);
    // The error's text is discarded; callers see a failure only as a null reply.
    if (error != nullptr) {
        m_gio->errorFree(error);
    }
    return reply;
}

std::optional<std::uint64_t> SessionBus::callForNumber(const Method& method)
{
    void* reply = call(method, nullptr, "(t)");
    if (reply == nullptr) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    m_gio->variantGet(reply, "(t)", &value);
    m_gio->variantUnref(reply);
    return value;
}

std::optional<bool> SessionBus::callForTruth(const Method& method, std::optional<std::uint32_t> argument)
{
    // Without an argument the method is called with no parameters; argument 5 sends the tuple (5).
    void* parameters = argument ? m_gio->variantNew("(u)", *argument) : nullptr;
    void* reply = call(method, parameters, "(b)");
    if (reply == nullptr) {
        return std::nullopt;
    }
    // A gboolean is an int, so an int receives it, and any non-zero value counts as true.
    int value = 0; // gboolean
    m_gio->variantGet(reply, "(b)", &value);
    m_gio->variantUnref(reply);
    return value != 0;
}

std::optional<bool> SessionBus::getTruthProperty(const char* service, const char* path, const char* interface,
                                                 const char* property)
{
    // Properties are read through the standard Properties.Get, whose reply wraps the value in a
    // variant inside a tuple.
    const Method get{service, path, "org.freedesktop.DBus.Properties", "Get"};
    void* reply = call(get, m_gio->variantNew("(ss)", interface, property), "(v)");
    if (reply == nullptr) {
        return std::nullopt;
    }
    void* value = nullptr;
    // Takes a new reference to the inner variant, released below whatever its type.
    m_gio->variantGet(reply, "(v)", &value);
    m_gio->variantUnref(reply);
    if (value == nullptr) {
        return std::nullopt;
    }
    std::optional<bool> truth;
    // A property of any type but boolean gives nullopt, just as an unanswered call does.
    if (m_gio->variantIsOfType(value, booleanType())) {
        int flag = 0; // gboolean
        m_gio->variantGet(value, "b", &flag);
        truth = flag != 0;
    }
    m_gio->variantUnref(value);
    return truth;
}

} // namespace corvala::saver
