#pragma once

#include <string>

namespace corvala::base {

// The path of a picture or sound. Paths are POSIX byte strings (UTF-8 by
// convention); the engine never interprets them, it only hands them to the
// image loader or the audio player.
class ResourceLocation {
public:
    ResourceLocation() = default;
    explicit ResourceLocation(std::string path) : m_path(std::move(path)) {}

    std::string getPath() const { return m_path; }

    bool operator==(const ResourceLocation&) const = default;

private:
    std::string m_path;
};

} // namespace corvala::base
