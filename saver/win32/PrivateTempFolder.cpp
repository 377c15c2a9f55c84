#include "saver/PrivateTempFolder.h"

#include "base/win32/WidePath.h"
#include "saver/TempFolderName.h"

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace corvala::saver {

namespace {

std::vector<PrivateTempFolder*>& liveFolders()
{
    static std::vector<PrivateTempFolder*> folders;
    return folders;
}

bool processHasEnded(unsigned long pid)
{
    const HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
    if (process == nullptr) {
        // No such process; one we may not open (another user's) is left alone.
        return ::GetLastError() == ERROR_INVALID_PARAMETER;
    }
    const bool ended = ::WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    ::CloseHandle(process);
    return ended;
}

// A player that was ended from outside (or crashed) ran no clean-up; its folder,
// with the copies of the show's sound, is removed by the next player once its
// process is gone. %TEMP% is the user's own, so every such folder there is one
// of the user's players.
void removeFoldersOfEndedRuns(const std::filesystem::path& base)
{
    std::error_code ec;
    for (std::filesystem::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
        const unsigned long pid = tempFolderOwner(base::win32::utf8Path(it->path().filename().wstring()));
        std::error_code kind;
        if (pid == 0 || !it->is_directory(kind) || it->is_symlink(kind)) {
            continue;
        }
        if (processHasEnded(pid)) {
            std::error_code ignored;
            std::filesystem::remove_all(it->path(), ignored);
        }
    }
}

// Six letters that differ from one attempt to the next.
std::wstring uniqueSuffix(unsigned attempt)
{
    unsigned value =
        ::GetTickCount() * 2654435761u ^ (attempt * 40503u) ^ static_cast<unsigned>(::GetCurrentThreadId());
    std::wstring suffix;
    for (int i = 0; i < 6; ++i) {
        suffix += static_cast<wchar_t>(L'a' + value % 26);
        value /= 26;
    }
    return suffix;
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
    wchar_t temp[MAX_PATH + 1];
    const DWORD length = ::GetTempPathW(MAX_PATH + 1, temp);
    if (length == 0 || length > MAX_PATH) {
        return false;
    }
    const std::filesystem::path base(std::wstring(temp, length));
    removeFoldersOfEndedRuns(base);
    const std::wstring prefix = base::win32::widePath(tempFolderPrefixFor(::GetCurrentProcessId()));
    // The folder inherits the user's temporary folder's permissions: only the
    // user (and the system's administrators) may open it.
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path folder = base / (prefix + uniqueSuffix(attempt));
        if (::CreateDirectoryW(folder.c_str(), nullptr) != 0) {
            m_path = base::win32::utf8Path(folder.wstring());
            liveFolders().push_back(this);
            return true;
        }
        if (::GetLastError() != ERROR_ALREADY_EXISTS) {
            return false;
        }
    }
    return false;
}

void PrivateTempFolder::remove()
{
    if (m_path.empty()) {
        return;
    }
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::path(base::win32::widePath(m_path)), ec);
    m_path.clear();
    std::erase(liveFolders(), this);
}

} // namespace corvala::saver
