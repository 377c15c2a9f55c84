/*
 * Converts paths between UTF-8 and UTF-16 with the Windows conversion calls. Each direction makes
 * one call to get the length and a second to fill a string of that length, and an empty result
 * stands for empty input or a failed conversion.
 */
#include "base/win32/WidePath.h"

#include <windows.h>

namespace corvala::base::win32 {

std::wstring widePath(const std::string& path)
{
    if (path.empty()) {
        return {};
    }
    const int size = static_cast<int>(path.size());
    // With MB_ERR_INVALID_CHARS, bytes that are not UTF-8 make the call return 0, so the path
    // comes back empty. The explicit size counts no terminator.
    const int length = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), size, nullptr, 0);
    if (length <= 0) {
        return {};
    }
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), size, wide.data(), length);
    return wide;
}

std::string utf8Path(const std::wstring& path)
{
    if (path.empty()) {
        return {};
    }
    const int size = static_cast<int>(path.size());
    // Unlike widePath, no flag asks this conversion to fail on invalid input.
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, path.data(), size, nullptr, 0, nullptr, nullptr);
    if (length <= 0) {
        return {};
    }
    std::string narrow(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, path.data(), size, narrow.data(), length, nullptr, nullptr);
    return narrow;
}

} // namespace corvala::base::win32
