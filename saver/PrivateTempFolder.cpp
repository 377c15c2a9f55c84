#include "saver/PrivateTempFolder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace corvala::saver {

namespace {
std::vector<PrivateTempFolder*>& liveFolders()
{
    static std::vector<PrivateTempFolder*> folders;
    return folders;
}
} // namespace

void PrivateTempFolder::removeAllNow()
{
    for (PrivateTempFolder* folder : std::vector<PrivateTempFolder*>(liveFolders())) {
        folder->remove();
    }
}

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
    liveFolders().push_back(this);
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
    std::erase(liveFolders(), this);
}

} // namespace corvala::saver
