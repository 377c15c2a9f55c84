#include "saver/PrivateTempFolder.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace corvala::saver {

namespace {

constexpr std::string_view folderPrefix = "corvala-saver-";

std::vector<PrivateTempFolder*>& liveFolders()
{
    static std::vector<PrivateTempFolder*> folders;
    return folders;
}

// The process id in a folder name "corvala-saver-<pid>-XXXXXX"; 0 for any other.
pid_t ownerOf(const std::string& name)
{
    if (name.rfind(folderPrefix, 0) != 0) {
        return 0;
    }
    pid_t pid = 0;
    const char* first = name.data() + folderPrefix.size();
    const char* last = name.data() + name.size();
    const auto [end, error] = std::from_chars(first, last, pid);
    return error == std::errc() && end != first && end != last && *end == '-' && pid > 0 ? pid : 0;
}

// A player that was killed (or crashed) ran no clean-up; its folder, with the
// copies of the show's sound, is removed by the next player of the same user
// once its process is gone.
void removeFoldersOfEndedRuns(const std::filesystem::path& base)
{
    std::error_code ec;
    for (std::filesystem::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
        const pid_t pid = ownerOf(it->path().filename().string());
        struct stat info {};
        if (pid == 0 || ::lstat(it->path().c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
            info.st_uid != ::getuid()) {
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
    std::string pattern = (base / (std::string(folderPrefix) + std::to_string(::getpid()) + "-XXXXXX")).string();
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
