#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace corvala::base {

// A fresh folder of the user's own (mode 0700) under the system's temporary
// folder, removed with everything in it when the object goes; path() is empty
// when the folder could not be made.
class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "corvala-test-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    }
    ~TempFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return m_path; }
    std::string file(std::string_view name) const { return m_path + "/" + std::string(name); }

private:
    std::string m_path;
};

} // namespace corvala::base
