#include "saver/PrivateTempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace corvala::saver {

PrivateTempFolder::~PrivateTempFolder()
{
    remove();
}

bool PrivateTempFolder::create()
{
    remove();
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) {
        return false;
    }
    std::string pattern = (base / "corvala-saver-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) { // made with mode 0700
        return false;
    }
    m_path = name.data();
    return true;
}

void PrivateTempFolder::remove()
{
    if (m_path.empty()) {
        return;
    }
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
    m_path.clear();
}

} // namespace corvala::saver
