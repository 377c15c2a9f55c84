#include "stub/win32/CurrentSaverSetting.h"

#include "base/win32/WidePath.h"

#include <windows.h>

namespace corvala::stub {

namespace {

bool setText(HKEY key, const wchar_t* name, const std::wstring& value)
{
    const auto bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
    return ::RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), bytes) == ERROR_SUCCESS;
}

// The saver is started from a command line made of this value and "/s", where
// a space may cut the path short (a user named "Ann Lee"), so the saver never
// starts; the system's own settings store such a path by its short name, and
// so does this, where the volume keeps short names.
std::wstring pathWithoutSpaces(const std::wstring& path)
{
    if (path.find(L' ') == std::wstring::npos) {
        return path;
    }
    const DWORD length = ::GetShortPathNameW(path.c_str(), nullptr, 0);
    if (length == 0) {
        return path;
    }
    std::wstring shortPath(length, L'\0');
    const DWORD written = ::GetShortPathNameW(path.c_str(), shortPath.data(), length);
    if (written == 0 || written >= length) {
        return path;
    }
    shortPath.resize(written);
    return shortPath.find(L' ') == std::wstring::npos ? shortPath : path;
}

} // namespace

bool CurrentSaverSetting::makeCurrent(const std::string& saverPath)
{
    const std::wstring path = pathWithoutSpaces(base::win32::widePath(saverPath));
    if (path.empty()) {
        return false;
    }
    HKEY key = nullptr;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                          nullptr) != ERROR_SUCCESS) {
        return false;
    }
    const bool stored = setText(key, L"SCRNSAVE.EXE", path) && setText(key, L"ScreenSaveActive", L"1");
    ::RegCloseKey(key);
    if (!stored) {
        return false;
    }
    // The running session keeps its own copy of "savers on" and reads the
    // registry only at logon; this tells it now. The stored setting is what
    // counts, so a session that does not listen is no failure.
    ::SystemParametersInfoW(SPI_SETSCREENSAVEACTIVE, TRUE, nullptr, SPIF_SENDCHANGE);
    return true;
}

} // namespace corvala::stub
