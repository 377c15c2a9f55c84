/*
 * Windows side of SaverPlatform: a program file is recognized by its leading "MZ" bytes, and names
 * come from SaverFileName::forWindows. Paths are joined with a backslash unless the folder already
 * ends in a separator. makeFolder creates a folder with its parents.
 */
#include "stub/SaverPlatform.h"

#include "base/win32/WidePath.h"
#include "stub/SaverFileName.h"

#include <windows.h>

#include <shlobj.h>

namespace corvala::stub {

std::string_view SaverPlatform::programMagic()
{
    return "MZ";
}

std::string SaverPlatform::fileName(const std::string& showName)
{
    return SaverFileName::forWindows(showName);
}

std::string SaverPlatform::inFolder(const std::string& folder, const std::string& name)
{
    const bool separated = !folder.empty() && (folder.back() == '\\' || folder.back() == '/');
    // "C:\s" and "x.scr" give "C:\s\x.scr"; an empty folder gives "\x.scr".
    return separated ? folder + name : folder + "\\" + name;
}

bool SaverPlatform::makeFolder(const std::string& folder)
{
    const std::wstring wide = base::win32::widePath(folder);
    if (wide.empty()) {
        return false;
    }
    // Makes the missing parents too; a folder that is there already is no failure.
    ::SHCreateDirectoryExW(nullptr, wide.c_str(), nullptr);
    // The result comes from whether a directory exists afterwards, not from the return value of
    // SHCreateDirectoryExW.
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

} // namespace corvala::stub
