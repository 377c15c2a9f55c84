#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace corvala::saver {

// The user's D-Bus session bus (or the system bus, where logind tells about the
// session), through GIO loaded at run time (the player needs no D-Bus library to
// start), for the few calls watch mode makes to the desktop: each a blocking
// method call that answers one number or truth value.
class SessionBus {
public:
    enum class Which { Session, System };

    struct Method {
        const char* service;
        const char* path;
        const char* interface;
        const char* name;
    };

    // Nothing, with the reason in why, without GIO or a session bus.
    static std::unique_ptr<SessionBus> open(std::string& why, Which which = Which::Session);
    ~SessionBus();
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    // A method without arguments that answers one unsigned 64-bit number.
    std::optional<std::uint64_t> callForNumber(const Method& method);
    // A method that answers one truth value, with no argument or one unsigned 32-bit one.
    std::optional<bool> callForTruth(const Method& method, std::optional<std::uint32_t> argument = std::nullopt);
    // A truth-valued property of an object (org.freedesktop.DBus.Properties.Get).
    std::optional<bool> getTruthProperty(const char* service, const char* path, const char* interface,
                                         const char* property);

private:
    struct Gio;
    SessionBus(std::unique_ptr<Gio> gio, void* connection);
    void* call(const Method& method, void* parameters, const char* replyType);

    std::unique_ptr<Gio> m_gio;
    void* m_connection;
};

} // namespace corvala::saver
