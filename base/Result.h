#pragma once

#include <string>
#include <utility>
#include <variant>

namespace corvala::base {

// What a failed operation says: a message a person can read, a number for
// callers that must tell failures apart (an errno, a status code; 0 when none),
// and the file it concerns when there is one. An error with a path keeps it out of
// the message, so that a caller can show either without cutting text apart.
struct Error {
    std::string message;
    int code = 0;
    std::string path = {};

    // "path: message", or the message alone when there is no path.
    std::string describe() const { return path.empty() ? message : path + ": " + message; }
};

// A value or the error that stopped it from being made. Errors cross module and
// thread boundaries as values of this type, never as exceptions.
template <typename T> class [[nodiscard]] Result {
public:
    Result(T value) : m_state(std::move(value)) {}
    Result(Error error) : m_state(std::move(error)) {}

    bool ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return ok(); }

    // Only on success.
    T& value() { return std::get<0>(m_state); }
    const T& value() const { return std::get<0>(m_state); }
    // Only on failure.
    const Error& error() const { return std::get<1>(m_state); }
    const std::string& message() const { return error().message; }

private:
    std::variant<T, Error> m_state;
};

// Success carries nothing.
template <> class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : m_error(std::move(error)), m_failed(true) {}

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    const Error& error() const { return m_error; }
    const std::string& message() const { return m_error.message; }

private:
    Error m_error;
    bool m_failed = false;
};

} // namespace corvala::base
