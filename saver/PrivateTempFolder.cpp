#include "saver/PrivateTempFolder.h"

#include "saver/TempFolderName.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace corvala::saver {

namespace {

std::vector<PrivateTempFolder*>& liveFolders()
{
    static std::vector<PrivateTempFolder*> folders;
    return folders;
}

// A player that was killed (or crashed) ran no clean-up; its folder, with the
// copies of the show's sound, is removed by the next player of the same user
// once its process is gone.
void removeFoldersOfEndedRuns(const std::filesystem::path& base)
{
    std::error_code ec;
    for (std::filesystem::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
        const unsigned long owner = tempFolderOwner(it->path().filename().string());
        // A number no process id can be is someone else's name.
        if (owner == 0 || owner > static_cast<unsigned long>(std::numeric_limits<pid_t>::max())) {
            continue;
        }
        const auto pid = static_cast<pid_t>(owner);
        struct stat info {};
        if (::lstat(it->path().c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) {
            continue;
        }
        if (::kill(pid, 0) != 0 && errno == ESRCH) {
            std::error_code ignored;
            std::filesystem::remove_all(it->path(), ignored);
        }
    }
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
    removeFoldersOfEndedRuns(base);
    std::string pattern = (base / (tempFolderPrefixFor(static_cast<unsigned long>(::getpid())) + "XXXXXX")).string();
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
